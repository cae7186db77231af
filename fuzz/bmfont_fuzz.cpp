// Bitmap font text of any shape: parsing and laying out a short text at a
// few line widths must neither crash nor read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AutoreleasePool pool;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithText(text, "fonts/");
  if (!font) return 0;
  // The tail of the input doubles as the label text.
  const std::string label = text.substr(text.size() > 64 ? text.size() - 64 : 0);
  const std::vector<uint32_t> codePoints = engine::decodeUtf8(label);
  for (float width : {0.f, 1.f, 40.f}) {
    for (bool withoutSpace : {false, true}) {
      engine::layoutBMFontText(*font, codePoints, width, withoutSpace, engine::TextHAlignment::CENTER);
    }
  }
  return 0;
}
