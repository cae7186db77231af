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

/// The declared size, read from the header without decoding; false when stb
/// cannot read it or it is too large to take memory for.
bool declaredSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  if (length > static_cast<size_t>(INT_MAX)) return false;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(length), &width, &height, &channels)) return false;
  return imageSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height));
}

}  // namespace

bool readPngSize(const uint8_t* bytes, size_t length, int& width, int& height) {
  return startsAsPng(bytes, length) && declaredSize(bytes, length, width, height);
}

bool decodeImageRGBA(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                     int& height) {
  if (!startsAsPng(bytes, length) && !startsAsJpeg(bytes, length)) return false;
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
