// Bitmap font text of any shape: parsing and laying out a short text must
// neither crash nor read out of bounds. The input's first byte picks one of
// the ways a label lays text out (line width, breaking at spaces or anywhere,
// alignment); the rest is the font, and its tail doubles as the label text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t way = data[0];
  engine::AutoreleasePool pool;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithText(text, "fonts/");
  if (!font) return 0;
  const std::string label = text.substr(text.size() > 64 ? text.size() - 64 : 0);
  const std::vector<uint32_t> codePoints = engine::decodeUtf8(label);
  const float widths[] = {0.f, 1.f, 40.f, 300.f};
  const engine::TextHAlignment alignments[] = {engine::TextHAlignment::LEFT, engine::TextHAlignment::CENTER,
                                               engine::TextHAlignment::RIGHT};
  const engine::BMFontLayout layout = engine::layoutBMFontText(*font, codePoints, widths[way & 3],
                                                               (way & 4) != 0, alignments[(way >> 3) % 3]);
  if (layout.lineCount < 1 || layout.glyphs.size() > codePoints.size()) __builtin_trap();
  return 0;
}
