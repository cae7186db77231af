// Easing curves, key sampling between keys, and pose transforms.
#include "engine/armature/Tween.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Tween, EasingCurvesMeetTheirEndsAndShapeTheMiddle) {
  struct Case { TweenEasing easing; float atHalf; };
  const float s = std::sqrt(0.5f);  // sin(45 degrees)
  // The sine values come from a quarter wave: at half progress the angle is 45 degrees, so
  // sine-out gives s and sine-in gives 1 - s. Hold stays at 0 here but, like the others, must
  // reach 1 at full progress.
  const Case cases[] = {
      {TweenEasing::Hold, 0.f},        {TweenEasing::Linear, 0.5f},
      {TweenEasing::SineIn, 1.f - s},  {TweenEasing::SineOut, s},
      {TweenEasing::SineInOut, 0.5f},  {TweenEasing::QuadIn, 0.25f},
      {TweenEasing::QuadOut, 0.75f},   {TweenEasing::QuadInOut, 0.5f},
      {TweenEasing::CubicIn, 0.125f},  {TweenEasing::CubicOut, 0.875f},
      {TweenEasing::CubicInOut, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.easing));
    EXPECT_FLOAT_EQ(applyEasing(c.easing, 0.f), 0.f);
    EXPECT_FLOAT_EQ(applyEasing(c.easing, 1.f), 1.f);
    EXPECT_NEAR(applyEasing(c.easing, 0.5f), c.atHalf, 1e-5f);
    EXPECT_FLOAT_EQ(applyEasing(c.easing, 2.f), 1.f) << "progress is clamped";
  }
  // Every in-out curve passes through 0.5 at the middle, just as linear does, so the quarter
  // points are needed to tell them apart: below the straight line first, above it later.
  EXPECT_LT(applyEasing(TweenEasing::QuadInOut, 0.25f), 0.25f);
  EXPECT_GT(applyEasing(TweenEasing::QuadInOut, 0.75f), 0.75f);
}

// Builds keys at frames 10 and 20. The first keeps the default pose apart from its display, so
// blends start from x 0, scale 1 and opacity 255. The easing is set on the first key because a
// key's easing governs the stretch that follows it.
MovementBoneData twoKeyTrack(TweenEasing easing) {
  MovementBoneData t;
  FrameData a;
  a.frame = 10;
  a.easing = easing;
  a.pose.display = 0;
  FrameData b;
  b.frame = 20;
  b.pose.x = 40.f;
  b.pose.rotation = 90.f;
  b.pose.scaleX = 3.f;
  b.pose.opacity = 55.f;
  b.pose.display = 1;
  t.frames = {a, b};
  return t;
}

TEST(Tween, SampleHoldsOutsideTheKeysAndBlendsBetween) {
  MovementBoneData t = twoKeyTrack(TweenEasing::Linear);
  // The override is an int so that it can hold either an easing's value or kTweenEasingAsDefined,
  // which leaves the choice to the key.
  struct Case { float frame; int easingOverride; float x; float rotation; float scaleX; float opacity; int display; };
  // Frame 15 is half-way between the keys. Linear gives x = 40 * 0.5 = 20 and opacity 255 - 200 *
  // 0.5 = 155. The quad-in override turns 0.5 into 0.25, hence x 10, scale 1 + 2 * 0.25 = 1.5 and
  // opacity 205. Hold stays on the first key's pose.
  const Case cases[] = {
      {0.f, kTweenEasingAsDefined, 0.f, 0.f, 1.f, 255.f, 0},     // before the first key
      {10.f, kTweenEasingAsDefined, 0.f, 0.f, 1.f, 255.f, 0},    // on the first key
      {15.f, kTweenEasingAsDefined, 20.f, 45.f, 2.f, 155.f, 0},  // half-way: display switches only on a key
      {20.f, kTweenEasingAsDefined, 40.f, 90.f, 3.f, 55.f, 1},
      {25.f, kTweenEasingAsDefined, 40.f, 90.f, 3.f, 55.f, 1},   // after the last key
      {15.f, static_cast<int>(TweenEasing::QuadIn), 10.f, 22.5f, 1.5f, 205.f, 0},
      {15.f, static_cast<int>(TweenEasing::Hold), 0.f, 0.f, 1.f, 255.f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " easing " << c.easingOverride);
    BonePose p = sampleTrack(t, c.frame, c.easingOverride);
    EXPECT_NEAR(p.x, c.x, 1e-4f);
    EXPECT_NEAR(p.rotation, c.rotation, 1e-4f);
    EXPECT_NEAR(p.scaleX, c.scaleX, 1e-5f);
    EXPECT_NEAR(p.opacity, c.opacity, 1e-3f);
    EXPECT_EQ(p.display, c.display);
  }
  // The key's own easing applies when no override is given.
  EXPECT_NEAR(sampleTrack(twoKeyTrack(TweenEasing::QuadOut), 15.f, kTweenEasingAsDefined).x, 30.f, 1e-4f);
}

