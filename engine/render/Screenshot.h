// Copies of the frame buffer: raw pixels for tests and for the screenshots
// a host writes as pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// RGBA8 pixels of a frame-buffer rectangle, rows from the top of the picture.
std::vector<uint8_t> readFramebuffer(int x, int y, int width, int height);

}  // namespace engine
