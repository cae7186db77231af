// System-font text in the browser build: drawn on a 2D canvas by js/text.js.
#include <cstdlib>
#include <memory>

#include "engine/nodes/TextRaster.h"

extern "C" uint8_t* web_text_rasterise(const char* text, const char* fontFile, int size, int boxWidth,
                                       int boxHeight, int hAlignment, int vAlignment, int mostSide,
                                       int* width, int* height);

namespace engine {

bool rasteriseText(const TextRasterRequest& request, TextRaster& out) {
  if (request.text.empty()) return false;
  out.width = 0;
  out.height = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> pixels(
      web_text_rasterise(request.text.c_str(), request.fontFile.c_str(), request.fontSize, request.boxWidth,
                         request.boxHeight, static_cast<int>(request.hAlignment),
                         static_cast<int>(request.vAlignment), request.mostSide, &out.width, &out.height),
      std::free);
  if (pixels) out.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(out.width) * out.height * 4);
  else out.rgba.clear();
  return true;
}

}  // namespace engine