TEST(Tween, ChangesAddOffsetsAndMultiplyScaleAndOpacity) {
  BonePose rest;
  rest.x = 5.f; rest.y = -2.f; rest.rotation = 30.f; rest.scaleX = 2.f; rest.scaleY = 0.5f;
  rest.opacity = 200.f; rest.display = 0;
  BonePose change;
  change.x = 1.f; change.y = 2.f; change.rotation = -45.f; change.scaleX = 1.5f; change.scaleY = 4.f;
  change.opacity = 127.5f; change.display = 2;
  // Position and rotation add up, so 30 - 45 gives -15. Scales multiply, and opacity multiplies as
  // a fraction of 255: 200 * 127.5 / 255 = 100. The display is taken from the change and replaces
  // the one at rest.
  BonePose r = applyChange(rest, change);
  EXPECT_FLOAT_EQ(r.x, 6.f);
  EXPECT_FLOAT_EQ(r.y, 0.f);
  EXPECT_FLOAT_EQ(r.rotation, -15.f);
  EXPECT_FLOAT_EQ(r.scaleX, 3.f);
  EXPECT_FLOAT_EQ(r.scaleY, 2.f);
  EXPECT_FLOAT_EQ(r.opacity, 100.f);
  EXPECT_EQ(r.display, 2);
}

TEST(Tween, TransformsTurnClockwiseAndScaleBeforeTurning) {
  struct Case { float rotation; float sx; float sy; Vec2 in; Vec2 out; };
  // The fourth case settles the order: (1, 0) is stretched to (2, 0) and then turned to (0, -2).
  // Turning first would give (0, -1), which an x scale leaves as it is.
  const Case cases[] = {
      {90.f, 1.f, 1.f, {0.f, 1.f}, {1.f, 0.f}},     // up turns to the right
      {90.f, 1.f, 1.f, {1.f, 0.f}, {0.f, -1.f}},
      {180.f, 1.f, 1.f, {2.f, 3.f}, {-2.f, -3.f}},
      {90.f, 2.f, 1.f, {1.f, 0.f}, {0.f, -2.f}},    // stretched along its own x, then turned
      {0.f, 2.f, 3.f, {1.f, 1.f}, {2.f, 3.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    // The offset (10, 20) is applied after scaling and turning, so it is simply added to each
    // expected point.
    Vec2 p = makeTransform(10.f, 20.f, c.rotation, c.sx, c.sy).apply(c.in);
    EXPECT_NEAR(p.x, c.out.x + 10.f, 1e-4f);
    EXPECT_NEAR(p.y, c.out.y + 20.f, 1e-4f);
  }
  DisplayData d;
  // The anchor is a fraction of the image size and lands on the display's position. The left edge
  // is therefore 3 - 0.5 * 10 = -2 and the right edge 8, while a y anchor of 0 leaves the bottom
  // at 0.
  d.x = 3.f; d.anchorX = 0.5f; d.anchorY = 0.f;
  Rect r = displayTransform(d, Size(10.f, 30.f)).applyToRect(Rect(0.f, 0.f, 10.f, 30.f));
  EXPECT_FLOAT_EQ(r.getMinX(), -2.f);
  EXPECT_FLOAT_EQ(r.getMaxX(), 8.f);
  EXPECT_FLOAT_EQ(r.getMinY(), 0.f);
  EXPECT_FLOAT_EQ(r.getMaxY(), 30.f);
}

}  // namespace
}  // namespace engine
