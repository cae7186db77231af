// Nine-slice stretching read back from the frame buffer: corners keep their
// size, edges and centre stretch, zero insets cut in thirds.
#include "WidgetDrawing.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace {

using namespace engine;
using widget_test::near;
using testing_gl::pixelAt;
using widget_test::makePixels;

// Each corner has its own colour, so a mirrored, turned or swapped slice shows up as a wrong
// colour and not only as a wrong size.
const Color4B kBL(0, 0, 255, 255), kBR(255, 255, 0, 255), kTL(255, 0, 0, 255), kTR(0, 255, 0, 255);
const Color4B kEdge(128, 128, 128, 255), kCentre(255, 255, 255, 255);

/// 30 x 30 picture: 10-texel corners in four colours, grey edges, white centre.
Texture2D* ninePatchTexture(int cell = 10) {
  const int n = cell * 3;
  auto px = makePixels(n, n, [&](int x, int y) {
    // Integer division maps a texel to its cell, 0 to 2 on each axis: with cells of 10, x = 9 is
    // still column 0 and x = 10 is column 1.
    const int cx = x / cell, cy = y / cell;  // cy 0 is the top row
    if (cx == 0 && cy == 0) return kTL;
    if (cx == 2 && cy == 0) return kTR;
    if (cx == 0 && cy == 2) return kBL;
    if (cx == 2 && cy == 2) return kBR;
    if (cx == 1 && cy == 1) return kCentre;
    return kEdge;
  });
  Texture2D* t = Texture2D::createWithRGBA(px.data(), n, n);
  // Nearest texels: linear filtering would blend neighbouring slices at their
  // seams, and the probes check where the seams are.
  if (t) t->setAliasTexParameters();
  // A failed creation is passed on as null, for the caller to check.
  return t;
}

class Scale9SpriteTest : public widget_test::WidgetDrawingTest {};

TEST_F(Scale9SpriteTest, StretchKeepsCornersAtTheirSize) {
  Texture2D* texture = ninePatchTexture();
  ASSERT_NE(texture, nullptr);
  // Insets: the centre cell is (10, 10, 10, 10) in picture coordinates.
  Scale9Sprite* panel =
      Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)),
                                          Rect(10, 10, 10, 10));
  ASSERT_NE(panel, nullptr);
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setPosition(Vec2(100, 100));
  // The panel now covers x 100 to 400 and y 100 to 220. With corners kept at 10, the seams lie at
  // x = 110 and 390 and at y = 110 and 210.
  panel->setContentSize(Size(300, 120));
  Node* root = Node::create();
  root->addChild(panel);
  drawFrame(root);
  keepShot("scale9_stretch");

  struct Probe { int x, y; Color4B expected; const char* what; };
  // The probes sit a few pixels either side of those seams. Were the corners stretched with the
  // picture, the left one would be 300 / 3 = 100 wide and (113, 105) would be blue, not grey.
  const Probe probes[] = {
      {105, 105, kBL, "bottom-left corner"},
      {108, 108, kBL, "bottom-left corner, near its inner edge"},
      {113, 105, kEdge, "bottom edge just past the unscaled corner"},
      {105, 113, kEdge, "left edge just above the unscaled corner"},
      {395, 105, kBR, "bottom-right corner"},
      {386, 105, kEdge, "bottom edge just before the right corner"},
      {105, 215, kTL, "top-left corner"},
      {395, 215, kTR, "top-right corner"},
      {250, 160, kCentre, "stretched centre"},
      {250, 105, kEdge, "stretched bottom edge"},
      {250, 215, kEdge, "stretched top edge"},
      {98, 160, Color4B(0, 0, 0, 255), "outside on the left"},
      {250, 222, Color4B(0, 0, 0, 255), "outside above"},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    Color4B got = pixelAt(p.x, p.y);
    // The casts print the channels as numbers; byte-sized values would be streamed as characters.
    EXPECT_TRUE(near(got, p.expected, 8)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST_F(Scale9SpriteTest, ZeroInsetsCutTheImageInThirds) {
  Texture2D* texture = ninePatchTexture(20);  // 60 x 60, cells of 20
  ASSERT_NE(texture, nullptr);
  // No insets are passed, so the slices must come from the picture itself: 60 / 3 = 20 texels for
  // each row and column.
  Scale9Sprite* panel =
      Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 60, 60)));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(60, 60)) << "starts at its picture's size";
  EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // With the default centre anchor the position would mean the panel's middle; this makes it the
  // bottom-left corner the probes are measured from.
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setPosition(Vec2(200, 200));
  panel->setContentSize(Size(200, 100));
  Node* root = Node::create();
  root->addChild(panel);
  drawFrame(root);

  struct Probe { int x, y; Color4B expected; };
  // The panel covers x 200 to 400 and y 200 to 300, with seams at x = 220 and 380 and at y = 220
  // and 280. The pairs 218 / 222 and 382 / 378 straddle the vertical seams.
  const Probe probes[] = {
      {218, 218, kBL}, {222, 210, kEdge}, {382, 218, kBR}, {378, 210, kEdge},
      {210, 282, kTL}, {390, 282, kTR}, {300, 250, kCentre},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_TRUE(near(pixelAt(p.x, p.y), p.expected, 8));
  }
}

