// System-font labels read back from the frame buffer: the text's lit pixels
// sit where its box and alignment put them, in the label's colour.
#include "WidgetDrawing.h"

#include "engine/nodes/LabelTTF.h"

namespace {

using namespace engine;
using testing_gl::pixelAt;
using widget_test::near;

/// First and last lit column of row y between x0 and x1 (-1 when dark).
std::pair<int, int> litSpan(int y, int x0, int x1) {
  // Gaps between glyphs are not reported: `first` is set once while `last` moves on with each lit
  // pixel, so the result spans the whole run of text.
  int first = -1, last = -1;
  for (int x = x0; x <= x1; ++x) {
    Color4B c = pixelAt(x, y);
    // The sum can reach 765, so this asks for fairly bright pixels; pure red adds up to 255 and
    // counts as dark, so the helper suits light text.
    if (c.r + c.g + c.b > 300) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

class LabelTTFTest : public widget_test::WidgetDrawingTest {
 protected:
  // With the anchor at (0, 0), `at` is the bottom-left corner of the label's box, and probes can
  // be worked out as `at` plus an offset.
  void show(LabelTTF* label, const Vec2& at) {
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(at);
    Node* root = Node::create();
    root->addChild(label);
    drawFrame(root);
  }
};

TEST_F(LabelTTFTest, NamesThatAreNoResourceFontAreLeftToThePlatform) {
  // The platform's own face draws them (the desktop's is DejaVu Sans).
  for (const char* name : {"", "Arial", "Helvetica-Bold", "missing/font.ttf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LabelTTF::resolveFontFile(name), "");
  }
}

TEST_F(LabelTTFTest, TextSitsInItsBoxByAlignment) {
  // A full block (U+2588) is a solid glyph: its lit span shows where the text went.
  struct Case { TextHAlignment align; int expectedCentre; };
  // -1 marks the left-aligned case, checked by its first lit column; 250 is the middle of the box,
  // 100 + 300 / 2.
  const Case cases[] = {{TextHAlignment::LEFT, -1}, {TextHAlignment::CENTER, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    LabelTTF* label = LabelTTF::create("\xE2\x96\x88", "", 40.f, Size(300, 60), c.align);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(300, 60));
    ASSERT_NE(label->getTexture(), nullptr);
    show(label, Vec2(100, 100));
    if (c.align == TextHAlignment::CENTER) keepShot("label_ttf_centre");
    // The box covers x 100 to 400 and y 100 to 160, so row 140 crosses it and the scan reaches 10
    // pixels past either side.
    auto span = litSpan(140, 90, 410);
    ASSERT_GE(span.first, 0) << "the glyph is drawn";
    EXPECT_GT(span.second - span.first, 10) << "a block glyph is wide";
    if (c.expectedCentre < 0) {
      EXPECT_NEAR(span.first, 100, 4) << "left aligned starts at the box's left edge";
    } else {
      EXPECT_NEAR((span.first + span.second) / 2, c.expectedCentre, 3);
    }
  }
}

TEST_F(LabelTTFTest, WithoutABoxTheLabelFitsItsTextAndWrapsAtABoxWidth) {
  LabelTTF* oneLine = LabelTTF::create("Deep Sea", "", 24.f);
  ASSERT_NE(oneLine, nullptr);
  const Size line = oneLine->getContentSize();
  EXPECT_GT(line.width, 40.f);
  EXPECT_GT(line.height, 20.f);

  LabelTTF* twoLines = LabelTTF::create("Deep\nSea", "", 24.f);
  EXPECT_FLOAT_EQ(twoLines->getContentSize().height, 2.f * line.height);

  // Two units of slack hold one "Deep Sea" but no third word, so the text must break into two
  // lines; height 0 leaves the height to the text.
  LabelTTF* wrapped = LabelTTF::create("Deep Sea Deep Sea", "", 24.f, Size(line.width + 2.f, 0));
  EXPECT_FLOAT_EQ(wrapped->getContentSize().width, line.width + 2.f);
  EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 2.f * line.height);

  show(wrapped, Vec2(100, 300));
  keepShot("label_ttf_wrapped");
  // The label's bottom is at y = 300, so half a line height above it runs through the lower line.
  EXPECT_GE(litSpan(300 + static_cast<int>(line.height / 2), 90, 400).first, 0) << "the lower line is drawn";

  oneLine->setString("");
  EXPECT_EQ(oneLine->getTexture(), nullptr);

  // A box from a damaged layout is cut to the largest picture a label may have.
  LabelTTF* huge = LabelTTF::create("Deep Sea", "", 24.f, Size(4.0e8f, 1.0e9f));
  ASSERT_NE(huge, nullptr);
  EXPECT_FLOAT_EQ(huge->getContentSize().width, 4096.f);
  EXPECT_FLOAT_EQ(huge->getContentSize().height, 4096.f);
}

TEST_F(LabelTTFTest, ColourTintsTheGlyphs) {
  LabelTTF* label = LabelTTF::create("\xE2\x96\x88", "", 40.f);
  ASSERT_NE(label, nullptr);
  label->setColor(Color3B(255, 0, 0));
  show(label, Vec2(100, 100));
  const Size s = label->getContentSize();
  // The block glyph is solid, so the middle of the label's box is a fair place to read its colour.
  const Color4B mid = pixelAt(100 + static_cast<int>(s.width / 2), 100 + static_cast<int>(s.height / 2));
  EXPECT_TRUE(near(mid, Color4B(255, 0, 0, 255), 12)) << int(mid.r) << "," << int(mid.g) << "," << int(mid.b);
}

}  // namespace
