// Movement playback on the fixture armature: completion and loop events,
// speed scale, handlers that remove themselves or start another movement,
// transitions, movement lists, and the clock the armature runs on.
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ArmatureTestEnv.h"
#include "engine/armature/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

// 1/16 s is exact in binary: 1.25 frames of the fixture's 20 frames per second.
constexpr float kStep = 1.f / 16.f;

// What the handler was told, plus the number of the update in which it was told. Comparing whole
// lists of these checks order, kind and timing together.
struct Event {
  MovementEventType type;
  std::string movement;
  int step;
  bool operator==(const Event& o) const { return type == o.type && movement == o.movement && step == o.step; }
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  // The enum's numeric value is the index, so the names have to stand in the order of the
  // enumerators.
  const char* names[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
  return os << names[static_cast<int>(e.type)] << " " << e.movement << " @" << e.step;
}

class ArmatureAnimationTest : public testing::Test {
 protected:
  // Every test starts with a new armature and a handler that records events. Tests that need other
  // behaviour replace the handler, after which nothing is added to the list unless they do it
  // themselves.
  void SetUp() override {
    armature_test::registerFixture();
    armature = Armature::create("testarm");
    ASSERT_TRUE(armature);
    anim = armature->getAnimation();
    anim->setMovementEventCallFunc([this](Armature* a, MovementEventType type, const std::string& id) {
      EXPECT_EQ(a, armature.get());
      events.push_back({type, id, step});
    });
  }
  // Calls update() directly, without a scheduler. The counter goes up before the update, so events
  // carry the number, from 1, of the step that caused them; direct calls to update() leave it
  // alone.
  void run(int steps) {
    for (int i = 0; i < steps; ++i) {
      ++step;
      armature->update(kStep);
    }
  }
  int count(MovementEventType type) const {
    int n = 0;
    for (const Event& e : events) n += e.type == type ? 1 : 0;
    return n;
  }

  // Declared first and so destroyed last, after the armature reference below it has been released.
  AutoreleasePool pool;
  RefPtr<Armature> armature;
  ArmatureAnimation* anim = nullptr;
  std::vector<Event> events;
  int step = 0;
};

TEST_F(ArmatureAnimationTest, NonLoopingMovementCompletesOnceAtItsEnd) {
  anim->play("swing");  // 20 frames: 16 steps
  EXPECT_EQ(anim->getCurrentMovementID(), "swing");
  EXPECT_TRUE(anim->isPlaying());
  run(15);
  EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
  run(30);
  // START carries step 1 and not 0: the first update posts it, not play(). COMPLETE falls on step
  // 16 because 16 * 1.25 is exactly 20 frames.
  const std::vector<Event> expected = {{MovementEventType::START, "swing", 1},
                                       {MovementEventType::COMPLETE, "swing", 16}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->isComplete());
  EXPECT_FLOAT_EQ(anim->getCurrentFrame(), 20.f) << "the last pose stays";
}

TEST_F(ArmatureAnimationTest, LoopingMovementPostsLoopCompleteEachCycle) {
  anim->play("spin");  // 12 frames a cycle: 60 frames in 48 steps are 5 cycles
  run(48);
  EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 5);
  EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
  EXPECT_TRUE(anim->isPlaying());
  // Cycles end at frames 12, 24, 36, 48, 60: steps 10, 20, 29, 39, 48.
  std::vector<int> at;
  for (const Event& e : events) {
    if (e.type == MovementEventType::LOOP_COMPLETE) at.push_back(e.step);
  }
  // A cycle is reported in the step that reaches or passes its end. 12 / 1.25 = 9.6 gives step 10
  // and 36 / 1.25 = 28.8 gives step 29. Resetting the time to 0 at each wrap would lose the
  // remainder and shift the later steps.
  EXPECT_EQ(at, (std::vector<int>{10, 20, 29, 39, 48}));
  EXPECT_NEAR(armature->getBone("body")->getRotation(), 0.f, 1e-3f) << "a whole number of turns";
}

