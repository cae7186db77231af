// The plain way of handing a picture over in bands: all of it in one.
#include "engine/platform/ImageDecoder.h"

namespace engine {

bool ImageDecoder::decodeInBands(const uint8_t* bytes, size_t length, int width, int height,
                                 const RowSink& sink) {
  std::vector<uint8_t> rgba;
  int decodedWidth = 0, decodedHeight = 0;
  if (!decode(bytes, length, rgba, decodedWidth, decodedHeight)) return false;
  if (decodedWidth != width || decodedHeight != height ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
    return false;
  return sink(rgba.data(), 0, height);
}

}  // namespace engine
