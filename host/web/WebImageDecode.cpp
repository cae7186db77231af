// The browser build's picture decoder: PNG and JPEG decoded by stb_image
// (Debian's libstb-dev), synchronously as the texture cache needs them. The browser's
// own decoders only answer asynchronously, which no texture load could wait for.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include <climits>
#include <memory>

#include "WebHost.h"
#include "engine/platform/ImageDecoder.h"

namespace host::web {
namespace {

/// The engine has checked the bytes (a PNG or JPEG of a sane declared size).
class WebImageDecoder : public engine::ImageDecoder {
 public:
  bool decode(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width, int& height) override {
    if (!bytes || length > static_cast<size_t>(INT_MAX)) return false;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(length), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return false;
    rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
    return true;
  }
};

}  // namespace

engine::ImageDecoder& imageDecoder() {
  static WebImageDecoder decoder;
  return decoder;
}

}  // namespace host::web
