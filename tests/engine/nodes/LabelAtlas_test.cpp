// Character-map labels read back from the frame buffer: each character shows
// its grid cell, counted from the map's first character, row by row.
#include "WidgetDrawing.h"

#include "engine/nodes/LabelAtlas.h"

namespace {

using namespace engine;
using testing_gl::pixelAt;
using widget_test::near;

const Color4B kCells[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                           {255, 255, 255, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}};
const Color4B kBlack(0, 0, 0, 255);

class LabelAtlasTest : public widget_test::WidgetDrawingTest {
 protected:
  void SetUp() override {
    WidgetDrawingTest::SetUp();
    // Three 16 x 16 cells per row, two rows: cell i has colour kCells[i].
    auto px = widget_test::makePixels(48, 32, [](int x, int y) { return kCells[(y / 16) * 3 + x / 16]; });
    widget_test::savePng(px, 48, 32, file("digits.png"));
  }
  /// The colour in the middle of the n-th character of a label at (100, 100).
  Color4B cellColour(int n) { return pixelAt(100 + 16 * n + 8, 108); }
};

TEST_F(LabelAtlasTest, CharactersShowTheirCellsFromTheFirstCharacter) {
  struct Case { const char* text; int startChar; std::vector<int> cells; };
  const Case cases[] = {
      {"350", '0', {3, 5, 0}},
      {"1024", '0', {1, 0, 2, 4}},
      {"DAF", 'A', {3, 0, 5}},
      {"19", '0', {1, -1}},  // '9' is past the map: an empty cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LabelAtlas* label = LabelAtlas::create(c.text, file("digits.png"), 16, 16, c.startChar);
    ASSERT_NE(label, nullptr);
    label->setPosition(Vec2(100, 100));
    Node* root = Node::create();
    root->addChild(label);
    drawFrame(root);
    for (size_t i = 0; i < c.cells.size(); ++i) {
      SCOPED_TRACE(i);
      const Color4B expected = c.cells[i] < 0 ? kBlack : kCells[c.cells[i]];
      EXPECT_TRUE(near(cellColour(static_cast<int>(i)), expected, 8));
    }
    EXPECT_TRUE(near(cellColour(static_cast<int>(c.cells.size())), kBlack, 8)) << "nothing past the text";
  }
}

TEST_F(LabelAtlasTest, SizeFollowsTheTextAndTheColourTints) {
  LabelAtlas* label = LabelAtlas::create("33", file("digits.png"), 16, 16, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(32, 16));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
  label->setString("33333");
  EXPECT_EQ(label->getContentSize(), Size(80, 16));
  label->setPosition(Vec2(100, 100));
  label->setColor(Color3B(0, 255, 0));
  Node* root = Node::create();
  root->addChild(label);
  drawFrame(root);
  keepShot("label_atlas");
  EXPECT_TRUE(near(cellColour(4), Color4B(0, 255, 0, 255), 8)) << "white cell tinted green";
}

TEST_F(LabelAtlasTest, AMissingMapDrawsNothingButKeepsItsSize) {
  LabelAtlas* label = LabelAtlas::create("12", file("missing.png"), 16, 16, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(32, 16));
  label->setPosition(Vec2(100, 100));
  Node* root = Node::create();
  root->addChild(label);
  drawFrame(root);
  EXPECT_TRUE(near(cellColour(0), kBlack, 8));
}

}  // namespace
