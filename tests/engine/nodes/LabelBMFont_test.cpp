// Bitmap-font labels read back from the frame buffer: glyphs from the page
// image land on their lines, wrap at the line width and align.
#include "WidgetDrawing.h"

#include <fstream>

#include "engine/nodes/LabelBMFont.h"
#include "engine/render/BMFontConfiguration.h"

namespace {

using namespace engine;
using testing_gl::pixelAt;
using widget_test::near;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

class LabelBMFontTest : public widget_test::WidgetDrawingTest {
 protected:
  void SetUp() override {
    WidgetDrawingTest::SetUp();
    // Page: 'A' is a red 16 x 16 square, 'B' a green one; both advance 16.
    auto px = widget_test::makePixels(32, 16, [](int x, int) { return x < 16 ? kRed : kGreen; });
    widget_test::savePng(px, 32, 16, file("blocks.png"));
    std::ofstream(file("blocks.fnt"))
        << "info face=\"Blocks\" size=16\n"
           "common lineHeight=16 base=16 scaleW=32 scaleH=16 pages=1\n"
           "page id=0 file=\"blocks.png\"\n"
           "chars count=3\n"
           "char id=65 x=0 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0\n"
           "char id=66 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=16 page=0\n";
  }
  void TearDown() override {
    BMFontConfiguration::purgeCachedFonts();
    WidgetDrawingTest::TearDown();
  }
  /// Draws `label` with its bottom-left corner at (100, 100).
  void show(LabelBMFont* label) {
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    Node* root = Node::create();
    root->addChild(label);
    drawFrame(root);
  }
  /// Colour in the middle of character cell (column, line) counted from the top line.
  Color4B cell(int column, int line, int lines) {
    return pixelAt(100 + 16 * column + 8, 100 + 16 * (lines - 1 - line) + 8);
  }
};

TEST_F(LabelBMFontTest, GlyphsLandOnTheirLines) {
  LabelBMFont* label = LabelBMFont::create("AB\nBA", file("blocks.fnt"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(32, 32));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  show(label);
  keepShot("label_bmfont");
  EXPECT_TRUE(near(cell(0, 0, 2), kRed, 8));
  EXPECT_TRUE(near(cell(1, 0, 2), kGreen, 8));
  EXPECT_TRUE(near(cell(0, 1, 2), kGreen, 8));
  EXPECT_TRUE(near(cell(1, 1, 2), kRed, 8));
  EXPECT_TRUE(near(cell(2, 0, 2), kBlack, 8));
}

TEST_F(LabelBMFontTest, WrapsAtTheLineWidthAndAligns) {
  struct Case {
    const char* text;
    float width;
    bool withoutSpace;
    TextHAlignment align;
    int lines;
    // Expected colours of the bottom line's first three cells (black = empty).
    Color4B bottom[3];
  };
  const Case cases[] = {
      {"ABBA", 32.f, true, TextHAlignment::LEFT, 2, {kGreen, kRed, kBlack}},
      {"AB A", 32.f, false, TextHAlignment::LEFT, 2, {kRed, kBlack, kBlack}},
      {"ABBA", 32.f, false, TextHAlignment::LEFT, 1, {kRed, kGreen, kGreen}},  // no space: no wrap
      {"A BAB", 48.f, true, TextHAlignment::LEFT, 2, {kGreen, kRed, kGreen}},  // the word goes down whole
      {"AAAA\nB", 0.f, false, TextHAlignment::RIGHT, 2, {kBlack, kBlack, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LabelBMFont* label = LabelBMFont::create(c.text, file("blocks.fnt"), c.width, c.align);
    ASSERT_NE(label, nullptr);
    label->setLineBreakWithoutSpace(c.withoutSpace);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 16.f * static_cast<float>(c.lines));
    show(label);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(near(cell(i, c.lines - 1, c.lines), c.bottom[i], 8));
    }
  }
  // The right-aligned "B" under "AAAA" sits in the fourth column.
  LabelBMFont* right = LabelBMFont::create("AAAA\nB", file("blocks.fnt"), 0.f, TextHAlignment::RIGHT);
  show(right);
  EXPECT_TRUE(near(cell(3, 1, 2), kGreen, 8));
}

TEST_F(LabelBMFontTest, AMissingFontGivesAnEmptyLabel) {
  LabelBMFont* label = LabelBMFont::create("AB", file("missing.fnt"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  label->setString("ABAB");
  show(label);
  EXPECT_TRUE(near(cell(0, 0, 1), kBlack, 8));
}

}  // namespace
