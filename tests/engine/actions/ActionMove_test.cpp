// Moves, beziers and jumps: values part way and at the end, relative versus
// absolute targets, reverses, and moves that add up when they overlap.
#include "engine/actions/ActionMove.h"

#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/ActionComposite.h"

namespace engine::action_tests {
namespace {

using MoveTest = ActionTest;

// One table row. The factory is called inside the loop, so each action is built just before it
// runs. As every case lasts 1 s, probeAt is progress and seconds at once.
struct MoveCase {
  const char* name;
  std::function<ActionInterval*()> make;  // every case lasts 1 s
  Vec2 start;
  float probeAt;  // progress of the probe
  Vec2 atProbe;
  Vec2 atEnd;
};

TEST_F(MoveTest, PositionPartWayAndAtTheEnd) {
  // The end point comes first in the config, then the two control points. From {0, 0} at t = 0.5,
  // x is 3/8 * 0 + 3/8 * 100 + 1/8 * 100 = 50 and y is 3/8 * 100 + 3/8 * 100 = 75. An absolute
  // start of {40, 0} adds 1/8 * 40 = 5 to x, while BezierBy shifts the whole curve by the start.
  const BezierConfig arch{{100, 0}, {0, 100}, {100, 100}};
  // The height of a hop comes on top of the straight way: over rising ground, half way is 5 + 10
  // of climb + 30 of hop = 45. With two hops, progress 0.25 is the middle of the first, so 4 * 40
  // * 0.5 * 0.5 = 40.
  const MoveCase cases[] = {
      {"MoveTo", [] { return MoveTo::create(1, {100, 50}); }, {10, 10}, 0.5f, {55, 30}, {100, 50}},
      {"MoveBy", [] { return MoveBy::create(1, {100, 50}); }, {10, 10}, 0.5f, {60, 35}, {110, 60}},
      {"MoveBy backwards", [] { return MoveBy::create(1, {-40, 0}); }, {0, 0}, 0.25f, {-10, 0}, {-40, 0}},
      // Cubic weights at t = 0.5 are 1/8, 3/8, 3/8, 1/8.
      {"BezierTo absolute", [=] { return BezierTo::create(1, arch); }, {0, 0}, 0.5f, {50, 75}, {100, 0}},
      {"BezierTo from elsewhere", [=] { return BezierTo::create(1, arch); }, {40, 0}, 0.5f, {55, 75}, {100, 0}},
      {"BezierBy relative to the start", [=] { return BezierBy::create(1, arch); }, {10, 10}, 0.5f, {60, 85}, {110, 10}},
      // A hop is 4 h f (1 - f) with f the fraction of the current hop.
      {"JumpBy two hops, top of the first", [] { return JumpBy::create(1, {100, 0}, 40, 2); }, {0, 0}, 0.25f, {25, 40}, {100, 0}},
      {"JumpBy two hops, landing between", [] { return JumpBy::create(1, {100, 0}, 40, 2); }, {0, 0}, 0.5f, {50, 0}, {100, 0}},
      {"JumpBy rising ground", [] { return JumpBy::create(1, {0, 20}, 30, 1); }, {5, 5}, 0.5f, {5, 45}, {5, 25}},
      {"JumpTo", [] { return JumpTo::create(1, {100, 20}, 30, 1); }, {0, 0}, 0.5f, {50, 40}, {100, 20}},
      {"JumpBy no hops is a straight move", [] { return JumpBy::create(1, {10, 10}, 30, 0); }, {0, 0}, 0.5f, {5, 5}, {10, 10}},
  };
  for (const MoveCase& c : cases) {
    ProbeNode* node = makeNode();
    node->setPosition(c.start);
    ActionInterval* action = c.make();
    node->runAction(action);
    advance(c.probeAt);
    expectPosition(*node, c.atProbe, std::string(c.name) + " part way");
    // The rest is cut into three steps where the probe took one, so the end must not depend on how
    // the time is divided.
    advance(1.f - c.probeAt, 3);
    expectPosition(*node, c.atEnd, std::string(c.name) + " at the end");
    // A finished action has to leave the node in the same update that reaches its end.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(MoveTest, ToActionsLandExactlyOnTheirTarget) {
  // Sixty frames of 1/60 s accumulate rounding; the end must still be exact.
  const Vec2 target{123.456f, -78.9f};
  const BezierConfig curve{target, {7.7f, 300.1f}, {-50.3f, 9.9f}};
  ActionInterval* actions[] = {MoveTo::create(1, target), BezierTo::create(1, curve),
                               JumpTo::create(1, target, 33.3f, 3)};
  for (ActionInterval* a : actions) {
    ProbeNode* node = makeNode();
    node->setPosition(0.1f, 0.3f);
    node->runAction(a);
    advance(1.f, 60);
    // This compares with the == of Vec2 instead of the 1e-3 tolerance of expectPosition, so summed
    // step offsets that end slightly off would show.
    EXPECT_EQ(node->getPosition(), target);
  }
}

TEST_F(MoveTest, ReverseRetracesTheWay) {
  struct Case {
    const char* name;
    ActionInterval* forward;
  } cases[] = {
      {"MoveBy", MoveBy::create(1, {30, -20})},
      {"BezierBy", BezierBy::create(1, {{100, 0}, {10, 80}, {90, 40}})},
      {"JumpBy", JumpBy::create(1, {60, 10}, 25, 2)},
  };
  for (const Case& c : cases) {
    // The reverse is made before the forward action has run, so it can depend only on the
    // configured offsets and not on a recorded start.
    ActionInterval* backward = c.forward->reverse();
    ASSERT_NE(backward, nullptr) << c.name;
    ProbeNode* ahead = makeNode();
    ProbeNode* behind = makeNode();
    ahead->runAction(c.forward);
    advance(1.f);
    const Vec2 end = ahead->getPosition();
    // The reverse starts where the forward run ended and passes, at t, the
    // point the forward run passed at 1 - t.
    behind->setPosition(end);
    behind->runAction(backward);
    ahead->setPosition(0, 0);
    // Both nodes now move at the same time, one forward from the origin and one backward from the
    // end. For MoveBy the forward run is at {7.5, -5} after 0.25 s, and the backward run gets
    // there after 0.75 s: 30 - 22.5 = 7.5.
    ahead->runAction(c.forward->clone());
    advance(0.25f);
    // Saved before the next advance, because this node moves on while the other one travels to the
    // mirror point.
    const Vec2 forwardAt25 = ahead->getPosition();
    advance(0.5f);
    expectPosition(*behind, forwardAt25, std::string(c.name) + " mirror point");
    advance(0.25f);
    expectPosition(*behind, {0, 0}, std::string(c.name) + " back at the start");
  }
  // The To actions know only where they end and not where they came from, so reverse() answers
  // null and callers must check for it.
  EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
  EXPECT_EQ(BezierTo::create(1, {})->reverse(), nullptr);
  EXPECT_EQ(JumpTo::create(1, {1, 1}, 1, 1)->reverse(), nullptr);
}

TEST_F(MoveTest, OverlappingMovesAddUp) {
  ProbeNode* node = makeNode();
  // All three actions write the position in the same update, so each has to add its own change to
  // what the others left. If each set start plus own offset, the last one would win and half way
  // would read {5, 20}.
  node->runAction(Spawn::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 50}),
                                JumpBy::create(1, {10, 0}, 20, 1)));
  advance(0.5f);
  expectPosition(*node, {55, 45}, "half way: 50 + 5 across, 25 + 20 hop up");
  advance(0.5f);
  // The hop height is back at 0 here, so y holds only the 50 of the second move.
  expectPosition(*node, {110, 50}, "end: sum of all offsets");
}

