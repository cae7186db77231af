// Painted glyphs and the files built from them: the gradient runs from the
// capitals' top to the baseline, outline and shadow grow the glyph, a
// bitmap font's glyphs are packed without overlap and read back through the
// engine's parser, and character map cells share one baseline.
#include "tools/fontgen/FontBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/BMFontConfiguration.h"

namespace {

// The fixture opens one real typeface, and the tests either render single glyphs with it or pass
// it with a recipe to the font builders. Results are judged from outside: by texels of the painted
// image, or by parsing the generated font text with the engine's BMFontConfiguration and checking
// its boxes against the page. The 40-pixel size set by the fixture serves the tests that render
// directly, while the others give sizes in their recipe. Measurements allow a texel or two for
// rounding where shapes are rasterised.
const std::string kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

fontgen::Rgba rgba(float r, float g, float b, float a = 1.f) { return fontgen::Rgba{r, g, b, a}; }

// A single gradient stop, so a test can look for one known fill colour.
fontgen::GlyphStyle flat(const fontgen::Rgba& c) {
  fontgen::GlyphStyle s;
  s.fill = {{0.f, c}};
  return s;
}

/// Straight colour channels of a premultiplied texel.
struct Texel {
  // Each channel is in the range 0 to 255.
  int r, g, b, a;
};
// Texels are packed with alpha in the top byte, then red, green and blue. Dividing by alpha undoes
// the premultiplication: red stored as 128 under alpha 128 comes back as 255. A fully transparent
// texel gives zeros, which avoids dividing by zero.
Texel texel(const sheetpack::Image& image, int x, int y) {
  const uint32_t p = image.at(x, y);
  const int a = static_cast<int>(p >> 24);
  auto un = [a](uint32_t v) { return a ? static_cast<int>(v * 255 / a) : 0; };
  return Texel{un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
}

class FontBuilderTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs with a face that did
  // not open.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(styler.open(kFace, &error)) << error;
    ASSERT_TRUE(styler.setPixelSize(40.f));
  }
  fontgen::GlyphStyler styler;
  // As a fixture member the pool exists for the whole test body, including the parsing of font
  // configurations.
  engine::AutoreleasePool pool;
};

TEST_F(FontBuilderTest, FillGradientRunsFromTheCapitalsTopToTheBaseline) {
  fontgen::GlyphStyle style;
  style.fill = {{0.f, rgba(1, 0, 0)}, {1.f, rgba(0, 0, 1)}};
  const fontgen::StyledGlyph h = styler.render('H', style);
  ASSERT_FALSE(h.image.empty());
  const int stem = h.image.width / 6;  // inside the left stem
  // The samples lie one row inside the image, away from partly covered border rows. In a 30-row
  // glyph that is about a twentieth of the way into the gradient, so the limits of 200 and 60
  // leave room for the slight blend.
  const Texel top = texel(h.image, stem, 1), bottom = texel(h.image, stem, h.image.height - 2);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 60);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 60);
  // 'H' stands on the baseline: its top is the capitals' height.
  EXPECT_NEAR(h.top, styler.metrics().capHeight, 1.f);
  // top is the height of the image's upper edge above the baseline, so subtracting the rows gives
  // its lower edge. Zero means that nothing hangs below the baseline.
  EXPECT_EQ(h.top - h.image.height, 0);
}

TEST_F(FontBuilderTest, OutlineAndShadowGrowTheGlyphAroundTheFill) {
  const fontgen::StyledGlyph plain = styler.render('I', flat(rgba(1, 1, 1)));
  fontgen::GlyphStyle styled = flat(rgba(1, 1, 1));
  styled.outlineWidth = 3.f;
  styled.outlineColor = rgba(0, 0, 0);
  styled.shadowDy = 4.f;
  styled.shadowColor = rgba(0, 0, 1, 1);
  const fontgen::StyledGlyph g = styler.render('I', styled);
  // The outline adds 3 texels on each side and the shadow 4 more at the bottom only: a plain glyph
  // of 10 x 30 becomes about 16 x 40. The upper left corner therefore moves by the outline width
  // alone.
  EXPECT_NEAR(g.image.width, plain.image.width + 6, 1);
  EXPECT_NEAR(g.image.height, plain.image.height + 6 + 4, 1);
  EXPECT_NEAR(g.top, plain.top + 3, 1);
  EXPECT_NEAR(g.left, plain.left - 3, 1);
  // The 4 shadow rows are left out, so the middle is that of the outlined letter.
  const int midX = g.image.width / 2, midY = (g.image.height - 4) / 2;
  const Texel face = texel(g.image, midX, midY);
  EXPECT_GT(face.r, 240);
  EXPECT_GT(face.b, 240);
  // Column 1 lies within the 3-texel outline on the left, which must be opaque enough and nearly
  // black.
  const Texel rim = texel(g.image, 1, midY);
  EXPECT_GT(rim.a, 128);
  EXPECT_LT(rim.r + rim.g + rim.b, 60);
  // Below the outline only the shadow shows.
  const Texel shadow = texel(g.image, midX, g.image.height - 2);
  EXPECT_GT(shadow.a, 128);
  EXPECT_GT(shadow.b, 200);
  EXPECT_LT(shadow.r, 40);
}

