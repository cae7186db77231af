/*
 * Reads the frame buffer into memory, sets each pixel's alpha to 255 and has SDL_image encode the
 * result.
 */
#include "host/desktop/platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Screenshot.h"

namespace host {

bool saveScreenshot(const std::string& path, int width, int height) {
  std::vector<uint8_t> pixels = engine::readFramebuffer(0, 0, width, height);
  if (pixels.empty()) return false;
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // The surface borrows the vector's bytes, so pixels has to outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace host
