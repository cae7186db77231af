// Platform service: pictures from their file bytes. The engine checks the
// bytes first (a PNG or JPEG whose header declares a size it accepts: see
// render/ImageDecode.h), so a decoder only sees pictures of a sane size.
// Desktop: libspng and SDL2_image; Android: AImageDecoder; the web: the
// browser's own decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

  /// Takes `count` decoded rows (as decode lays them out) that start at
  /// row `first`; false stops the decoding.
  using RowSink = std::function<bool(const uint8_t* rows, int first, int count)>;
  /// decode for a picture of the given size (its header says so) that hands
  /// the rows over in bands, top first, each row once, so the whole picture
  /// is never held here as well as where it goes. This one decodes whole and
  /// hands over one band. False when the bytes do not decode to that size
  /// or the sink stopped.
  virtual bool decodeInBands(const uint8_t* bytes, size_t length, int width, int height, const RowSink& sink);
};

}  // namespace engine
