// Reading ".fnt" text and laying glyphs out: wrapping at spaces, wrapping
// without spaces, explicit line breaks, kerning and alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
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

// The pool is a member, so it exists before SetUp makes the font and is destroyed after TearDown.
// The retain in SetUp is balanced by the release in TearDown.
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
  // The folder given to createWithText is put before the page name, and the quoted name keeps its
  // space.
  EXPECT_EQ(_font->getPageFiles()[0], "fonts/my font.png");
  const BMFontGlyph* b = _font->glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rect, Rect(8, 0, 8, 12));
  EXPECT_FLOAT_EQ(b->xAdvance, 10.f);
  EXPECT_EQ(_font->glyph('Z'), nullptr);
  EXPECT_FLOAT_EQ(_font->kerning('A', 'V'), -3.f);
  // Kerning belongs to an ordered pair: A then V has an entry, V then A has none and gives 0.
  EXPECT_FLOAT_EQ(_font->kerning('V', 'A'), 0.f);
}

TEST_F(TextLayoutTest, LinesBreakAsAsked) {
  struct Case {
    const char* text;
    float width;
    bool withoutSpace;
    int lines;
    // Width of the widest line, not the wrapping width that was asked for. "AB CD E" at 35 gives
    // 20, since "AB CD" (50) and "CD E" (40) are both too wide to stay together. Empty text still
    // makes one line, 16 high.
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
      {"A BCD", 35.f, true, 2, 30.f},     // "A", "BCD": a word is not broken to fill a line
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
  // B starts at pen 10, the advance of A, plus its own xoffset of 1. The quad's y is its bottom
  // edge: 32 - 2 - 12 = 18.
  EXPECT_EQ(l.glyphs[1].quad, Rect(11, 18, 8, 12));
  EXPECT_EQ(l.glyphs[2].quad, Rect(1, 2, 8, 12));
  EXPECT_EQ(l.glyphs[2].texRect, Rect(16, 0, 8, 12));
  EXPECT_EQ(l.glyphs[2].line, 1);
}

TEST_F(TextLayoutTest, ShortLinesAlignAgainstTheLongest) {
  struct Case { TextHAlignment align; float x; };
  // "ABC" is 30 wide and "D" 10, which leaves 20 to share out: D moves by 0, 10 or 20, plus its
  // xoffset of 1. The longest line stays where it is under each alignment.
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

// Line breaking as it was first written: every candidate line copied and
// measured again from its start. The layout must break exactly as this does.
namespace reference {

using Line = std::vector<uint32_t>;

// Adds up advances and the kerning between neighbours. A character the font lacks is skipped
// without becoming `prev`, so the glyphs on either side of it still kern together: with the font
// of the test below, "azb" measures 7.5 - 1.6 + 11.125, the same as "ab". The order of the
// additions matters, because the results are compared exactly as floats.
float penWidth(const BMFontConfiguration& font, const Line& line) {
  float pen = 0.f;
  uint32_t prev = 0;
  for (uint32_t cp : line) {
    const BMFontGlyph* g = font.glyph(cp);
    if (!g) continue;
    if (prev) pen += font.kerning(prev, cp);
    pen += g->xAdvance;
    prev = cp;
  }
  return pen;
}

// Drops spaces at both ends. Only lines closed by a wrap pass through here; the last line of a
// paragraph keeps its spaces, and they count in its width.
void trimSpaces(Line& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  size_t lead = 0;
  while (lead < line.size() && line[lead] == ' ') ++lead;
  line.erase(line.begin(), line.begin() + static_cast<long>(lead));
}

// Code points that form a unit of their own in byCharacters, so that a line may break on either
// side of them. Code point 20013 (0x4E2D) falls in the first range; Latin letters fall in none and
// gather into words.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}
// Closing marks, full-width and ASCII, which stay attached to the unit before them so that
// wrapping between units does not start a line with one.
bool closesPhrase(uint32_t cp) {
  for (uint32_t mark : {0x3001u, 0x3002u, 0xFF0Cu, 0xFF0Eu, 0xFF01u, 0xFF1Fu, 0xFF1Au, 0xFF1Bu, 0xFF09u, 0x300Du,
                        0x300Fu, 0x30FCu, 0x2026u, uint32_t('!'), uint32_t('?'), uint32_t('.'), uint32_t(','),
                        uint32_t(':'), uint32_t(';'), uint32_t(')')})
    if (cp == mark) return true;
  return false;
}

/// Without spaces: a line breaks between the characters of Chinese and
/// Japanese and at spaces; a word of other letters stays whole unless it
/// alone is wider than a line.
void byCharacters(const BMFontConfiguration& font, const Line& paragraph, float width, std::vector<Line>& out) {
  // First the paragraph is cut into units that should not be split: a single space, a single
  // ideograph, or a whole word, the last two with their closing marks. Then the units are packed
  // into lines.
  std::vector<Line> units;
  for (size_t i = 0; i < paragraph.size();) {
    Line unit{paragraph[i++]};
    if (unit[0] != ' ') {
      const bool word = !breaksAnywhere(unit[0]);
      while (word && i < paragraph.size() && paragraph[i] != ' ' && !breaksAnywhere(paragraph[i]))
        unit.push_back(paragraph[i++]);
      while (i < paragraph.size() && closesPhrase(paragraph[i])) unit.push_back(paragraph[i++]);
    }
    units.push_back(unit);
  }
  Line line;
  auto wrap = [&] {
    trimSpaces(line);
    out.push_back(line);
    line.clear();
  };
  for (const Line& unit : units) {
    const bool space = unit[0] == ' ';
    // Spaces at the start of a line are dropped once any line has been put out. `out` is shared by
    // all paragraphs, so only leading spaces of the very first line survive.
    if (line.empty() && space && !out.empty()) continue;
    Line candidate = line;
    candidate.insert(candidate.end(), unit.begin(), unit.end());
    // A space can itself be what overflows. For "AB C" at width 20, "AB " measures 30, so "AB" is
    // closed and the space disappears with the break.
    if (!line.empty() && penWidth(font, candidate) > width) {
      wrap();
      if (space) continue;
      candidate = unit;
    }
    // A single character is taken even when it is wider than the line; otherwise a very narrow
    // width could not place it at all.
    if (penWidth(font, candidate) <= width || unit.size() == 1) {
      line = candidate;
      continue;
    }
    // Here `line` is empty and the unit alone is too wide, so it is split by character. "ABCDE" at
    // width 25 closes "AB" and "CD" and leaves "E" in `line`, where the next unit may still join
    // it.
    for (uint32_t cp : unit) {
      Line more = line;
      more.push_back(cp);
      if (!line.empty() && penWidth(font, more) > width) {
        wrap();
        more = Line{cp};
      }
      line = more;
    }
  }
  // Runs for an empty paragraph too, so a blank line in the text counts as a line.
  out.push_back(line);
}

// Splits at spaces and rejoins the words with one space each, so runs of spaces shrink and those
// at the ends vanish. A word wider than the line is never split: it stands on a line of its own.
void byWords(const BMFontConfiguration& font, const Line& paragraph, float width, std::vector<Line>& out) {
  std::vector<Line> words(1);
  for (uint32_t cp : paragraph) {
    if (cp == ' ') {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back().push_back(cp);
    }
  }
  // The list starts with one empty word so that back() is valid. That word, or the one opened by a
  // trailing space, is still empty here and must go, or it would add a space to the last line.
  if (words.back().empty()) words.pop_back();
  Line line;
  for (const Line& word : words) {
    Line candidate = line;
    if (!candidate.empty()) candidate.push_back(' ');
    candidate.insert(candidate.end(), word.begin(), word.end());
    if (!line.empty() && penWidth(font, candidate) > width) {
      out.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  out.push_back(line);
}

/// The code points of each line, as the layout gives them (glyphs the font
/// draws, by line).
std::vector<Line> lines(const BMFontConfiguration& font, const std::vector<uint32_t>& text, float width,
                        bool withoutSpace) {
  std::vector<Line> out;
  Line paragraph;
  auto flush = [&] {
    // Without a width the paragraph is kept as it stands, with its spaces.
    if (width <= 0.f) out.push_back(paragraph);
    else if (withoutSpace) byCharacters(font, paragraph, width, out);
    else byWords(font, paragraph, width, out);
    paragraph.clear();
  };
  for (uint32_t cp : text) {
    if (cp == '\n') flush();
    else if (cp != '\r') paragraph.push_back(cp);
  }
  // The text after the last line break is flushed as well, so empty text gives one line and a
  // final line break gives an extra empty one.
  flush();
  return out;
}

}  // namespace reference

// Lays out random texts with both the layout and the reference above, then compares line count,
// widest line and the glyphs on each line. Glyph positions are not compared.
TEST(TextLayoutBreaking, BreaksLongTextsExactlyAsMeasuringEachLineAfresh) {
  // Uneven, fractional advances, kerning both ways, a glyph without width and
  // characters the font lacks ('z', '?'): any change in how widths add up
  // would move a break.
  const char* font =
      "common lineHeight=20 base=16\n"
      "page id=0 file=\"f.png\"\n"
      "char id=32 x=0 y=0 width=0 height=0 xadvance=4.25\n"
      "char id=97 x=0 y=0 width=6 height=9 xoffset=0.5 xadvance=7.5\n"
      "char id=98 x=6 y=0 width=9 height=9 xadvance=11.125\n"
      "char id=99 x=15 y=0 width=3 height=9 xadvance=3.3\n"
      "char id=100 x=18 y=0 width=12 height=9 xadvance=13.7\n"
      "char id=101 x=30 y=0 width=1 height=1 xadvance=0\n"
      "char id=20013 x=31 y=0 width=16 height=16 xadvance=17.9\n"
      "kerning first=97 second=98 amount=-1.6\n"
      "kerning first=98 second=32 amount=0.7\n"
      "kerning first=100 second=97 amount=-2.05\n"
      "kerning first=99 second=20013 amount=1.1\n";
  AutoreleasePool pool;
  BMFontConfiguration* f = BMFontConfiguration::createWithText(font, "");
  ASSERT_NE(f, nullptr);
  const uint32_t alphabet[] = {'a', 'b', 'c', 'd', 'e', ' ', ' ', ' ', 'z', '?', '\n', '\r', 20013};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The text and the two random widths come from the seed alone, so the seed in a failure's
    // trace is enough to repeat that case.
    Random random(seed);
    std::vector<uint32_t> text(static_cast<size_t>(random.nextInt(0, 600)));
    // The bounds are the first and last index of the 13 entries and must follow the alphabet when
    // it changes. The space is listed three times to make breaks frequent.
    for (uint32_t& cp : text) cp = alphabet[random.nextInt(0, 12)];
    // 0 turns wrapping off, 1 is narrower than every glyph that has an advance, and 1e6 is wider
    // than 600 characters of the widest one, at 17.9 each.
    const float widths[] = {0.f, 1.f, random.nextFloat() * 40.f, random.nextFloat() * 200.f, 1e6f};
    for (float width : widths) {
      for (bool withoutSpace : {false, true}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " width " + std::to_string(width) +
                     (withoutSpace ? " without spaces" : " at spaces"));
        const std::vector<reference::Line> want = reference::lines(*f, text, width, withoutSpace);
        const BMFontLayout got = layoutBMFontText(*f, text, width, withoutSpace, TextHAlignment::RIGHT);
        // Must stop the test on a mismatch, since the line numbers of the glyphs index vectors of
        // this size further down.
        ASSERT_EQ(got.lineCount, static_cast<int>(want.size()));
        float widest = 0.f;
        std::vector<reference::Line> drawn(want.size());
        for (size_t i = 0; i < want.size(); ++i) {
          widest = std::max(widest, reference::penWidth(*f, want[i]));
          for (uint32_t cp : want[i]) {
            const BMFontGlyph* g = f->glyph(cp);
            // The layout places only glyphs that have an area, so spaces and characters missing
            // from the font are left out of the expected lines. 'e' has no advance but is 1 x 1,
            // so it stays.
            if (g && g->rect.size.width > 0.f && g->rect.size.height > 0.f) drawn[i].push_back(cp);
          }
        }
        // Exact equality on purpose: a different order of float additions could pass a tolerance
        // and still move a break.
        EXPECT_EQ(got.contentSize.width, widest);
        std::vector<reference::Line> gotLines(want.size());
        for (const PlacedGlyph& g : got.glyphs) gotLines[static_cast<size_t>(g.line)].push_back(g.codePoint);
        EXPECT_EQ(gotLines, drawn);
      }
    }
  }
}

TEST(Utf8, DecodesMultiByteAndReplacesBrokenBytes) {
  // One character each of one, two, three and four bytes. For C3 A9, the low bits 0x03 and 0x29
  // join as 0x03 * 64 + 0x29 = 0xE9.
  EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x90\x9F"),
            (std::vector<uint32_t>{'A', 0xE9, 0x4E2D, 0x1F41F}));
  EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // E4 announces three bytes, but 0x41 does not continue it. Only the lead byte is replaced, and
  // decoding resumes at 'A', so no readable text is swallowed.
  EXPECT_EQ(decodeUtf8("\xE4\x41\x42"), (std::vector<uint32_t>{0xFFFD, 'A', 'B'}));
}

}  // namespace
