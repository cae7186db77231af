/*
 * Reads pixels back from GL once queued drawing is flushed, then copies the rows in reverse order
 * into a second buffer.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<uint8_t> readFramebuffer(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  if (Renderer* r = Renderer::getCurrent()) r->flush();
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * height);
  // Rows must lie tightly packed: under an alignment of 8, rows of three pixels (12 bytes) would
  // start 16 bytes apart and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL rows start at the bottom; pictures start at the top.
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int i = 0; i < height; ++i)
    std::memcpy(topDown.data() + i * row, bottomUp.data() + (height - 1 - i) * row, row);
  return topDown;
}

}  // namespace engine
