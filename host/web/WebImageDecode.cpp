// Pictures in the browser build: PNG and JPEG decoded by stb_image (Debian's
// libstb-dev), synchronously as the texture cache needs them. The browser's
// own decoders only answer asynchronously, which no texture load could wait for.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/render/ImageDecode.h"

namespace engine {
namespace {

/// Nor more pixels than this: a few damaged bytes can declare gigabytes.
constexpr long long kMaxPixels = 4096LL * 4096LL;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const uint8_t* bytes, size_t length) {
  return bytes && length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

bool isJpeg(const uint8_t* bytes, size_t length) {
  return bytes && length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

/// The declared size, read from the header without decoding; false when stb
/// cannot read it or it is too large to take memory for.
bool declaredSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  if (length > static_cast<size_t>(INT_MAX)) return false;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(length), &width, &height, &channels)) return false;
  return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxPixels;
}

}  // namespace

bool readPngSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  return isPng(bytes, length) && declaredSize(bytes, length, width, height);
}

bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height) {
  if (!isPng(bytes, length) && !isJpeg(bytes, length)) return false;
  if (!declaredSize(bytes, length, width, height)) return false;
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes, static_cast<int>(length), &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) return false;
  rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
  return true;
}

bool decodeImageRGBAWithSdlImage(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba,
                                 int& width, int& height) {
  return decodeImageRGBA(bytes, length, rgba, width, height);
}

}  // namespace engine
