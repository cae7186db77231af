// Radial and bar progress fills read back from the frame buffer at 25 % and
// 75 %: which quarters (or which part of the bar) show the sprite.
#include "WidgetDrawing.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace {

using namespace engine;
using widget_test::near;
using testing_gl::pixelAt;

const Color4B kFill(255, 255, 255, 255);
const Color4B kEmpty(0, 0, 0, 255);

class ProgressTimerTest : public widget_test::WidgetDrawingTest {
 protected:
  /// A 200 x 200 white timer with its bottom-left corner at (100, 100).
  ProgressTimer* makeTimer(int w = 200, int h = 200) {
    auto px = widget_test::makePixels(w, h, [](int, int) { return kFill; });
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithRGBA(px.data(), w, h));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setAnchorPoint(Vec2(0, 0));
    timer->setPosition(Vec2(100, 100));
    _root = Node::create();
    _root->addChild(timer);
    return timer;
  }
  Node* _root = nullptr;
};

TEST_F(ProgressTimerTest, RadialSweepFillsQuartersClockwiseOrBack) {
  // Quarter centres: top-right, bottom-right, bottom-left, top-left.
  const int q[4][2] = {{250, 250}, {250, 150}, {150, 150}, {150, 250}};
  struct Case { float percent; bool reverse; bool filled[4]; };
  const Case cases[] = {
      {25.f, false, {true, false, false, false}},
      {75.f, false, {true, true, true, false}},
      {25.f, true, {false, false, false, true}},
      {75.f, true, {false, true, true, true}},
      {0.f, false, {false, false, false, false}},
      {100.f, false, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + (c.reverse ? " reverse" : ""));
    ProgressTimer* timer = makeTimer();
    timer->setType(ProgressTimerType::RADIAL);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percent);
    drawFrame(_root);
    if (c.percent == 75.f && !c.reverse) keepShot("progress_radial_75");
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(near(pixelAt(q[i][0], q[i][1]), c.filled[i] ? kFill : kEmpty, 8));
    }
  }
}

TEST_F(ProgressTimerTest, RadialEdgeFollowsTheSweepAngle) {
  // At 25 % the fill ends exactly at 3 o'clock: just above the midline is
  // filled, just below is not.
  ProgressTimer* timer = makeTimer();
  timer->setPercentage(25.f);
  drawFrame(_root);
  EXPECT_TRUE(near(pixelAt(280, 204), kFill, 8));
  EXPECT_TRUE(near(pixelAt(280, 196), kEmpty, 8));
  // And it starts at 12 o'clock: just right of the centre line is filled, left is not.
  EXPECT_TRUE(near(pixelAt(204, 280), kFill, 8));
  EXPECT_TRUE(near(pixelAt(196, 280), kEmpty, 8));
}

TEST_F(ProgressTimerTest, BarFillsFromItsMidpointAlongItsRate) {
  struct Case {
    float percent;
    Vec2 midpoint, rate;
    int filledX, filledY, emptyX, emptyY;
  };
  const Case cases[] = {
      {25.f, {0, 0}, {1, 0}, 140, 200, 160, 200},   // from the left: up to x = 150
      {75.f, {0, 0}, {1, 0}, 240, 200, 260, 200},   // up to x = 250
      {25.f, {1, 0}, {1, 0}, 260, 200, 240, 200},   // from the right: from x = 250
      {25.f, {0, 0}, {0, 1}, 200, 140, 200, 160},   // upwards: up to y = 150
      {75.f, {0, 0}, {0, 1}, 200, 240, 200, 260},
      {50.f, {0.5f, 0}, {1, 0}, 200, 200, 140, 200}, // from the centre out: 150..250
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + " mid " + std::to_string(c.midpoint.x));
    ProgressTimer* timer = makeTimer();
    timer->setType(ProgressTimerType::BAR);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percent);
    drawFrame(_root);
    EXPECT_TRUE(near(pixelAt(c.filledX, c.filledY), kFill, 8));
    EXPECT_TRUE(near(pixelAt(c.emptyX, c.emptyY), kEmpty, 8));
  }
}

TEST_F(ProgressTimerTest, TintOfTheTimerColoursTheFill) {
  ProgressTimer* timer = makeTimer();
  timer->setPercentage(100.f);
  timer->setColor(Color3B(255, 0, 0));
  drawFrame(_root);
  EXPECT_TRUE(near(pixelAt(200, 200), Color4B(255, 0, 0, 255), 8));
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f);
  timer->setPercentage(140.f);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f) << "percentages are clamped to 0..100";
}

}  // namespace
