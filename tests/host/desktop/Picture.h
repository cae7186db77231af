// Screenshots of the desktop program read back for its tests: RGBA rows from
// the top, brightness, and how many pixels two pictures disagree on (in the
// whole picture or in one box).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

/// A screenshot read back as RGBA rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool ok() const { return width > 0 && height > 0; }
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  /// Sum of red, green and blue at (x, y), y from the top.
  int brightness(int x, int y) const {
    const uint8_t* p = at(x, y);
    return p[0] + p[1] + p[2];
  }
  /// Largest brightness gain over `other` in the box of half-size `r` around (x, y).
  int brightestGainOver(const Picture& other, int x, int y, int r) const {
    int best = -765;
    for (int yy = y - r; yy <= y + r; ++yy)
      for (int xx = x - r; xx <= x + r; ++xx)
        best = std::max(best, brightness(xx, yy) - other.brightness(xx, yy));
    return best;
  }
};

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

/// Counts the pixels of the box (x0, y0)-(x1, y1), ends excluded, whose colour
/// differs by more than `tolerance` in a channel; the whole picture by default.
inline int differingPixels(const Picture& a, const Picture& b, int tolerance, int x0 = 0, int y0 = 0, int x1 = -1,
                           int y1 = -1) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
  if (x1 < 0) x1 = a.width;
  if (y1 < 0) y1 = a.height;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = a.at(x, y);
      const uint8_t* q = b.at(x, y);
      for (int k = 0; k < 3; ++k) {
        if (std::abs(p[k] - q[k]) > tolerance) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}
