// Repeat, RepeatForever and Speed: counts and timing of the rounds, bodies
// that take no time, time carried over between rounds, changing speeds, tags.
#include "engine/actions/ActionRepeat.h"

#include "ActionTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animation.h"

namespace engine::action_tests {
namespace {

using RepeatTest = ActionTest;

TEST_F(RepeatTest, RepeatRunsItsBodyTheGivenNumberOfTimes) {
  struct Case {
    const char* name;
    unsigned times;
    float step;
    int steps;
  } cases[] = {
      {"three rounds in small steps", 3, 0.05f, 30},
      {"three rounds in one big step", 3, 1.5f, 1},
      {"one round", 1, 0.1f, 5},
      {"no round at all", 0, 0.1f, 1},
  };
  for (const auto& c : cases) {
    ProbeNode* node = makeNode();
    int rounds = 0;
    // The call-back is the last child of the body, so it counts rounds that were completed and not
    // rounds that were begun.
    Repeat* r = Repeat::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++rounds; })), c.times);
    EXPECT_FLOAT_EQ(r->getDuration(), 0.5f * static_cast<float>(c.times)) << c.name;
    node->runAction(r);
    // The steps add up to the full duration, 30 * 0.05 = 1.5 s for three rounds. The case with no
    // rounds has a duration of 0 but still needs one update to be taken off the node.
    advance(c.step * static_cast<float>(c.steps), c.steps);
    // In the case of one big step, all three call-backs have to fire within a single update.
    EXPECT_EQ(rounds, static_cast<int>(c.times)) << c.name;
    expectPosition(*node, {10.f * static_cast<float>(c.times), 0}, c.name);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(RepeatTest, RepeatPartWay) {
  ProbeNode* node = makeNode();
  // A round lasts 0.2 s, visible for the first half and hidden for the second. At 0.45 s the node
  // is 0.05 s into round three and visible, at 0.55 s it is 0.15 s in and hidden. The probes stay
  // clear of the switching moments, where rounding could decide.
  node->runAction(Repeat::create(
      Sequence::create(Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(0.1f)), 3));
  struct Probe {
    float at;
    bool visible;
  } probes[] = {{0.05f, true}, {0.15f, false}, {0.25f, true}, {0.45f, true}, {0.55f, false}};
  float now = 0.f;
  for (const Probe& p : probes) {
    // Probe times count from the start, so only the difference to the last probe is advanced.
    advance(p.at - now);
    now = p.at;
    EXPECT_EQ(node->isVisible(), p.visible) << "at " << p.at;
  }
  // This reaches 0.65 s, past the 0.6 s of three rounds, and the state set last remains.
  advance(0.1f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(node->isVisible());
}

TEST_F(RepeatTest, TimelessBodiesRunOncePerStep) {
  struct Case {
    const char* name;
    bool forever;
  } cases[] = {{"Repeat", false}, {"RepeatForever", true}};
  for (const auto& c : cases) {
    ProbeNode* node = makeNode();
    int calls = 0;
    // A body of zero length never uses up any time, so rounds cannot be derived from elapsed time;
    // an endless repeat that tried to fill the step would not return. One round per update is the
    // rule instead.
    ActionInterval* body = Sequence::create(CallFunc::create([&] { ++calls; }));
    if (c.forever) {
      node->runAction(RepeatForever::create(body));
    } else {
      node->runAction(Repeat::create(body, 3));
    }
    advance(10.f);
    EXPECT_EQ(calls, 1) << c.name << ": one step, one run";
    // Five more updates bring RepeatForever to 1 + 5 = 6 calls, while Repeat stops after its
    // third.
    advance(5.f, 5);
    EXPECT_EQ(calls, c.forever ? 6 : 3) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), c.forever ? 1u : 0u) << c.name;
  }
}

TEST_F(RepeatTest, RepeatForeverCarriesTimeIntoTheNextRound) {
  ProbeNode* node = makeNode();
  int rounds = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++rounds; }))));
  // The 0.25 s left after round one must go into round two: 10 + 0.25 * 10 = 12.5. Dropping it
  // would make the repeat fall behind a little each round.
  advance(1.25f);
  EXPECT_EQ(rounds, 1);
  expectPosition(*node, {12.5f, 0}, "a quarter into round two");
  advance(0.75f, 3);
  EXPECT_EQ(rounds, 2);
  expectPosition(*node, {20, 0}, "two rounds done");
  // The steps are 0.25 s, which is exact in binary, so each round ends exactly on a step and the
  // count of 2 + 10 is not blurred by rounding.
  advance(10.f, 40);
  EXPECT_EQ(rounds, 12);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "never done";
}

TEST_F(RepeatTest, RepeatForeverOfAShortBodySkipsRoundsInsteadOfLooping) {
  ProbeNode* node = makeNode();
  node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
  advance(1.05f);  // ten and a half rounds in one step
  // Running all ten and a half rounds would give 105 degrees. Rounds that were passed over are
  // left out, so the total angle after a long step is not the one that the elapsed time suggests.
  const float r = node->getRotation();
  EXPECT_GE(r, 0.f);
  EXPECT_LT(r, 20.f) << "at most one round and a bit is applied in one step";
}

