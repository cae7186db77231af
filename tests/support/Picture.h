// A PNG screenshot read back as RGBA rows from the top, for tests that run
// the desktop program and look at what it drew, and how many pixels two
// such pictures disagree on.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool ok() const { return width > 0 && height > 0; }
  /// Sum of red, green and blue at (x, y), y from the top.
  int brightness(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return p[0] + p[1] + p[2];
  }
  /// Largest brightness gain over `other` in the box of half-size `r` around (x, y).
  int brightestGainOver(const Picture& other, int x, int y, int r) const {
    int best = -765;
    for (int yy = y - r; yy <= y + r; ++yy)
      for (int xx = x - r; xx <= x + r; ++xx) best = std::max(best, brightness(xx, yy) - other.brightness(xx, yy));
    return best;
  }
};

/// The picture in `path` (any format SDL_image reads); not ok() when unreadable.
inline Picture readPicture(const std::string& path) {
  Picture pic;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return pic;
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!img) return pic;
  pic.width = img->w;
  pic.height = img->h;
  pic.rgba.resize(static_cast<size_t>(img->w) * img->h * 4);
  for (int y = 0; y < img->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(img->pixels) + static_cast<size_t>(y) * img->pitch;
    std::copy(row, row + img->w * 4, pic.rgba.begin() + static_cast<std::ptrdiff_t>(y) * img->w * 4);
  }
  SDL_FreeSurface(img);
  return pic;
}

/// Counts the pixels of the box (x0, y0)-(x1, y1), ends excluded (the whole
/// picture by default), whose colour differs by more than `tolerance` in a
/// channel; pictures of different sizes differ everywhere.
inline int differingPixels(const Picture& a, const Picture& b, int tolerance, int x0 = 0, int y0 = 0, int x1 = -1,
                           int y1 = -1) {
  if (a.width != b.width || a.height != b.height) return std::max(a.width * a.height, b.width * b.height);
  if (x1 < 0) x1 = a.width;
  if (y1 < 0) y1 = a.height;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      for (size_t k = 0; k < 3; ++k) {
        if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > tolerance) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

}  // namespace test_support
