// Character-map labels read back from the frame buffer: each character shows
// its grid cell, counted from the map's first character, row by row.
#include "WidgetDrawing.h"

#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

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

// A sheet that holds the map whole (at 40, 20, grey around it) serves the label
// in place of the map's file, so it joins the batch of the sheet's sprites; a
// trimmed frame of that name would move the cells, so the file serves then.
TEST_F(LabelAtlasTest, AMapHeldWholeInASheetDrawsFromTheSheet) {
  const Color4B grey(128, 128, 128, 255);
  auto sheetPx = widget_test::makePixels(128, 64, [&](int x, int y) {
    const bool inMap = x >= 40 && x < 88 && y >= 20 && y < 52;
    return inMap ? kCells[((y - 20) / 16) * 3 + (x - 40) / 16] : grey;
  });
  widget_test::savePng(sheetPx, 128, 64, file("sheet.png"));
  Texture2D* sheet = TextureCache::getInstance()->addImage(file("sheet.png"));
  ASSERT_NE(sheet, nullptr);
  struct Case { const char* what; Size original; bool fromSheet; };
  const Case cases[] = {{"whole", Size(48, 32), true}, {"trimmed", Size(50, 34), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(40, 20, 48, 32), false, Vec2(), c.original),
                           file("digits.png"));
    LabelAtlas* label = LabelAtlas::create("350", file("digits.png"), 16, 16, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture() == sheet, c.fromSheet);
    label->setPosition(Vec2(100, 100));
    Sprite* beside = Sprite::createWithTexture(sheet);
    beside->setPosition(Vec2(400, 300));
    Node* root = Node::create();
    root->addChild(label);
    root->addChild(beside);
    drawFrame(root);
    const int cells[] = {3, 5, 0};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(cellColour(i), kCells[cells[i]], 8)) << i;
    EXPECT_EQ(_renderer.getLastFrameDrawCalls(), c.fromSheet ? 1 : 2);
    frames->removeSpriteFrameByName(file("digits.png"));
  }
}

}  // namespace