TEST_F(FontBuilderTest, BitmapFontReadsBackWithEveryCharacterOnItsOwnPlace) {
  fontgen::FontRecipe recipe;
  recipe.pixelSize = 24.f;
  recipe.pageWidth = 256;
  recipe.style = flat(rgba(1, 0.8f, 0.2f));
  recipe.style.outlineWidth = 2.f;
  recipe.style.outlineColor = rgba(0.2f, 0.1f, 0.f);
  // Codes 32 to 126 are the printable ASCII characters, the space included.
  for (unsigned c = 32; c < 127; ++c) recipe.chars.push_back(c);
  fontgen::BitmapFont font;
  std::string error;
  ASSERT_TRUE(fontgen::buildBitmapFont(recipe, styler, "page.png", &font, &error)) << error;
  engine::RefPtr<engine::BMFontConfiguration> parsed(engine::BMFontConfiguration::createWithText(font.fntText, "dir/"));
  ASSERT_TRUE(parsed);
  // The font text names the page without a folder; the one passed to the parser is put in front.
  ASSERT_EQ(parsed->getPageFiles(), std::vector<std::string>{"dir/page.png"});
  std::vector<engine::Rect> rects;
  // The space leaves no ink to place, so it is left out of the box checks and looked up separately
  // below.
  for (unsigned c = 33; c < 127; ++c) {
    const engine::BMFontGlyph* g = parsed->glyph(c);
    ASSERT_NE(g, nullptr) << c;
    const engine::Rect& r = g->rect;
    ASSERT_GE(r.getMinX(), 0.f);
    ASSERT_GE(r.getMinY(), 0.f);
    ASSERT_LE(r.getMaxX(), static_cast<float>(font.page.width));
    ASSERT_LE(r.getMaxY(), static_cast<float>(font.page.height));
    // Each box is compared with all earlier ones, so every pair is tested once: 94 glyphs make
    // 4371 pairs.
    for (const engine::Rect& other : rects)
      EXPECT_FALSE(r.intersectsRect(other)) << "glyph " << c << " overlaps another";
    rects.push_back(r);
  }
  ASSERT_NE(parsed->glyph(' '), nullptr);
  EXPECT_GT(parsed->glyph('W')->xAdvance, parsed->glyph('i')->xAdvance);
  // DejaVu pulls "AV" together; the pair must survive into the file.
  EXPECT_LT(parsed->kerning('A', 'V'), 0.f);
  // Glyphs hang from the line top by their own height: 'g' reaches below 'a'.
  const engine::BMFontGlyph* a = parsed->glyph('a');
  const engine::BMFontGlyph* g = parsed->glyph('g');
  // yOffset counts down from the line top, so adding the height gives a glyph's lower edge. 'a'
  // stands on the baseline and its outline reaches 2 texels further, hence base + 2.
  EXPECT_NEAR(a->yOffset + a->rect.size.height, parsed->getBase() + 2.f, 2.f);
  EXPECT_GT(g->yOffset + g->rect.size.height, a->yOffset + a->rect.size.height + 3.f);
}

TEST_F(FontBuilderTest, BitmapFontDrawsMarkedCharactersWithAnotherGlyph) {
  fontgen::FontRecipe recipe;
  recipe.pixelSize = 24.f;
  recipe.pageWidth = 256;
  recipe.style = flat(rgba(1, 1, 1));
  recipe.chars = {'<', '-', 0xD7};  // 0xD7 is the multiplication sign
  // The character keeps its own code in the font file and only borrows the picture of the other.
  recipe.drawAs['<'] = 0xD7;
  fontgen::BitmapFont font;
  std::string error;
  ASSERT_TRUE(fontgen::buildBitmapFont(recipe, styler, "page.png", &font, &error)) << error;
  engine::RefPtr<engine::BMFontConfiguration> parsed(engine::BMFontConfiguration::createWithText(font.fntText, "dir/"));
  ASSERT_TRUE(parsed);
  const engine::BMFontGlyph* marked = parsed->glyph('<');
  const engine::BMFontGlyph* times = parsed->glyph(0xD7);
  ASSERT_NE(marked, nullptr);
  ASSERT_NE(times, nullptr);
  // Same picture: same box, advance and placement, and the same ink.
  EXPECT_EQ(marked->rect.size.width, times->rect.size.width);
  EXPECT_EQ(marked->rect.size.height, times->rect.size.height);
  EXPECT_EQ(marked->xAdvance, times->xAdvance);
  EXPECT_EQ(marked->yOffset, times->yOffset);
  const int mx = static_cast<int>(marked->rect.origin.x), my = static_cast<int>(marked->rect.origin.y);
  const int tx = static_cast<int>(times->rect.origin.x), ty = static_cast<int>(times->rect.origin.y);
  // Texels are compared relative to each box's own corner, so the check holds whether the two
  // characters share one place on the page or have one each.
  for (int y = 0; y < static_cast<int>(times->rect.size.height); ++y)
    for (int x = 0; x < static_cast<int>(times->rect.size.width); ++x)
      ASSERT_EQ(font.page.at(mx + x, my + y), font.page.at(tx + x, ty + y)) << x << "," << y;
}

