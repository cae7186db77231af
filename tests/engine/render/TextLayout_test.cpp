// Reading ".fnt" text and laying glyphs out: wrapping at spaces, wrapping
// without spaces, explicit line breaks, kerning and alignment.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextLayout.h"

namespace {

using namespace engine;

// Every glyph advances 10; glyphs are 8 x 12 and sit 2 below the line top.
const char* kFont =
    "info face=\"Test Face\" size=16 bold=0\n"
    "common lineHeight=16 base=13 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"my font.png\"\n"
    "chars count=7\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=67 x=16 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=68 x=24 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=69 x=32 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=86 x=40 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-3\n";

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _font = BMFontConfiguration::createWithText(kFont, "fonts/");
    ASSERT_NE(_font, nullptr);
    _font->retain();
  }
  void TearDown() override { _font->release(); }
  AutoreleasePool _pool;
  BMFontConfiguration* _font = nullptr;
};

TEST_F(TextLayoutTest, ReadsMetricsPagesAndGlyphs) {
  EXPECT_FLOAT_EQ(_font->getLineHeight(), 16.f);
  EXPECT_FLOAT_EQ(_font->getBase(), 13.f);
  ASSERT_EQ(_font->getPageFiles().size(), 1u);
  EXPECT_EQ(_font->getPageFiles()[0], "fonts/my font.png");
  const BMFontGlyph* b = _font->glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rect, Rect(8, 0, 8, 12));
  EXPECT_FLOAT_EQ(b->xAdvance, 10.f);
  EXPECT_EQ(_font->glyph('Z'), nullptr);
  EXPECT_FLOAT_EQ(_font->kerning('A', 'V'), -3.f);
  EXPECT_FLOAT_EQ(_font->kerning('V', 'A'), 0.f);
}

TEST_F(TextLayoutTest, LinesBreakAsAsked) {
  struct Case {
    const char* text;
    float width;
    bool withoutSpace;
    int lines;
    float contentWidth;
  };
  const Case cases[] = {
      {"AB CD", 0.f, false, 1, 50.f},     // no width: one line
      {"AB CD", 30.f, false, 2, 20.f},    // wraps at the space
      {"AB CD E", 35.f, false, 3, 20.f},  // "AB", "CD", "E"
      {"ABCDEV", 30.f, false, 1, 60.f},   // one long word keeps its line
      {"ABCDEV", 30.f, true, 2, 30.f},    // "ABC", "DEV" without spaces
      {"ABCDE", 25.f, true, 3, 20.f},     // "AB", "CD", "E"
      {"AB C", 20.f, true, 2, 20.f},      // the space at the break is dropped
      {"AB\nC", 0.f, false, 2, 20.f},     // explicit break
      {"AV", 0.f, false, 1, 17.f},        // kerning pulls V closer
      {"", 0.f, false, 1, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " width " + std::to_string(c.width));
    BMFontLayout l = layoutBMFontText(*_font, decodeUtf8(c.text), c.width, c.withoutSpace,
                                      TextHAlignment::LEFT);
    EXPECT_EQ(l.lineCount, c.lines);
    EXPECT_FLOAT_EQ(l.contentSize.width, c.contentWidth);
    EXPECT_FLOAT_EQ(l.contentSize.height, 16.f * static_cast<float>(c.lines));
  }
}

TEST_F(TextLayoutTest, GlyphsSitOnTheirLinesFromTheTop) {
  BMFontLayout l = layoutBMFontText(*_font, decodeUtf8("AB\nC"), 0.f, false, TextHAlignment::LEFT);
  ASSERT_EQ(l.glyphs.size(), 3u);
  // Height 32: the first line's glyph tops are 2 below 32, the second line's 2 below 16.
  EXPECT_EQ(l.glyphs[0].quad, Rect(1, 18, 8, 12));
  EXPECT_EQ(l.glyphs[1].quad, Rect(11, 18, 8, 12));
  EXPECT_EQ(l.glyphs[2].quad, Rect(1, 2, 8, 12));
  EXPECT_EQ(l.glyphs[2].texRect, Rect(16, 0, 8, 12));
  EXPECT_EQ(l.glyphs[2].line, 1);
}

TEST_F(TextLayoutTest, ShortLinesAlignAgainstTheLongest) {
  struct Case { TextHAlignment align; float x; };
  const Case cases[] = {{TextHAlignment::LEFT, 1.f}, {TextHAlignment::CENTER, 11.f},
                        {TextHAlignment::RIGHT, 21.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    BMFontLayout l = layoutBMFontText(*_font, decodeUtf8("ABC\nD"), 0.f, false, c.align);
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(l.glyphs[3].quad.origin.x, c.x);
    EXPECT_FLOAT_EQ(l.glyphs[0].quad.origin.x, 1.f);
  }
}

TEST(Utf8, DecodesMultiByteAndReplacesBrokenBytes) {
  EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x90\x9F"),
            (std::vector<uint32_t>{'A', 0xE9, 0x4E2D, 0x1F41F}));
  EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  EXPECT_EQ(decodeUtf8("\xE4\x41\x42"), (std::vector<uint32_t>{0xFFFD, 'A', 'B'}));
}

}  // namespace