TEST_F(MoveTest, GameCodeMovingTheNodeShiftsARunningMove) {
  ProbeNode* node = makeNode();
  node->runAction(MoveTo::create(1, {100, 0}));
  advance(0.5f);
  // The node is at {50, 0} and gets pushed to {50, 30}. The second half then adds {50, 0} to that,
  // so a MoveTo reaches its plain target only if nothing else moves the node meanwhile.
  node->setPosition(node->getPosition() + Vec2(0, 30));
  advance(0.5f);
  expectPosition(*node, {100, 30}, "the outside shift is kept");
}

TEST_F(MoveTest, KeptActionReadsItsStartWhenItRuns) {
  // Built early, retained, started later: the start is where the node is then.
  RefPtr<MoveBy> kept(MoveBy::create(1, {10, 0}));
  ProbeNode* node = makeNode();
  // Time that passes before the action is run must not count towards it.
  advance(0.5f);
  node->setPosition(200, 200);
  node->runAction(kept.get());
  advance(1.f);
  expectPosition(*node, {210, 200}, "relative to the later start");
}

TEST(BezierPoint, EndsAndMiddle) {
  const Vec2 a{0, 0}, b{0, 90}, c{60, 90}, d{60, 0};
  EXPECT_EQ(bezierPoint(a, b, c, d, 0.f), a);
  EXPECT_EQ(bezierPoint(a, b, c, d, 1.f), d);
  // With weights 1/8, 3/8, 3/8, 1/8, x is 3/8 * 60 + 1/8 * 60 = 30 and y is 3/8 * 90 + 3/8 * 90 =
  // 67.5.
  const Vec2 mid = bezierPoint(a, b, c, d, 0.5f);
  EXPECT_NEAR(mid.x, 30.f, 1e-4f);
  EXPECT_NEAR(mid.y, 67.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::action_tests
