// Platform service: pictures from their file bytes. The engine checks the
// bytes first (a PNG or JPEG whose header declares a size it accepts: see
// render/ImageDecode.h), so a decoder only sees pictures of a sane size.
// Desktop: libspng and SDL2_image; Android: AImageDecoder; the web: the
// browser's own decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  /// Decodes PNG or JPEG `bytes` into `rgba` (4 bytes a pixel, straight
  /// alpha, rows from the top of the picture, no padding) and sets the
  /// size; transparency chunks of palette and grey pictures become alpha.
  /// False, with the outputs unspecified, when the bytes do not decode.
  virtual bool decode(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& width,
                      int& height) = 0;
};

}  // namespace engine
