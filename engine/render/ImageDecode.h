// PNG and JPEG bytes -> tightly packed RGBA8 pixels, the one way pictures
// are decoded in the engine (textures from files and the images embedded in
// particle files). The bytes are checked here, the pixels come from the
// platform's decoder (engine/platform/ImageDecoder.h); other bytes are no image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/ImageDecoder.h"

namespace engine {

/// Decodes into `rgba` (rows from the top of the image, 4 bytes per pixel) and
/// sets the size; false, with the outputs unspecified, when the bytes are no
/// image or declare one larger than 16384 on a side or 4096 x 4096 in all.
bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height);

/// The size a PNG or JPEG declares, with the checks decodeImageRGBA makes
/// before it decodes; false for any other bytes.
bool readImageSize(const uint8_t* bytes, size_t length, int& width, int& height);

/// decodeImageRGBA for a picture whose size readImageSize gave, handed to
/// `sink` a band of rows at a time, top first (ImageDecoder::decodeInBands).
bool decodeImageInBands(const uint8_t* bytes, size_t length, int width, int height,
                        const ImageDecoder::RowSink& sink);

/// The size a PNG declares in its header, read without decoding a pixel;
/// false when the bytes do not start as a PNG with a sound header (its CRC,
/// fields a PNG can hold, a size decodeImageRGBA accepts).
bool readPngSize(const uint8_t* bytes, size_t length, int& width, int& height);

}  // namespace engine
