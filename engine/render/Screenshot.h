// Copies of the frame buffer: raw pixels for tests, PNG files for
// screenshots of scripted runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels of a frame-buffer rectangle, rows from the top of the picture.
std::vector<uint8_t> readFramebuffer(int x, int y, int width, int height);
/// Writes the frame buffer's width x height pixels from (0, 0) as a PNG; false on failure.
/// Call after the frame is drawn and before the buffers are swapped.
bool saveScreenshot(const std::string& path, int width, int height);

}  // namespace engine
