// Image decoding through SDL_image; see ImageDecode.h.
#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace engine {

bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height) {
  if (!bytes || length == 0 || length > static_cast<size_t>(INT_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
  if (!rw) return false;
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  width = converted->w;
  height = converted->h;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  rgba.resize(rowBytes * static_cast<size_t>(height));
  SDL_LockSurface(converted);
  for (int y = 0; y < height; ++y) {
    std::memcpy(rgba.data() + static_cast<size_t>(y) * rowBytes,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return width > 0 && height > 0;
}

}  // namespace engine