TEST_F(RepeatTest, SpeedStretchesTimeAndCanChangeWhileRunning) {
  ProbeNode* node = makeNode();
  Speed* speed = Speed::create(MoveBy::create(1, {100, 0}), 2);
  node->runAction(speed);
  // The body sees seconds times speed: 0.25 * 2 = 0.5 s gives 50, 0.5 * 0.5 = 0.25 s brings it to
  // 75, and 0.125 * 1 to 87.5. At speed 0 or below it neither advances nor runs backwards.
  struct Phase {
    float setSpeed;
    float seconds;
    float x;
  } phases[] = {
      {2.f, 0.25f, 50},   // twice as fast
      {0.f, 1.f, 50},     // held still
      {0.5f, 0.5f, 75},
      {-3.f, 0.5f, 75},  // negative counts as standing still
      {1.f, 0.125f, 87.5f},
  };
  for (const Phase& p : phases) {
    speed->setSpeed(p.setSpeed);
    advance(p.seconds);
    EXPECT_NEAR(node->getPositionX(), p.x, 1e-3f) << "speed " << p.setSpeed;
  }
  EXPECT_FALSE(speed->isDone());
  // The body has 0.125 s left and 0.1 * 10 = 1 s more than covers it; the surplus must not carry
  // the node past 100.
  speed->setSpeed(10);
  advance(0.1f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "done with its body";
  EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
}

TEST_F(RepeatTest, AHeldSpeedLeavesItsTargetToOtherActions) {
  ProbeNode* node = makeNode();
  // A body that sets its value outright each step (no stacking with others).
  Speed* held = Speed::create(ScaleTo::create(2, 3), 1);
  node->runAction(held);
  advance(0.5f);
  // A quarter of the way from 1 to 3 is 1.5, the value that the held body would write again if it
  // were still stepped.
  ASSERT_NEAR(node->getScaleX(), 1.5f, 1e-3f);
  held->setSpeed(0);
  // Another action while the body is held: the node keeps what it was given.
  node->runAction(ScaleTo::create(0.5f, 0.5f));
  // The second action is done after 0.5 s. The other half of the updates shows that the held body
  // does not put its 1.5 back afterwards.
  advance(1.f, 20);
  EXPECT_NEAR(node->getScaleX(), 0.5f, 1e-3f);
  held->setSpeed(1);
  // Of the body's 2 s only 0.5 s were used before the hold, so 1.5 s are left to run.
  advance(1.5f, 30);
  EXPECT_NEAR(node->getScaleX(), 3.f, 1e-3f) << "the body goes on to its end";
}

TEST_F(RepeatTest, KeptSpeedActionRunsAgainAfterItsEndStoppedEverything) {
  // Built once and kept; its end call-back stops all actions of the node,
  // then the same action is run again from its beginning.
  ProbeNode* node = makeNode();
  int ends = 0;
  // The RefPtr keeps the action alive between the runs. Its call-back stops the node's actions
  // from inside the action's own update, so both the end of the run and the restart have to cope
  // with having been stopped midway.
  RefPtr<Speed> move(Speed::create(
      Sequence::create(MoveBy::create(1, {10, 0}), CallFuncN::create([&](Node* n) {
                         ++ends;
                         n->stopAllActions();
                       })),
      1));
  for (int run = 1; run <= 2; ++run) {
    node->setPosition(0, 0);
    // The first run leaves the speed at 2, so it is set back before the action starts again.
    move->setSpeed(1);
    node->runAction(move.get());
    advance(0.5f);
    expectPosition(*node, {5, 0}, "half way");
    move->setSpeed(2);
    // The body gets 0.5 s at speed 1 and 0.25 * 2 = 0.5 s at speed 2, together its full second.
    advance(0.25f);
    expectPosition(*node, {10, 0}, "at the end");
    EXPECT_EQ(ends, run);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(RepeatTest, TaggedSpeedOfARepeatedAnimationIsFoundAndStopped) {
  ProbeNode* node = makeNode();
  Animation* anim = Animation::create({makeFrame(), makeFrame()}, 0.1f);
  Speed* swim = Speed::create(RepeatForever::create(Animate::create(anim)), 1);
  swim->setTag(110);
  node->runAction(swim);
  advance(0.15f);
  EXPECT_EQ(node->getDisplayFrame(), frames[1].get());
  // The tag sits on the outer Speed, so the lookup returns the object whose speed can be changed,
  // not the repeat or the animation inside it.
  EXPECT_EQ(node->getActionByTag(110), swim);
  swim->setSpeed(5);
  // The animation is now at 0.15 + 0.02 * 5 = 0.25 s. A round is 0.2 s, so it is 0.05 s into the
  // next one and shows the first frame.
  advance(0.02f);  // 0.1 s of animation: a quarter into the next round
  EXPECT_EQ(node->getDisplayFrame(), frames[0].get());
  node->stopActionByTag(110);
  EXPECT_EQ(node->getActionByTag(110), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ReversesAndNullBodies) {
  ProbeNode* node = makeNode();
  Repeat* out = Repeat::create(MoveBy::create(0.5f, {10, 5}), 2);
  Repeat* back = out->reverse();
  ASSERT_NE(back, nullptr);
  // Each half lasts 2 * 0.5 s. The reverse has to repeat the reversed body twice as well, or the
  // node would come only half the way back.
  node->runAction(Sequence::create(out, back));
  advance(1.f);
  expectPosition(*node, {20, 10}, "out");
  advance(1.f);
  expectPosition(*node, {0, 0}, "back");
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
  // Repeat can be reversed only if its body can, and MoveTo cannot, so the null is passed on.
  EXPECT_EQ(Repeat::create(MoveTo::create(1, {1, 1}), 2)->reverse(), nullptr);
}

}  // namespace
}  // namespace engine::action_tests
