// Scheduler: per-frame order, interval timers, pausing, time scale on a
// driven scheduler (and the actions it drives), and editing during a tick.
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Steps schedulers by hand with fixed time slices and compares which callbacks ran, in what order
// and with what time, against expected lists. Most tests build a lone scheduler and use local ints
// as targets. The time scale test instead goes through the director's main loop, which ticks the
// global scheduler, which ticks a driven one, which ticks an action manager, so a scale set in the
// middle reaches everything below it. Callbacks write to locals captured by reference, so a
// scheduler may be ticked only while those locals live.
constexpr float kFrame = 1.f / 60.f;

// Slides its target along x by `distance` over the duration.
class SlideX : public ActionInterval {
 public:
  static SlideX* create(float duration, float distance) {
    return engine::makeAutoreleased(new SlideX(distance), [&](SlideX& action) {
      action.initWithDuration(duration);
    });
  }
  SlideX* clone() const override { return create(_duration, _distance); }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    _startX = target->getPositionX();
  }
  // Works from the start position instead of adding steps, so x depends on t alone: a slide of 60
  // at t = 1/6 stands 10 past its start, however many updates led there. Anything else that moves
  // x in the meantime is overwritten.
  void update(float t) override { _target->setPositionX(_startX + _distance * t); }

 private:
  explicit SlideX(float distance) : _distance(distance) {}
  float _distance;
  float _startX = 0.f;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    pool.clear();
    Director::resetInstance();
  }
  AutoreleasePool pool;
};

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriorityThenArrival) {
  RefPtr<Scheduler> scheduler(Scheduler::create());
  std::vector<std::string> calls;
  // Plain ints do as targets because just their addresses matter, as the keys that tell one entry
  // from another.
  int targets[5];
  const struct {
    const char* name;
    int priority;
  } entries[] = {{"b0", 0}, {"late", 5}, {"first", -3}, {"b1", 0}, {"system", kPrioritySystem}};
  for (int i = 0; i < 5; ++i) {
    std::string name = entries[i].name;
    // The name is captured by value, as the local string is gone by the time the callback runs.
    scheduler->schedulePerFrame([&calls, name](float) { calls.push_back(name); }, &targets[i],
                                entries[i].priority, false);
  }
  scheduler->update(kFrame);
  // Lower priorities run first, and the two zeros keep the order in which they were added, though
  // "late" and "first" came between them.
  EXPECT_EQ(calls, (std::vector<std::string>{"system", "first", "b0", "b1", "late"}));
}

// Unscheduling outside a tick lets the callback go at once (what it holds is
// released), whatever is swept later; a target scheduled again afterwards
// runs once per tick, and pausing reaches only the target asked for.
TEST_F(SchedulerTest, UnscheduledCallbacksGoAtOnceAndTargetsStaySeparate) {
  RefPtr<Scheduler> scheduler(Scheduler::create());
  int targets[6];
  std::vector<int> ran;
  RefPtr<Node> held(Node::create());
  for (int i = 0; i < 6; ++i) {
    // Each callback holds its own reference to the node, so the node's count shows how many
    // callbacks are still alive.
    scheduler->schedulePerFrame([&ran, i, keep = held](float) { ran.push_back(i); }, &targets[i], 0, false);
  }
  pool.clear();
  // Read after the pool has let go, so that the drop measured below comes from the callbacks
  // alone.
  const unsigned before = held->getReferenceCount();
  for (int i : {0, 2, 3}) scheduler->unscheduleUpdate(&targets[i]);
  // No tick has run since the unscheduling, so the three references must have gone during the
  // calls themselves.
  EXPECT_EQ(held->getReferenceCount(), before - 3);
  scheduler->schedulePerFrame([&ran](float) { ran.push_back(20); }, &targets[2], 0, false);
  scheduler->pauseTarget(&targets[4]);
  EXPECT_TRUE(scheduler->isTargetPaused(&targets[4]));
  EXPECT_FALSE(scheduler->isTargetPaused(&targets[5]));
  EXPECT_FALSE(scheduler->hasPerFrameUpdate(&targets[3]));
  scheduler->update(kFrame);
  // 0 and 3 are gone, 4 is paused, and target 2 runs just its new callback, after 5, because
  // scheduling again puts it at the end.
  EXPECT_EQ(ran, (std::vector<int>{1, 5, 20}));
}