TEST_F(Scale9SpriteTest, ARotatedSheetFrameSlicesLikeAnUprightOne) {
  // The same 30 x 30 picture stored a quarter turn clockwise in a 40 x 40
  // sheet at (5, 7): texel (tx, ty) holds picture texel (column ty - 7, row 29 - (tx - 5)).
  auto picture = [](int x, int y) {  // y from the top of the picture
    const int cx = x / 10, cy = y / 10;
    if (cx == 0 && cy == 0) return kTL;
    if (cx == 2 && cy == 0) return kTR;
    if (cx == 0 && cy == 2) return kBL;
    if (cx == 2 && cy == 2) return kBR;
    if (cx == 1 && cy == 1) return kCentre;
    return kEdge;
  };
  auto px = makePixels(40, 40, [&](int tx, int ty) {
    // Undoes the turn. Texel (5, 7) gives column 0, row 29, the picture's bottom-left; texel (34,
    // 7) gives column 0, row 0, its top-left, now at the top right of the stored block.
    const int col = ty - 7, row = 29 - (tx - 5);
    // Magenta surrounds the picture, a colour no probe expects, so a slice that reads outside the
    // frame's rectangle is noticed.
    if (col < 0 || col >= 30 || row < 0 || row >= 30) return Color4B(255, 0, 255, 255);
    return picture(col, row);
  });
  Texture2D* sheet = Texture2D::createWithRGBA(px.data(), 40, 40);
  ASSERT_NE(sheet, nullptr);
  sheet->setAliasTexParameters();
  // `true` marks the frame as stored turned. The zero offset and an original size equal to the
  // rectangle mean that nothing was trimmed from the picture.
  SpriteFrame* frame = SpriteFrame::createWithTexture(sheet, Rect(5, 7, 30, 30), true, Vec2(), Size(30, 30));
  Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
  ASSERT_NE(panel, nullptr);
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setPosition(Vec2(100, 100));
  panel->setContentSize(Size(300, 120));
  Node* root = Node::create();
  root->addChild(panel);
  drawFrame(root);
  struct Probe { int x, y; Color4B expected; };
  // Same placement and size as the upright test, so the same seams apply. The four corner colours
  // reveal a wrong turn or mirroring; the grey edges alone could not, since they look alike.
  const Probe probes[] = {{105, 105, kBL}, {113, 105, kEdge}, {395, 105, kBR}, {105, 215, kTL},
                          {395, 215, kTR}, {250, 160, kCentre}, {105, 160, kEdge}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_TRUE(near(pixelAt(p.x, p.y), p.expected, 8));
  }
}

TEST_F(Scale9SpriteTest, ASizeSmallerThanTheCornersShrinksThemEvenly) {
  Texture2D* texture = ninePatchTexture();
  Scale9Sprite* panel =
      Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)),
                                          Rect(10, 10, 10, 10));
  ASSERT_NE(panel, nullptr);
  // Asks for the slice widths directly, without drawing. The two corners want 10 + 10 = 20 but
  // only 10 is available, so both are halved to 5 and nothing is left for the middle.
  Scale9Sprite::Slices cols = panel->columns(10.f);
  EXPECT_FLOAT_EQ(cols.target[0], 5.f);
  EXPECT_FLOAT_EQ(cols.target[1], 0.f);
  EXPECT_FLOAT_EQ(cols.target[2], 5.f);
  // The ordinary case for comparison: 100 leaves room for both corners, and the middle takes the
  // remaining 100 - 20 = 80.
  Scale9Sprite::Slices rows = panel->rows(100.f);
  EXPECT_FLOAT_EQ(rows.target[0], 10.f);
  EXPECT_FLOAT_EQ(rows.target[1], 80.f);
  EXPECT_FLOAT_EQ(rows.target[2], 10.f);
}

}  // namespace
