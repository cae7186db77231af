// Picture bytes of any shape (a PNG or JPEG of the pack, an image embedded in
// a particle file): decoding must neither crash nor trip a sanitizer, what
// decodes has the pixels its size says, and the size read from a PNG's header
// alone (how a texture learns its size before it is first drawn) is the size
// decoding gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int headerWidth = 0;
  int headerHeight = 0;
  const bool png = engine::readPngSize(data, size, headerWidth, headerHeight);
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
  if (!engine::decodeImageRGBA(data, size, rgba, width, height)) return 0;
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    __builtin_trap();
  if (png && (width != headerWidth || height != headerHeight)) __builtin_trap();
  return 0;
}