TEST_F(ArmatureAnimationTest, SpeedScaleDividesTheTime) {
  struct Case { float speed; int completeStep; };
  const Case cases[] = {{1.f, 16}, {2.f, 8}, {4.f, 4}, {0.5f, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    events.clear();
    // Steps are counted from each play(), so the counter restarts along with the list.
    step = 0;
    anim->setSpeedScale(c.speed);
    EXPECT_FLOAT_EQ(anim->getSpeedScale(), c.speed);
    // The 0 asks for no transition. From the second case on, the movement's own transition would
    // otherwise come first and delay COMPLETE. The step then follows from 20 / (1.25 * speed), for
    // example 8 at speed 2.
    anim->play("swing", 0);
    run(40);
    ASSERT_EQ(count(MovementEventType::COMPLETE), 1);
    EXPECT_EQ(events.back().step, c.completeStep);
  }
}

TEST_F(ArmatureAnimationTest, PlayArgumentsOverrideTheMovement) {
  // A -1 keeps the movement's own setting. Ten frames take 10 / 1.25 = 8 steps. Looped, swing
  // covers 32 * 1.25 = 40 frames, two cycles. Pulse needs 16 / 1.25 = 12.8, so step 13. A movement
  // played once posts COMPLETE, a looping one only LOOP_COMPLETE.
  struct Case { const char* movement; int durationTween; int loop; int completes; int loops; };
  const Case cases[] = {
      {"swing", 10, -1, 1, 0},   // half the frames: done by step 8
      {"swing", -1, 1, 0, 2},    // looped: 40 frames in 32 steps
      {"spin", -1, 0, 1, 0},     // played once
      {"pulse", -1, -1, 1, 0},   // 8 frames played over 16: done by step 13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movement);
    events.clear();
    anim->play(c.movement, 0, c.durationTween, c.loop);
    run(32);
    EXPECT_EQ(count(MovementEventType::COMPLETE), c.completes);
    EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), c.loops);
  }
}

TEST_F(ArmatureAnimationTest, HandlerRemovedDuringCompleteIsNotCalledAgain) {
  int calls = 0;
  anim->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
    ++calls;
    // The handler takes itself away while it is being called. It is the last thing the handler
    // does, so no capture is used afterwards.
    if (type == MovementEventType::COMPLETE) anim->setMovementEventCallFunc(nullptr);
  });
  anim->play("swing");
  run(20);
  EXPECT_EQ(calls, 2);  // START and COMPLETE
  anim->play("swing");
  run(20);
  anim->play("spin");
  run(20);
  EXPECT_EQ(calls, 2);
}

TEST_F(ArmatureAnimationTest, HandlerCanStartTheNextMovementFromComplete) {
  // What a cannon does: the fire movement's completion starts the looping standby.
  anim->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
    events.push_back({type, id, step});
    if (type == MovementEventType::COMPLETE) {
      // The handler is cleared first, so spin reports nothing. The play() after it still goes
      // through the captures of the function just replaced, so the animation has to keep that
      // function alive until the call returns.
      anim->setMovementEventCallFunc(nullptr);
      anim->play("spin", -1, -1, 1);
    }
  });
  anim->play("swing");
  // Swing ends in exactly this last step. The movement started from inside the handler has to
  // survive the rest of that update and not be marked as finished along with swing.
  run(16);
  EXPECT_EQ(anim->getCurrentMovementID(), "spin");
  EXPECT_TRUE(anim->isPlaying());
  run(30);
  // START and COMPLETE of swing, and nothing from spin.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_NE(armature->getBone("body")->getRotation(), 0.f) << "spin keeps running";
}

