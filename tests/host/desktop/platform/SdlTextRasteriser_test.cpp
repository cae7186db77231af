// The desktop's system-font text: names that are no resource font are drawn
// with DejaVu Sans, bold when the name says so; a face measures and draws a
// line white, its coverage in alpha.
#include "host/desktop/platform/SdlTextRasteriser.h"

#include <gtest/gtest.h>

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

TEST(SdlTextRasteriser, AFaceDrawsALineWhiteInsideThePictureOnly) {
  host::SdlTextRasteriser text;
  const auto face = text.openFace("Arial", "", {}, 24);
  ASSERT_NE(face, nullptr);
  EXPECT_GT(face->lineHeight(), 20);
  const int width = face->lineWidth("Deep Sea");
  EXPECT_GT(width, face->lineWidth("Deep"));
  EXPECT_EQ(face->lineWidth(""), 0);

  // Drawn half outside a small picture: the inside part is lit, in white.
  const int w = 40, h = 30;
  std::vector<uint8_t> image(static_cast<size_t>(w) * h * 4, 0);
  face->drawLine("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", image, w, h, 20, 0);
  int lit = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &image[(static_cast<size_t>(y) * w + x) * 4];
      if (p[3] < 200) continue;
      ++lit;
      EXPECT_GE(x, 20) << "nothing left of the line's start";
      EXPECT_EQ(p[0], 255);
    }
  }
  EXPECT_GT(lit, 100);
}

}  // namespace
