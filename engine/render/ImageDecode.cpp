// Image decoding: the bytes are checked here (a PNG or JPEG whose header
// declares a size the engine accepts), then decoded by the platform's
// decoder (engine/platform/ImageDecoder.h); see ImageDecode.h.
#include "engine/render/ImageDecode.h"

#include <cstring>

#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

/// Pictures larger than this on a side are refused before any memory is
/// taken for them (the largest GL ES texture we could make is far smaller).
constexpr uint32_t kMaxSide = 16384;
/// Nor more pixels than this: 64 MB of RGBA, eight times the game's largest
/// sheet. A few hundred damaged bytes can declare a picture of gigabytes,
/// and the decoders take the memory before they find the data missing.
constexpr uint64_t kMaxPixels = 4096u * 4096u;

bool sizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const uint8_t* bytes, size_t length) {
  return bytes && length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

/// A JPEG starts with its start-of-image marker and the next marker's first byte.
bool isJpeg(const uint8_t* bytes, size_t length) {
  return bytes && length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

/// The size in a JPEG's frame header, found by walking its marker segments
/// up to the first start-of-frame; false when there is none before the scan.
bool readJpegSize(const uint8_t* bytes, size_t length, uint32_t& width, uint32_t& height) {
  size_t i = 2;  // past the start-of-image marker
  while (i + 4 <= length) {
    if (bytes[i] != 0xFF) return false;
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or the scan, before any frame
    const size_t segment = (static_cast<size_t>(bytes[i + 2]) << 8) | bytes[i + 3];
    if (segment < 2 || i + 2 + segment > length) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (segment < 7) return false;
      height = (static_cast<uint32_t>(bytes[i + 5]) << 8) | bytes[i + 6];
      width = (static_cast<uint32_t>(bytes[i + 7]) << 8) | bytes[i + 8];
      return true;
    }
    i += 2 + segment;
  }
  return false;
}

/// PNG's CRC-32 (the one of zlib, which the browser build has not) of `length` bytes.
uint32_t pngCrc(const uint8_t* bytes, size_t length) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

/// The PNG header chunk's fields are a picture PNG can hold: colour type and
/// bit depth that go together, the one compression and filter method, no or
/// Adam7 interlacing.
bool pngHeaderFieldsValid(uint8_t depth, uint8_t colour, uint8_t compression, uint8_t filter, uint8_t interlace) {
  if (compression != 0 || filter != 0 || interlace > 1) return false;
  switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;  // grey
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                // palette
    case 2:                                                                               // RGB
    case 4:                                                                               // grey + alpha
    case 6: return depth == 8 || depth == 16;                                             // RGBA
    default: return false;
  }
}

}  // namespace

bool readPngSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  // Signature, then the header chunk: length 13, "IHDR", its fields, its CRC.
  constexpr size_t kHeaderEnd = sizeof kPngSignature + 8 + 13 + 4;
  if (!isPng(bytes, length) || length < kHeaderEnd) return false;
  const uint8_t* chunk = bytes + sizeof kPngSignature;
  if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  const uint8_t* fields = chunk + 8;
  const uint32_t crc = pngCrc(chunk + 4, 4 + 13);
  if (crc != bigEndian32(fields + 13)) return false;
  const uint32_t w = bigEndian32(fields), h = bigEndian32(fields + 4);
  if (!sizeAllowed(w, h) || !pngHeaderFieldsValid(fields[8], fields[9], fields[10], fields[11], fields[12]))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool readImageSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  if (isPng(bytes, length)) return readPngSize(bytes, length, width, height);
  uint32_t w = 0, h = 0;
  if (!isJpeg(bytes, length) || !readJpegSize(bytes, length, w, h) || !sizeAllowed(w, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height) {
  int declaredWidth = 0, declaredHeight = 0;
  if (!readImageSize(bytes, length, declaredWidth, declaredHeight)) return false;
  ImageDecoder* decoder = Platform::images();
  if (!decoder || !decoder->decode(bytes, length, rgba, width, height)) return false;
  // What the decoder gives must be the picture the header declared.
  return width == declaredWidth && height == declaredHeight &&
         rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}

bool decodeImageInBands(const uint8_t* bytes, size_t length, int width, int height,
                        const ImageDecoder::RowSink& sink) {
  int declaredWidth = 0, declaredHeight = 0;
  if (!readImageSize(bytes, length, declaredWidth, declaredHeight)) return false;
  if (declaredWidth != width || declaredHeight != height) return false;
  ImageDecoder* decoder = Platform::images();
  return decoder && decoder->decodeInBands(bytes, length, width, height, sink);
}

}  // namespace engine
