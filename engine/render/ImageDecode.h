// PNG and JPEG bytes -> tightly packed RGBA8 pixels, the one image decoder of
// the engine (textures from files and the images embedded in particle files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Decodes into `rgba` (rows from the top of the image, 4 bytes per pixel) and
/// sets the size; false, with the outputs unspecified, when the bytes are no image.
bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height);

}  // namespace engine