// The repeat count is the number of firings after the first. With delay 0.3, interval 0.2 and
// repeat 2, steps of 0.1 reach the delay at frame 3 and then fire at 5 and 7, three times in all.
// A step of 0.35 spans three intervals of 0.1 but still fires once. Sixty float steps of 1/60 need
// not add up to exactly 1, yet the firing must fall on frame 60.
TEST_F(SchedulerTest, IntervalTimersHonourIntervalRepeatAndDelay) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float step;
    int frames;
    std::vector<int> firedAtFrame;  // 1-based frame numbers
  } cases[] = {
      {"every tick", 0.f, kRepeatForever, 0.f, 0.1f, 3, {1, 2, 3}},
      {"every second at 60 fps", 1.f, kRepeatForever, 0.f, kFrame, 181, {60, 120, 180}},
      {"once after a delay", 0.f, 0, 0.5f, 0.1f, 10, {5}},
      {"delay then two repeats", 0.2f, 2, 0.3f, 0.1f, 12, {3, 5, 7}},
      {"big step fires once per tick", 0.1f, kRepeatForever, 0.f, 0.35f, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    RefPtr<Scheduler> scheduler(Scheduler::create());
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    scheduler->schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay,
                        false, "timer");
    // The callback reads this same variable by reference, so it logs the frame being run.
    for (frame = 1; frame <= c.frames; ++frame) scheduler->update(c.step);
    EXPECT_EQ(fired, c.firedAtFrame) << c.name;
    // A timer with a finite repeat removes itself after its last firing; one that repeats forever
    // is still listed.
    EXPECT_EQ(scheduler->isScheduled("timer", &target), c.repeat == kRepeatForever) << c.name;
  }
}

TEST_F(SchedulerTest, TimerGetsTheTimeSinceItLastFired) {
  RefPtr<Scheduler> scheduler(Scheduler::create());
  int target = 0;
  std::vector<float> deltas;
  scheduler->schedule([&](float dt) { deltas.push_back(dt); }, &target, 0.25f, false, "t");
  for (int i = 0; i < 6; ++i) scheduler->update(0.1f);
  // Stops the test here if the count is off, since the lines below index both entries. Firings are
  // due at 0.25 and 0.5 and come on the ticks at 0.3 and 0.5; the sixth tick ends at 0.6, before
  // the next one at 0.75.
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_NEAR(deltas[0], 0.3f, 1e-5f);
  // The 0.05 left over counted towards the second firing, which came 0.2 s after the first.
  EXPECT_NEAR(deltas[1], 0.2f, 1e-5f);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsProgress) {
  RefPtr<Scheduler> scheduler(Scheduler::create());
  int target = 0;
  int fires = 0;
  int updates = 0;
  scheduler->schedule([&](float) { ++fires; }, &target, 1.f, false, "t");
  scheduler->schedulePerFrame([&](float) { ++updates; }, &target, 0, false);
  for (int i = 0; i < 6; ++i) scheduler->update(0.1f);
  scheduler->pauseTarget(&target);
  EXPECT_TRUE(scheduler->isTargetPaused(&target));
  // Two seconds pass while paused, enough for two firings if the time counted.
  for (int i = 0; i < 20; ++i) scheduler->update(0.1f);
  EXPECT_EQ(fires, 0);
  EXPECT_EQ(updates, 6);
  scheduler->resumeTarget(&target);
  for (int i = 0; i < 4; ++i) scheduler->update(0.1f);
  // The 0.6 s from before the pause and the 0.4 s after it make up the 1 s interval; per-frame
  // updates come to 6 + 4 = 10.
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(updates, 10);
}

// Records the dt of every per-frame update.
class FrameProbe : public Node {
 public:
  static FrameProbe* create(std::vector<float>* seen) {
    return engine::makeAutoreleased(new FrameProbe(seen), engine::noInit);
  }
  void update(float dt) override { _seen->push_back(dt); }