TEST_F(FontBuilderTest, BitmapFontRefusesAPageTooNarrowForItsGlyphs) {
  fontgen::FontRecipe recipe;
  recipe.pixelSize = 60.f;
  // A 'W' at 60 pixels is far wider than 16 texels, so no arrangement can succeed. The builder
  // must return false and also say why.
  recipe.pageWidth = 16;
  recipe.style = flat(rgba(1, 1, 1));
  recipe.chars = {'W'};
  fontgen::BitmapFont font;
  std::string error;
  EXPECT_FALSE(fontgen::buildBitmapFont(recipe, styler, "page.png", &font, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FontBuilderTest, CharacterMapCellsShareOneBaselineAndStayInside) {
  struct Case {
    int w, h;
  };
  for (const Case& c : {Case{24, 30}, Case{36, 44}, Case{12, 14}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    fontgen::FontRecipe recipe;
    recipe.kind = fontgen::FontKind::CharMap;
    recipe.pixelSize = 64.f;  // too big on purpose: the builder shrinks it to fit
    recipe.cellWidth = c.w;
    recipe.cellHeight = c.h;
    recipe.style = flat(rgba(1, 1, 1));
    recipe.style.outlineWidth = 1.5f;
    recipe.style.outlineColor = rgba(0, 0, 0);
    // Each cell is a string, here of one character, and its position in the list is its column in
    // the map.
    for (char d = '0'; d <= '9'; ++d) recipe.cells.emplace_back(1, d);
    sheetpack::Image map;
    std::string error;
    ASSERT_TRUE(fontgen::buildCharMap(recipe, styler, &map, &error)) << error;
    // All ten cells stand in a single row: 10 x 24 gives a map 240 wide and 30 high.
    ASSERT_EQ(map.width, 10 * c.w);
    ASSERT_EQ(map.height, c.h);
    std::vector<int> lowest;
    for (int cell = 0; cell < 10; ++cell) {
      // low ends as the lowest inked row of the cell and stays -1 if there is none. The alpha
      // limit of 64 keeps faint smoothed edges from counting as ink.
      int low = -1, inked = 0;
      for (int y = 0; y < c.h; ++y)
        for (int x = cell * c.w; x < (cell + 1) * c.w; ++x)
          if (map.alphaAt(x, y) > 64) {
            low = std::max(low, y);
            ++inked;
            // The first and last column of a cell must stay free, so that neighbours do not bleed
            // into each other. In a map of 24-wide cells, cell 1 spans columns 24 to 47 and may
            // have ink in 25 to 46.
            EXPECT_TRUE(x > cell * c.w && x < (cell + 1) * c.w - 1) << "cell " << cell << " touches its side";
          }
      ASSERT_GT(inked, 0) << "cell " << cell;
      // Pushed in digit order, so index 1 below is the digit '1', whose flat foot serves as the
      // reference.
      lowest.push_back(low);
    }
    // Round digits dip a texel under the baseline; flat ones sit on it.
    for (int low : lowest) EXPECT_NEAR(low, lowest[1], 1);
  }
}

TEST_F(FontBuilderTest, CharacterMapRefusesCellsNothingFits) {
  fontgen::FontRecipe recipe;
  recipe.kind = fontgen::FontKind::CharMap;
  recipe.cellWidth = 4;
  recipe.cellHeight = 4;
  recipe.style = flat(rgba(1, 1, 1));
  // An outline of 6 takes 12 texels across both sides, already more than the 4-texel cell, so
  // shrinking the digit cannot help.
  recipe.style.outlineWidth = 6.f;
  recipe.style.outlineColor = rgba(0, 0, 0);
  recipe.cells = {"8"};
  sheetpack::Image map;
  std::string error;
  EXPECT_FALSE(fontgen::buildCharMap(recipe, styler, &map, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
