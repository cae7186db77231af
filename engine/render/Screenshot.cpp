/*
 * Reads pixels back from GL, turns them top row first, and optionally writes them as a PNG through
 * SDL_image.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<uint8_t> readFramebuffer(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Queued quads are not in the frame buffer yet; without this flush they would be absent from the
  // picture.
  if (Renderer* r = Renderer::getCurrent()) r->flush();
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL rows start at the bottom; pictures start at the top.
  std::vector<uint8_t> topDown(bottomUp.size());
  // With a height of 3, output row 0 comes from GL row 2 and row 2 from GL row 0.
  for (int i = 0; i < height; ++i)
    std::memcpy(topDown.data() + i * row, bottomUp.data() + (height - 1 - i) * row, row);
  return topDown;
}

bool saveScreenshot(const std::string& path, int width, int height) {
  std::vector<uint8_t> pixels = readFramebuffer(0, 0, width, height);
  if (pixels.empty()) return false;
  // The frame's alpha is meaningless in a picture: store it opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // The surface borrows the memory of pixels rather than copying it, so the vector must outlive
  // the surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
