// The desktop's system-font text: names that are no resource font are drawn
// with DejaVu Sans, bold when the name says so; a label is drawn white, its
// coverage in alpha, where its box and alignment put it.
#include "host/desktop/platform/SdlTextRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(SdlTextRasteriser, NamesFallBackToTheSystemFontBoldWhenTheNameSaysSo) {
  const struct {
    const char* name;
    const char* endsWith;
  } cases[] = {{"", "DejaVuSans.ttf"}, {"Arial", "DejaVuSans.ttf"}, {"Helvetica-Bold", "DejaVuSans-Bold.ttf"},
               {"missing/font.ttf", "DejaVuSans.ttf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = host::SdlTextRasteriser::systemFontFor(c.name);
    const std::string tail = c.endsWith;
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  }
}

TEST(SdlTextRasteriser, ALabelIsDrawnWhiteInItsBoxWithTheSystemFace) {
  host::SdlTextRasteriser text;
  engine::TextRasterRequest request;
  request.text = "\xE2\x96\x88\xE2\x96\x88";  // two full blocks: solid glyphs
  request.fontName = "Arial";
  request.fontSize = 24;
  request.boxWidth = 80;
  request.boxHeight = 40;
  request.hAlignment = engine::TextHAlignment::RIGHT;
  engine::TextRaster out;
  ASSERT_TRUE(text.rasterise(request, out));
  ASSERT_EQ(out.width, 80);
  ASSERT_EQ(out.height, 40);
  ASSERT_EQ(out.rgba.size(), 80u * 40u * 4u);
  int lit = 0, leftmost = out.width;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      if (p[3] < 200) continue;
      ++lit;
      leftmost = std::min(leftmost, x);
      EXPECT_EQ(p[0], 255) << "white";
    }
  }
  EXPECT_GT(lit, 100);
  EXPECT_GT(leftmost, 30) << "right aligned";
  request.text.clear();
  EXPECT_FALSE(text.rasterise(request, out)) << "no text, no picture";
}

}  // namespace
