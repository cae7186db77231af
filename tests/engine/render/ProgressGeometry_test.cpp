// The filled shapes of progress timers: the swept area and where it lies.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ProgressGeometry.h"

namespace {

using namespace engine;

// Checks the shapes behind progress timers as plain geometry in the unit square, with no GL
// context. The radial tests pass fans from radialProgressFan to two helpers: fanArea adds up the
// triangles around fan[0] by absolute cross product, so both winding directions count alike, and
// centroidOfRim averages the points after the first to show which side was swept. The bar test
// compares barProgressRect with an expected rectangle, field by field.
float fanArea(const std::vector<Vec2>& fan) {
  float twice = 0.f;
  // Writing the bound as i + 1 < size() avoids size_t underflow, so a fan with fewer than three
  // points has area 0.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    twice += std::fabs(a.cross(b));
  }
  return twice * 0.5f;
}

Vec2 centroidOfRim(const std::vector<Vec2>& fan) {
  Vec2 sum;
  for (size_t i = 1; i < fan.size(); ++i) sum += fan[i];
  // The fan needs at least one rim point besides its centre, or this divides by zero.
  return sum / static_cast<float>(fan.size() - 1);
}

// Each percentage is a multiple of 12.5, an eighth of a turn, where the share of the angle equals
// the share of the area: 12.5 percent is a triangle with two legs of 0.5, area 0.125. At other
// angles the two shares can differ.
TEST(ProgressGeometry, RadialSweepCoversItsShareAroundTheCentre) {
  struct Case { float percent; bool reverse; float area; };
  const Case cases[] = {{0.f, false, 0.f},    {12.5f, false, 0.125f}, {25.f, false, 0.25f},
                        {50.f, false, 0.5f},  {75.f, false, 0.75f},   {100.f, false, 1.f},
                        {25.f, true, 0.25f},  {75.f, true, 0.75f},    {150.f, false, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + (c.reverse ? " reverse" : ""));
    EXPECT_NEAR(fanArea(radialProgressFan(c.percent, {0.5f, 0.5f}, c.reverse)), c.area, 1e-4f);
  }
}

TEST(ProgressGeometry, QuarterSweepLiesInTheQuadrantItTurnedThrough) {
  // Clockwise from 12 o'clock, a quarter turn fills the top-right quadrant;
  // the reverse sweep fills the top-left one.
  Vec2 cw = centroidOfRim(radialProgressFan(25.f, {0.5f, 0.5f}, false));
  EXPECT_GT(cw.x, 0.5f);
  EXPECT_GT(cw.y, 0.5f);
  Vec2 ccw = centroidOfRim(radialProgressFan(25.f, {0.5f, 0.5f}, true));
  EXPECT_LT(ccw.x, 0.5f);
  EXPECT_GT(ccw.y, 0.5f);
}

TEST(ProgressGeometry, OffCentreMidpointSweepsTheWholeSquareAtTheEnd) {
  for (Vec2 m : {Vec2(0.f, 0.f), Vec2(1.f, 0.f), Vec2(0.2f, 0.7f), Vec2(1.f, 1.f)}) {
    SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
    EXPECT_NEAR(fanArea(radialProgressFan(100.f, m, false)), 1.f, 1e-4f);
    EXPECT_NEAR(fanArea(radialProgressFan(100.f, m, true)), 1.f, 1e-4f);
  }
}

// The moving axis has length percent / 100 and starts at mid * (1 - length): 25 percent from mid 1
// starts at 0.75.
TEST(ProgressGeometry, BarGrowsFromItsMidpointAlongTheChangingAxes) {
  struct Case { float percent; Vec2 mid, rate; Rect expected; };
  const Case cases[] = {
      {25.f, {0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f, 0.25f, 1.f}},      // from the left
      {75.f, {0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f, 0.75f, 1.f}},
      {25.f, {1.f, 0.f}, {1.f, 0.f}, {0.75f, 0.f, 0.25f, 1.f}},    // from the right
      {50.f, {0.5f, 0.f}, {1.f, 0.f}, {0.25f, 0.f, 0.5f, 1.f}},    // from the centre
      {25.f, {0.f, 0.f}, {0.f, 1.f}, {0.f, 0.f, 1.f, 0.25f}},      // upwards
      {50.f, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f, 0.5f, 0.5f}},      // both axes
      {0.f, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 1.f, 1.f}},         // no change rate: always full
      {120.f, {0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f, 1.f, 1.f}},       // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Rect r = barProgressRect(c.percent, c.mid, c.rate);
    EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-5f);
    EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-5f);
    EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-5f);
    EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-5f);
  }
}

}  // namespace
