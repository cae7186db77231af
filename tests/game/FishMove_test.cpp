// The movement a fish builds at birth: where it enters and which way it is
// mirrored, its formation offset, the single-file wait, the entry and exit
// corrections, leg durations from the control polygon, and easing.
#include <gtest/gtest.h>

#include <cmath>

#include "SeaTestEnv.h"
#include "engine/actions/ActionMove.h"
#include "engine/scene/Node.h"
#include "game/Fish.h"
#include "game/StepAction.h"

namespace {

using engine::Vec2;
using sea_test::kFishW;
using sea_test::kTestFish;
using sea_test::segment;

constexpr float kSpeed = 0.01f;  // seconds per point

// Length of the control polygon, the sum of its three sides. It is never shorter than the curve
// itself, and a leg lasts this length times the seconds per point, so a strongly bent leg is swum
// more slowly than a straight one.
float polygon(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto len = [](Vec2 p, Vec2 q) { return std::hypot(q.x - p.x, q.y - p.y); };
  return len(a, b) + len(b, c) + len(c, d);
}

class FishMoveTest : public sea_test::SeaTest {
 protected:
  /// A fish of the test kind born on `path` (added to the sea) and swimming.
  Fish* swim(const std::string& path, int type = 0, int index = 0, float time = 0.f) {
    return bornFish(sea_test::moveInfo(kTestFish, kSpeed, path, type, index, time));
  }
};

// The tolerance holds for each axis by itself, in points.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Both ends lie outside the screen, so neither correction applies and the curve is followed as
// given. The polygon is about 1334 points long, which makes 13.3 s.
TEST_F(FishMoveTest, OneSegmentFollowsTheCurveForTheControlPolygonsTime) {
  const Vec2 p(1100, 300), c1(700, 200), c2(300, 400), e(-150, 250);
  sea_test::addPath("t_one", {segment(p, c1, c2, e)});
  Fish* fish = swim("t_one");
  const float duration = polygon(p, c1, c2, e) * kSpeed;
  EXPECT_FALSE(fish->isFlippedX());
  // The picture faces left; a base angle of 90 makes the rotation 0 for a fish swimming left.
  EXPECT_EQ(fish->getBaseAngle(), 90.f);
  expectNear(fish->getPosition(), p);
  EXPECT_EQ(fish->getLocalZOrder(), 1);

  float done = 0.f;
  for (float part : {0.25f, 0.5f, 0.75f}) {
    // run() advances from the current moment, so only the difference to the part already swum is
    // passed.
    run(part * duration - done, 0.01f);
    done = part * duration;
    SCOPED_TRACE(part);
    // A single segment has no easing: a quarter of the time is a quarter of the curve's parameter.
    expectNear(fish->getPosition(), engine::bezierPoint(p, c1, c2, e, part), 0.2f);
    EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
  }
  // At the end of the path the fish goes back to the pool.
  run(duration - done + 0.02f, 0.01f);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
  EXPECT_FALSE(fish->isVisible());
}

// The first leg runs on the square of its time and starts slowly, the second on the cube root and
// slows towards its end. The sample times are chosen to give simple parameters, 0.25 and 0.5.
TEST_F(FishMoveTest, TwoSegmentsEaseInThenOut) {
  const Vec2 p(1100, 100), a1(800, 100), a2(600, 300), mid(480, 300);
  const Vec2 b1(300, 300), b2(100, 500), e(-200, 500);
  sea_test::addPath("t_two", {segment(p, a1, a2, mid, 1, 2), segment(mid, b1, b2, e, 2, 3)});
  Fish* fish = swim("t_two");
  const float first = polygon(p, a1, a2, mid) * kSpeed;
  const float second = polygon(mid, b1, b2, e) * kSpeed;

  run(0.5f * first, 0.01f);
  expectNear(fish->getPosition(), engine::bezierPoint(p, a1, a2, mid, 0.25f), 0.2f);  // 0.5^2
  // Finishes the first leg and goes an eighth into the second in one run, so the change of legs is
  // covered as well.
  run(0.5f * first + 0.125f * second, 0.01f);
  expectNear(fish->getPosition(), engine::bezierPoint(mid, b1, b2, e, 0.5f), 0.3f);  // 0.125^(1/3)
  run(0.875f * second + 0.02f, 0.01f);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
}

TEST_F(FishMoveTest, AFishStartingOnTheScreenStartsOneBodyLengthBack) {
  // Swimming straight left from inside the screen: one body length to the right.
  const Vec2 p(900, 270), c1(600, 270), c2(300, 270), e(-200, 270);
  sea_test::addPath("t_inside", {segment(p, c1, c2, e)});
  Fish* fish = swim("t_inside");
  const Vec2 entry(900 + kFishW, 270);
  expectNear(fish->getPosition(), entry);
  EXPECT_NEAR(fish->getRotation(), 0.f, 1e-3f);
  // The leg is timed from the corrected start.
  const float duration = polygon(entry, c1, c2, e) * kSpeed;
  // From the corrected start at 1000 the polygon measures 400 + 300 + 500 = 1200 points or 12 s.
  // Timed from the original start it would be 11 s, and the fish would already be idle here.
  run(duration - 0.05f, 0.01f);
  EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
  run(0.1f, 0.01f);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
}

// The path stops at x = 100, inside the screen, where the fish would vanish in plain view. It
// swims on straight to the left, at the same seconds per point and without easing: 550 points
// after half of the extra 11 s.
TEST_F(FishMoveTest, APathEndingOnTheScreenGoesOn1100PointsInItsDirection) {
  const Vec2 p(1200, 270), c1(900, 270), c2(500, 270), e(100, 270);
  sea_test::addPath("t_short", {segment(p, c1, c2, e)});
  Fish* fish = swim("t_short");
  const float curve = polygon(p, c1, c2, e) * kSpeed;
  run(curve, 0.01f);
  expectNear(fish->getPosition(), e, 0.3f);
  run(0.5f * 1100 * kSpeed, 0.01f);
  expectNear(fish->getPosition(), Vec2(100 - 550, 270), 0.5f);
  run(0.5f * 1100 * kSpeed, 0.01f);
  expectNear(fish->getPosition(), Vec2(100 - 1100, 270), 0.5f);
  run(0.05f, 0.01f);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
}

// The only segment is first and last at once, so its start moves back and its end is extended.
TEST_F(FishMoveTest, AOneSegmentPathGetsBothCorrections) {
  const Vec2 p(700, 270), c1(600, 270), c2(400, 270), e(300, 270);
  sea_test::addPath("t_both", {segment(p, c1, c2, e)});
  Fish* fish = swim("t_both");
  // The start moves by exactly one body length, even though 800 is still on the screen.
  expectNear(fish->getPosition(), Vec2(800, 270));
  // 200 + 200 + 100 points of curve take 5 s, the straight way out another 11 s.
  run(polygon(Vec2(800, 270), c1, c2, e) * kSpeed + 1100 * kSpeed, 0.01f);
  expectNear(fish->getPosition(), Vec2(300 - 1100, 270), 0.5f);
}

TEST_F(FishMoveTest, AFishEnteringAtTheLeftEdgeIsMirroredToFaceRight) {
  struct Case {
    float startX;
    bool flipped;
    float base;
  };
  // The limit is x = 0, which still counts as the left edge; one point further in, the fish is not
  // mirrored.
  for (const Case& c : {Case{-200.f, true, -90.f}, Case{0.f, true, -90.f}, Case{1.f, false, 90.f}}) {
    SCOPED_TRACE(c.startX);
    const std::string name = "t_edge_" + std::to_string(static_cast<int>(c.startX));
    // The whole path runs below the screen, so the starts at 0 and 1 are not moved back by the
    // entry correction, which would blur the limit under test.
    sea_test::addPath(name, {segment(Vec2(c.startX, -300), Vec2(c.startX + 200, -300), Vec2(c.startX + 400, -300),
                                     Vec2(c.startX + 600, -300))});
    Fish* fish = swim(name);
    EXPECT_EQ(fish->isFlippedX(), c.flipped);
    EXPECT_EQ(fish->getBaseAngle(), c.base);
    // Swimming right: the mirrored fish is not turned; the other one is
    // turned half a turn (its picture faces left).
    EXPECT_NEAR(fish->getRotation(), c.flipped ? 0.f : 180.f, 1e-3f);
  }
}

TEST_F(FishMoveTest, SideBySideFishTakeTheirPlacesBesideTheLeader) {
  // First leg from (1100, 300) towards (900, 200), body 100 x 40: the
  // bisector of each fish's reference point has slope -2.
  const Vec2 p(1100, 300);
  sea_test::addPath("t_form", {segment(p, Vec2(900, 200), Vec2(500, 250), Vec2(-200, 250))});
  // Straight left: the bisector is vertical, the fish sit straight above and below.
  sea_test::addPath("t_form_flat", {segment(p, Vec2(900, 300), Vec2(500, 300), Vec2(-200, 300))});
  struct Case {
    const char* path;
    int index;
    Vec2 offset;
  };
  // Each pair sits half a body length (50) further back along the path, odd indices on one side
  // and even ones on the other. For index 1 of t_form the reference point is (44.72, 22.36) behind
  // the leader; from there it goes 40 across and, on the slope of -2, 80 down, which gives (84.72,
  // -57.64). On the vertical bisector the 40 points go straight up or down.
  const Case cases[] = {
      {"t_form", 0, Vec2(0, 0)},
      {"t_form", 1, Vec2(84.7214f, -57.6393f)},
      {"t_form", 2, Vec2(4.7214f, 102.3607f)},
      {"t_form", 3, Vec2(129.4427f, -35.2786f)},
      {"t_form", 4, Vec2(49.4427f, 124.7214f)},
      {"t_form_flat", 1, Vec2(50, -40)},
      {"t_form_flat", 2, Vec2(50, 40)},
      {"t_form_flat", 4, Vec2(100, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " index " + std::to_string(c.index));
    Fish* fish = swim(c.path, 0, c.index);
    expectNear(fish->getPosition(), p + c.offset, 0.01f);
  }
}

TEST_F(FishMoveTest, SingleFileFishWaitTheirTurn) {
  // Index 2, width 100, 0.01 s per point, 0.5 s extra: 2 * 100 * 1.4 * 0.01 + 0.5 = 3.3 s.
  const Vec2 p(1100, 300);
  sea_test::addPath("t_file", {segment(p, Vec2(900, 300), Vec2(500, 300), Vec2(-200, 300))});
  Fish* fish = swim("t_file", 1, 2, 0.5f);
  // Stops 0.05 s before the wait ends. The fish is already visible while it waits at the start of
  // the path.
  run(3.25f, 0.05f);
  expectNear(fish->getPosition(), p, 1e-4f);
  EXPECT_TRUE(fish->isVisible());
  run(0.1f, 0.05f);
  // About 0.05 s of swimming at some 46 points a second gives roughly 2 points, well past the half
  // point asked for.
  EXPECT_LT(fish->getPositionX(), p.x - 0.5f);
  // Single file keeps every fish on the path itself.
  EXPECT_NEAR(fish->getPositionY(), p.y, 1e-3f);
}

TEST_F(FishMoveTest, AFishFacesAlongItsMotion) {
  const Vec2 p(1100, 600), c1(700, 300), c2(400, 300), e(-200, -100);
  sea_test::addPath("t_turn", {segment(p, c1, c2, e)});
  Fish* fish = swim("t_turn");
  for (int i = 0; i < 5; ++i) {
    const Vec2 before = fish->getPosition();
    run(1.f / 60.f);
    const Vec2 after = fish->getPosition();
    // Degrees clockwise from straight up, hence x before y in atan2. Swimming left gives -90,
    // which the base angle of 90 turns into a rotation of 0.
    const float heading = std::atan2(after.x - before.x, after.y - before.y) * 180.f / 3.1415925f;
    EXPECT_NEAR(fish->getRotation(), 90.f + heading, 1e-2f);
  }
}

TEST_F(FishMoveTest, WithoutAPathOrSwimFramesAFishIsNotBorn) {
  sea_test::addPath("t_empty", {});
  sea_test::addPath("t_ok", {segment(Vec2(1100, 300), Vec2(900, 300), Vec2(500, 300), Vec2(-200, 300))});
  struct Case {
    const char* what;
    int kind;
    const char* path;
  };
  // Each case lacks one thing a birth needs; the path or the kind it is paired with is otherwise
  // usable.
  for (const Case& c : {Case{"missing path", kTestFish, "t_no_such_path"}, Case{"no segment", kTestFish, "t_empty"},
                        Case{"no swim frame", sea_test::kTestFishNoFrames, "t_ok"},
                        Case{"unknown kind", 123456, "t_ok"}}) {
    SCOPED_TRACE(c.what);
    Fish* fish = bornFish(sea_test::moveInfo(c.kind, kSpeed, c.path), false);
    EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
    // Asking for the move directly must not bring back a fish whose birth failed: it has no
    // movement to run.
    fish->setState(FISH_STATE_MOVE);
    EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
    EXPECT_FALSE(fish->isVisible());
    EXPECT_EQ(fish->getNumberOfRunningActions(), 0u);
  }
}

// The two paths differ in direction and height, so anything left of the first one would show in
// the mirroring or in y.
TEST_F(FishMoveTest, ARebornFishForgetsItsLastPath) {
  sea_test::addPath("t_a", {segment(Vec2(1100, 100), Vec2(900, 100), Vec2(500, 100), Vec2(-200, 100))});
  sea_test::addPath("t_b", {segment(Vec2(-200, 400), Vec2(100, 400), Vec2(500, 400), Vec2(1200, 400))});
  Fish* fish = swim("t_a");
  run(2.f, 0.05f);
  // The order matters: the fish goes to rest first, then gets its new path, and birth builds the
  // movement from it before the move starts.
  fish->setState(FISH_STATE_IDLE);
  // A copy with only the path replaced, so kind and speed stay as they were.
  stMoveInfo info = fish->getMoveInfo();
  info.path = "t_b";
  fish->setMoveInfo(info);
  fish->setState(FISH_STATE_BORN);
  fish->setState(FISH_STATE_MOVE);
  EXPECT_TRUE(fish->isFlippedX());
  expectNear(fish->getPosition(), Vec2(-200, 400));
  run(1.f, 0.05f);
  EXPECT_GT(fish->getPositionX(), -200.f);
  // Still at 400 after a second: no action of the old path, which ran at 100, is pulling at the
  // fish.
  EXPECT_NEAR(fish->getPositionY(), 400.f, 1e-3f);
}

}  // namespace