 private:
  explicit FrameProbe(std::vector<float>* seen) : _seen(seen) {}
  std::vector<float>* _seen;
};

// A private clock: a scheduler driven by the global one, with its own action
// manager driven by it, as a play scene sets itself up.
struct PrivateClock {
  RefPtr<Scheduler> scheduler{Scheduler::create()};
  RefPtr<ActionManager> actions{ActionManager::create()};
  // Links the chain from the top down: the global scheduler updates this one, which passes its
  // scaled time on to the action manager.
  PrivateClock() {
    Director::getInstance()->getScheduler()->scheduleUpdate(scheduler.get(), 0, false);
    scheduler->scheduleUpdate(actions.get(), 0, false);
  }
  ~PrivateClock() { Director::getInstance()->getScheduler()->unscheduleUpdate(scheduler.get()); }
};

// Ten frames are 1/6 s, so a 1 s slide over 60 covers 10. At half speed only 1/12 s arrives,
// giving 5, which is still past the 0.05 s timer. At zero nothing moves and the timer does not
// fire.
TEST_F(SchedulerTest, TimeScaleOnADrivenSchedulerStretchesOrFreezesItsWorld) {
  struct Case {
    const char* name;
    float scale;
    float expectedDt;      // what per-frame updates receive
    bool timerFires;       // a 0.05 s timer after 10 frames
    float expectedSlideX;  // a 1 s slide over 60 after 10 frames
  } cases[] = {
      {"normal", 1.f, kFrame, true, 10.f},
      {"half speed", 0.5f, kFrame * 0.5f, true, 5.f},
      {"frozen", 0.f, 0.f, false, 0.f},
  };
  for (const Case& c : cases) {
    PrivateClock clock;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    std::vector<float> seen;
    FrameProbe* fish = FrameProbe::create(&seen);
    // Both are set before the node schedules or runs anything, so its updates, timer and action
    // start out on the private clock.
    fish->setScheduler(clock.scheduler.get());
    fish->setActionManager(clock.actions.get());
    scene->addChild(fish);
    clock.scheduler->setTimeScale(c.scale);

    bool fired = false;
    fish->scheduleUpdate();
    fish->schedule([&](float) { fired = true; }, 0.05f, "timer");
    fish->runAction(SlideX::create(1.f, 60.f));
    for (int i = 0; i < 10; ++i) Director::getInstance()->mainLoopStep(kFrame);

    EXPECT_EQ(fired, c.timerFires) << c.name;
    EXPECT_NEAR(fish->getPositionX(), c.expectedSlideX, 1e-3f) << c.name;
    // The slide has used at most 1/6 of its second, so it must still be running in every case,
    // frozen included.
    EXPECT_EQ(fish->getNumberOfRunningActions(), 1u) << c.name;
    if (c.scale == 0.f) {
      // Frozen: per-frame work goes on with dt = 0, so the form can still react.
      ASSERT_EQ(seen.size(), 10u) << c.name;
      // An exact comparison holds here, because a frame time multiplied by zero is exactly zero.
      for (float dt : seen) EXPECT_EQ(dt, 0.f) << c.name;
    } else {
      ASSERT_FALSE(seen.empty()) << c.name;
      EXPECT_NEAR(seen.front(), c.expectedDt, 1e-6f) << c.name;
    }
    // Thawing carries on from where the freeze stopped.
    clock.scheduler->setTimeScale(1.f);
    for (int i = 0; i < 10; ++i) Director::getInstance()->mainLoopStep(kFrame);
    // Ten more frames at full speed add 10 to whatever was reached, so the half-speed case ends at
    // 15; time spent frozen is not made up.
    EXPECT_NEAR(fish->getPositionX(), c.expectedSlideX + 10.f, 1e-3f) << c.name;
    fish->removeFromParent();
    // Gives the next case a new director, with no scene or scheduler entries left from this one.
    Director::resetInstance();
  }
}

