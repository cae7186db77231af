// The progress bar: value range rules, the percentage it shows, radial and
// bar fills on screen, and that it never takes a touch.
#include "gex/ProgressBar.h"

#include <gtest/gtest.h>

#include <functional>

#include "GexGLContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ProgressTimer.h"

namespace {

using gex::ProgressBar;

// Members are destroyed in reverse order, so the pool goes before the GL context does, and
// whatever the pool releases last can still reach that context. The bar itself is held by a plain
// pointer that owns nothing.
class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so the tests can use the bar without
    // checking it for null.
    ASSERT_TRUE(gl.ok());
    bar = ProgressBar::createInst(gex_test::solidFrame(engine::Color4B(255, 255, 255, 255), 200, 40));
    ASSERT_NE(bar, nullptr);
  }
  gex_test::GexGLContext gl;
  engine::AutoreleasePool pool;
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, StartsEmptyCentredAndTakesNoTouches) {
  EXPECT_EQ(bar->getContentSize(), engine::Size(200, 40));
  ASSERT_NE(bar->getProgress(), nullptr);
  // Half of the 200 x 40 picture: the fill sits at the bar's middle.
  EXPECT_EQ(bar->getProgress()->getPosition(), engine::Vec2(100, 20));
  EXPECT_EQ(bar->getProgress()->getParent(), bar);
  EXPECT_EQ(bar->getProgress()->getType(), engine::ProgressTimerType::RADIAL);
  EXPECT_FALSE(bar->getIsRadial()) << "the flag stays off although the fill starts radial";
  EXPECT_FLOAT_EQ(bar->getProgress()->getPercentage(), 0.f);
  EXPECT_FALSE(bar->_isTouchAble);
  EXPECT_FALSE(bar->_isMoveAble);
  // Without a picture the factory returns null instead of an empty bar.
  EXPECT_EQ(ProgressBar::createInst(nullptr), nullptr);
}

// One change applied to a fresh bar (value 0, range 0 to 1), then the state it must leave. The
// percentage is (value - minimum) / (maximum - minimum) x 100, held within 0 to 100 even where the
// value itself is not.
struct ValueCase {
  const char* what;
  std::function<void(ProgressBar*)> apply;
  float value, minimum, maximum, percentage;
};

TEST_F(ProgressBarTest, ValuesRangesAndPercentages) {
  // When one limit crosses the other, the other moves to keep a range of 1: a maximum of -2 puts
  // the minimum at -3, and a minimum of 4 puts the maximum at 5. The value is left alone, so it
  // may end up outside the new range.
  const ValueCase cases[] = {
      {"half", [](ProgressBar* b) { b->setValue(0.5f, true); }, 0.5f, 0.f, 1.f, 50.f},
      {"clamped to the maximum", [](ProgressBar* b) { b->setValue(3.f, true); }, 1.f, 0.f, 1.f, 100.f},
      {"unclamped beyond: shown full", [](ProgressBar* b) { b->setValue(3.f, false); }, 3.f, 0.f, 1.f, 100.f},
      {"unclamped below: shown empty", [](ProgressBar* b) { b->setValue(-2.f, false); }, -2.f, 0.f, 1.f, 0.f},
      {"a maximum below the minimum moves the minimum",
       [](ProgressBar* b) { b->setMaximumValue(-2.f); }, 0.f, -3.f, -2.f, 100.f},
      {"a minimum above the maximum moves the maximum",
       [](ProgressBar* b) {
         b->setValue(0.5f, true);
         b->setMinimumValue(4.f);
       },
       0.5f, 4.f, 5.f, 0.f},
      {"a wider range re-shows the value",
       [](ProgressBar* b) {
         b->setValue(1.f, true);
         b->setMaximumValue(4.f);
       },
       1.f, 0.f, 4.f, 25.f},
      {"exp bar of a level",
       [](ProgressBar* b) {
         b->setMaximumValue(2000.f);
         b->setMinimumValue(1000.f);
         b->setValue(1250.f, true);
       },
       1250.f, 1000.f, 2000.f, 25.f},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new bar for each row keeps one row's range out of the next.
    ProgressBar* b = ProgressBar::createInst(gex_test::solidFrame(engine::Color4B(255, 255, 255, 255), 8, 8));
    c.apply(b);
    EXPECT_FLOAT_EQ(b->getValue(), c.value);
    EXPECT_FLOAT_EQ(b->getMinimumValue(), c.minimum);
    EXPECT_FLOAT_EQ(b->getMaximumValue(), c.maximum);
    EXPECT_FLOAT_EQ(b->getProgress()->getPercentage(), c.percentage);
  }
}

// A horizontal bar at 25 % fills the left quarter only.
TEST_F(ProgressBarTest, BarFillsFromTheLeft) {
  engine::RefPtr<engine::Node> root(engine::Node::create());
  bar->setPosition(100, 100);  // picture spans x 100..300, y 100..140
  root->addChild(bar);
  // Set before the switch to a bar fill, so the check below can show that the switch keeps the
  // percentage.
  bar->setValue(0.25f, true);
  bar->setIsRadial(false);
  EXPECT_TRUE(bar->getIsRadial() == false);
  EXPECT_EQ(bar->getProgress()->getType(), engine::ProgressTimerType::BAR);
  EXPECT_FLOAT_EQ(bar->getProgress()->getPercentage(), 25.f) << "the percentage survives the switch";
  // The pixel checks read what was last drawn, so each change of fill needs its own frame. A
  // quarter of 200 is 50, so the fill covers x 100..150: 120 lies inside it and 180 outside.
  gl.drawFrame(root.get());
  EXPECT_TRUE(gex_test::pixelAt(120, 120).r > 200) << "inside the first quarter";
  EXPECT_TRUE(gex_test::pixelAt(180, 120).r < 50) << "beyond the first quarter";

  bar->setIsRadial(true);
  EXPECT_TRUE(bar->getIsRadial());
  EXPECT_EQ(bar->getProgress()->getType(), engine::ProgressTimerType::RADIAL);
  gl.drawFrame(root.get());
  // A quarter sweep clockwise from straight up covers the upper right.
  EXPECT_TRUE(gex_test::pixelAt(260, 135).r > 200);
  // The bar's middle is (200, 120), so this probe mirrors the one above it to the left, where a
  // quarter sweep has not arrived.
  EXPECT_TRUE(gex_test::pixelAt(140, 135).r < 50);
}

}  // namespace
