// System-font text in the browser build: labels drawn on a 2D canvas by
// js/text.js, which lays them out as the desktop's backend does.
#include <cstdlib>
#include <memory>

#include "WebHost.h"
#include "engine/nodes/TextRaster.h"

extern "C" uint8_t* web_text_rasterise(const char* text, const char* fontFile, int size, int boxWidth,
                                       int boxHeight, int hAlignment, int vAlignment, int mostSide,
                                       int* width, int* height);

namespace host::web {
namespace {

class WebTextRasteriser : public engine::TextRasteriser {
 public:
  bool rasterise(const engine::TextRasterRequest& request, engine::TextRaster& out) override {
    if (request.text.empty()) return false;
    out.width = 0;
    out.height = 0;
    // The canvas draws every label with the browser's own face; the name
    // tells it whether that face is bold.
    const std::string& font = request.fontFile.empty() ? request.fontName : request.fontFile;
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        web_text_rasterise(request.text.c_str(), font.c_str(), request.fontSize, request.boxWidth,
                           request.boxHeight, static_cast<int>(request.hAlignment),
                           static_cast<int>(request.vAlignment), request.mostSide, &out.width, &out.height),
        std::free);
    if (pixels) out.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(out.width) * out.height * 4);
    else out.rgba.clear();
    return true;
  }
};

}  // namespace

engine::TextRasteriser& textRasteriser() {
  static WebTextRasteriser text;
  return text;
}

}  // namespace host::web