// Two rules cover the table: an entry removed during a tick is not called later in it, and one
// added waits for the next. So when a takes itself out and comes back, the first tick is still
// "abc", and the second is "bca" because the new entry stands last.
TEST_F(SchedulerTest, EditingDuringATickIsSafe) {
  // Three per-frame entries a, b, c (in that order); a's first call does the edit.
  struct Case {
    const char* name;
    int edit;  // see the switch below
    std::string expectedFirstTick;
    std::string expectedSecondTick;
  } cases[] = {
      {"a unschedules itself", 0, "abc", "bc"},
      {"a unschedules b, which is not called", 1, "ac", "ac"},
      {"a adds d, which starts next tick", 2, "abc", "abcd"},
      {"a unschedules everything", 3, "a", ""},
      {"a removes and re-adds itself", 4, "abc", "bca"},
      {"a unschedules c's timer", 5, "ab", "ab"},
  };
  for (const Case& c : cases) {
    RefPtr<Scheduler> s(Scheduler::create());
    int ta = 0, tb = 0, tc = 0, td = 0;
    std::string log;
    bool edited = false;
    SchedulerFunc fa = [&](float) {
      log += 'a';
      // The first callback is still scheduled on the second tick in some cases; without this check
      // it would, for example, add d a second time.
      if (edited) return;
      edited = true;
      switch (c.edit) {
        case 0: s->unscheduleUpdate(&ta); break;
        case 1: s->unscheduleUpdate(&tb); break;
        case 2: s->schedulePerFrame([&](float) { log += 'd'; }, &td, 0, false); break;
        case 3: s->unscheduleAll(); break;
        case 4:
          // The callback goes on using its captures after removing its own entry, so the scheduler
          // has to keep the running function alive until it returns.
          s->unscheduleAllForTarget(&ta);
          s->schedulePerFrame([&](float) { log += 'a'; }, &ta, 0, false);
          break;
        case 5: s->unschedule("c", &tc); break;
      }
    };
    s->schedulePerFrame(fa, &ta, 0, false);
    s->schedulePerFrame([&](float) { log += 'b'; }, &tb, 0, false);
    if (c.edit == 5) {
      // An interval of 0 makes this timer due on every tick, so its absence from the first log
      // shows that the removal took effect within the same tick.
      s->schedule([&](float) { log += 'c'; }, &tc, 0.f, false, "c");
    } else {
      s->schedulePerFrame([&](float) { log += 'c'; }, &tc, 0, false);
    }
    s->update(kFrame);
    EXPECT_EQ(log, c.expectedFirstTick) << c.name;
    log.clear();
    s->update(kFrame);
    EXPECT_EQ(log, c.expectedSecondTick) << c.name;
  }
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfStopsAtOnce) {
  RefPtr<Scheduler> s(Scheduler::create());
  int target = 0;
  int fires = 0;
  s->schedule([&](float) {
    ++fires;
    s->unschedule("self", &target);
  }, &target, 0.f, false, "self");
  for (int i = 0; i < 3; ++i) s->update(kFrame);
  // With interval 0 the timer would have fired on all three ticks had it stayed.
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(s->isScheduled("self", &target));
}

TEST_F(SchedulerTest, NodeMovedToAnotherSchedulerTakesItsTimersAlong) {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  Node* node = Node::create();
  // The scene is already running when the node joins, so the timer set next counts time from the
  // first tick.
  scene->addChild(node);
  int fires = 0;
  node->schedule([&](float) { ++fires; }, 1.f, "t");
  Director::getInstance()->getScheduler()->update(0.6f);
  RefPtr<Scheduler> own(Scheduler::create());
  node->setScheduler(own.get());
  Director::getInstance()->getScheduler()->update(1.f);
  // The old scheduler's extra second would have completed the interval, so no firing means that
  // the timer really left it.
  EXPECT_EQ(fires, 0);
  own->update(0.4f);  // 0.6 already counted on the old one
  EXPECT_EQ(fires, 1);
  EXPECT_TRUE(node->isScheduled("t"));
}

}  // namespace
}  // namespace engine
