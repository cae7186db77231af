// A PNG screenshot read back as RGBA rows from the top, for tests that run
// the desktop program and look at what it drew.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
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

}  // namespace test_support