TEST_F(ArmatureAnimationTest, HandlerMayDropTheLastReferenceToTheArmature) {
  RefPtr<Node> parent;
  Armature* raw = nullptr;
  {
    AutoreleasePool inner;
    parent = Node::create();
    raw = Armature::create("testarm");
    parent->addChild(raw);
  }  // the inner pool drained: only the parent holds the armature now
  // The test means something only if the parent is the sole owner, so that removing the child from
  // it gives up the last reference.
  ASSERT_EQ(raw->getReferenceCount(), 1u);
  bool removed = false;
  raw->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
    if (type == MovementEventType::COMPLETE) {
      a->removeFromParent();
      // Written through a capture after the removal, so the armature and its handler have to stay
      // alive until the update is over.
      removed = true;
    }
  });
  raw->getAnimation()->play("swing");
  // The flag ends the loop before raw is used again, as the pointer may be dangling once the
  // armature has been removed.
  for (int i = 0; i < 20 && !removed; ++i) raw->update(kStep);
  EXPECT_TRUE(removed);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ArmatureAnimationTest, TransitionBlendsFromThePoseShownBefore) {
  anim->play("spin", 0, -1, 1);
  run(4);  // 5 frames into a 12-frame turn: 150 degrees
  EXPECT_NEAR(armature->getBone("body")->getRotation(), 150.f, 1e-3f);
  events.clear();
  anim->play("swing");  // its own transition: 4 frames back to the rest pose
  // Two of the four transition frames have passed, so the body is half way from 150 degrees to its
  // rest at 0.
  armature->update(2.f / 20.f);
  EXPECT_NEAR(armature->getBone("body")->getRotation(), 75.f, 1e-3f);
  EXPECT_FLOAT_EQ(anim->getCurrentFrame(), 0.f) << "the movement waits for the transition";
  // One update holds the last two transition frames and five frames of swing. What is left after
  // the transition must flow into the movement, which the frame number 5 confirms.
  armature->update(2.f / 20.f + 5.f / 20.f);
  EXPECT_NEAR(armature->getBone("body")->getRotation(), 0.f, 1e-3f);
  EXPECT_NEAR(anim->getCurrentFrame(), 5.f, 1e-3f);
  EXPECT_NEAR(armature->getBone("arm")->getRotation(), 45.f, 1e-3f);
}

TEST_F(ArmatureAnimationTest, IndexNamesAndUnknownsSelectMovements) {
  EXPECT_EQ(anim->getMovementCount(), 4);
  EXPECT_EQ(anim->getCurrentMovementID(), "");
  EXPECT_FALSE(anim->isPlaying());
  struct Case { int index; const char* expect; };
  // The valid indexes are 0 to 3. The order of the rows matters: 4 and -1 are ignored, so they
  // show the swing chosen by the row before them.
  const Case cases[] = {{1, "spin"}, {0, "swing"}, {4, "swing"}, {-1, "swing"}, {3, "blink"}};
  for (const Case& c : cases) {
    anim->playByIndex(c.index);
    EXPECT_EQ(anim->getCurrentMovementID(), c.expect) << c.index;
  }
  // An unknown name leaves the current movement in place, here the blink from index 3.
  anim->play("no_such_movement");
  EXPECT_EQ(anim->getCurrentMovementID(), "blink");
}

TEST_F(ArmatureAnimationTest, ZeroLengthLoopCompletesOneCyclePerUpdate) {
  anim->play("blink");
  run(3);
  EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 3);
  // With a length of 0 the number of cycles cannot be worked out from the time, so even 10 s count
  // as a single cycle.
  armature->update(10.f);
  EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 4);
}

TEST_F(ArmatureAnimationTest, EveryUpdateEndsHoweverFarTheTimeJumps) {
  // Past about 2^24 lengths, taking one length off the elapsed time no longer
  // changes a float: counting cycles one by one would never end.
  const float huge = std::numeric_limits<float>::max();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case { const char* movement; float speed; float dt; };
  const Case cases[] = {
      {"spin", 1.f, 12.f / 20.f * 16777216.f * 4.f},  // 2^26 cycles in one update
      {"spin", 1.f, 1e30f},   {"spin", 1.f, huge}, {"spin", 1.f, inf},
      {"spin", huge, kStep},  // a finite time that the speed makes endless
      {"swing", 1.f, inf},    {"swing", huge, 1.f}, {"blink", huge, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.movement) + " speed " + std::to_string(c.speed) + " dt " + std::to_string(c.dt));
    events.clear();
    anim->setSpeedScale(1.f);
    anim->play(c.movement, 0);
    // One normal step first, so that the movement is under way when the time jumps. Speed and step
    // are set back before it because the previous case may have left an extreme speed.
    run(1);
    anim->setSpeedScale(c.speed);
    // Three jumps in a row, so a time left unusable by the first one would spoil those after it.
    // Swing completes in the first and must stay silent in the other two.
    for (int i = 0; i < 3; ++i) armature->update(c.dt);
    const bool loops = std::string(c.movement) != "swing";
    EXPECT_EQ(count(MovementEventType::COMPLETE), loops ? 0 : 1);
    EXPECT_GE(count(MovementEventType::LOOP_COMPLETE), loops ? 3 : 0) << "each jump ends a cycle";
    // At most four events per jump, plus one for the normal step before them, in which blink
    // already ends a cycle.
    EXPECT_LE(count(MovementEventType::LOOP_COMPLETE), loops ? 3 * 4 + 1 : 0) << "a few events, not millions";
    const float frame = anim->getCurrentFrame();
    // A NaN would fail both comparisons, so this also rules out a frame number that is not a
    // number.
    EXPECT_TRUE(frame >= 0.f && frame <= 20.f) << frame;
    EXPECT_TRUE(std::isfinite(armature->getBone("body")->getRotation()));
  }
  // After the jumps the movement plays on at the normal pace.
  anim->setSpeedScale(1.f);
  // The same 48 steps as for an undisturbed spin must again give 5 cycles, so no leftover time
  // from the jumps may remain.
  anim->play("spin", 0);
  events.clear();
  run(48);
  EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 5);
}

