// PNG and JPEG bytes -> tightly packed RGBA8 pixels, the one image decoder of
// the engine (textures from files and the images embedded in particle files).
// PNG goes through libspng (straight into RGBA, no intermediate surface);
// JPEG through SDL2_image; other bytes are no image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Pictures larger than this on a side, or with more pixels than the second
/// (64 MB of RGBA, eight times the game's largest sheet), are refused before
/// any memory is taken for them: a few hundred damaged bytes can declare a
/// picture of gigabytes, and decoders take the memory before they find the
/// data missing.
constexpr uint32_t kMostImageSide = 16384;
constexpr uint64_t kMostImagePixels = 4096u * 4096u;

inline bool imageSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMostImageSide && height <= kMostImageSide &&
         width * height <= kMostImagePixels;
}

/// The eight bytes every PNG starts with.
inline bool startsAsPng(const uint8_t* bytes, size_t length) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!bytes || length < sizeof kSignature) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (bytes[i] != kSignature[i]) return false;
  return true;
}

/// A JPEG starts with its start-of-image marker and the next marker's first byte.
inline bool startsAsJpeg(const uint8_t* bytes, size_t length) {
  return bytes && length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

/// Decodes into `rgba` (rows from the top of the image, 4 bytes per pixel) and
/// sets the size; false, with the outputs unspecified, when the bytes are no
/// image or declare one larger than 16384 on a side or 4096 x 4096 in all.
bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height);

/// The size a PNG declares in its header, read without decoding a pixel;
/// false when the bytes do not start as a PNG with a sound header.
bool readPngSize(const uint8_t* bytes, size_t length, int& width, int& height);

/// decodeImageRGBA through SDL2_image alone (the decoder used before libspng;
/// kept for JPEG and for comparing the two in the benchmarks).
bool decodeImageRGBAWithSdlImage(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba,
                                 int& width, int& height);

}  // namespace engine