TEST_F(ArmatureAnimationTest, NamesPlayInTurn) {
  // The unknown name is passed over without an event or a lost step: swing ends at step 16 and
  // pulse starts at 17. Its 12.8 steps round up to 13, which puts its end at 29.
  anim->playWithNames({"swing", "nothing", "pulse"}, 0, false);
  run(60);
  const std::vector<Event> expected = {
      {MovementEventType::START, "swing", 1},  {MovementEventType::COMPLETE, "swing", 16},
      {MovementEventType::START, "pulse", 17}, {MovementEventType::COMPLETE, "pulse", 29},
  };
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(anim->isPlaying());

  events.clear();
  anim->playWithNames({"swing", "pulse"}, 0, true);
  // Long enough for swing, pulse and swing again. The third COMPLETE moves the list on at once, so
  // pulse is already current when the run stops.
  run(16 + 13 + 16);
  EXPECT_EQ(count(MovementEventType::COMPLETE), 3);
  EXPECT_EQ(anim->getCurrentMovementID(), "pulse");
}

TEST_F(ArmatureAnimationTest, PauseHoldsTimeAndEvents) {
  anim->play("swing");
  run(4);
  anim->pause();
  EXPECT_FALSE(anim->isPlaying());
  float frame = anim->getCurrentFrame();
  // Far more steps than swing needs, so time that still ran during the pause would finish it.
  run(40);
  EXPECT_FLOAT_EQ(anim->getCurrentFrame(), frame);
  EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
  anim->resume();
  // Four steps were played before the pause and 12 more make up the 16, so the paused time is
  // neither counted nor made up for.
  run(12);
  EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
}

TEST_F(ArmatureAnimationTest, RunsOnItsNodesSchedulerAndFreezesWithIt) {
  RefPtr<Scheduler> clock(Scheduler::create());
  // The clock is set before onEnter(), so the armature is on this scheduler from the moment it
  // enters the stage. From here on the updates come from the clock and not from run().
  armature->setScheduler(clock.get());
  armature->onEnter();
  anim->play("swing");

  clock->update(kStep * 4);
  EXPECT_NEAR(anim->getCurrentFrame(), 5.f, 1e-4f);
  clock->setTimeScale(0.f);
  for (int i = 0; i < 100; ++i) clock->update(kStep);
  EXPECT_NEAR(anim->getCurrentFrame(), 5.f, 1e-4f) << "a frozen clock freezes the armature";
  EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
  clock->setTimeScale(1.f);
  // Five of the 20 frames were played before the freeze, and 12 * 1.25 = 15 complete them.
  for (int i = 0; i < 12; ++i) clock->update(kStep);
  EXPECT_EQ(count(MovementEventType::COMPLETE), 1);

  armature->onExit();
  // The movement can still be chosen after onExit(), but updates of the clock no longer reach the
  // armature, so the frame stays at 0.
  anim->play("spin");
  for (int i = 0; i < 10; ++i) clock->update(kStep);
  EXPECT_FLOAT_EQ(anim->getCurrentFrame(), 0.f) << "off stage it does not run";
}

}  // namespace
}  // namespace engine
