/*
 * Checks when reference-counted objects are deleted, and how the clocks count. The lifetime tests
 * use an object that writes to a bool owned by the test when it is built and destroyed, so a
 * deletion can be seen without touching the dead object. References move between the creator, an
 * AutoreleasePool and RefPtr, and the tests follow the count through each hand-over. The clock
 * tests use hand-driven clocks, so no real time passes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"

namespace {

struct Tracked : engine::Ref {
  explicit Tracked(bool* alive) : _alive(alive) { *_alive = true; }
  ~Tracked() override { *_alive = false; }
  // Written by the destructor, so the bool must outlive the object. The tests declare it before
  // the pool or empty the pool before it goes out of scope.
  bool* _alive;
};

TEST(Ref, AutoreleasedObjectLivesUntilItsPoolDrains) {
  bool alive = false;
  {
    engine::AutoreleasePool pool;
    auto* t = new Tracked(&alive);
    t->autorelease();
    EXPECT_TRUE(alive);
    // The pool held the only reference, so `t` dangles from here on.
    pool.clear();
    EXPECT_FALSE(alive);
  }
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
  bool alive = false;
  engine::AutoreleasePool pool;
  auto* t = new Tracked(&alive);
  t->autorelease();
  // The count is now 2, the pool's and this one; the drain takes it back to 1.
  t->retain();
  pool.clear();
  EXPECT_TRUE(alive);
  EXPECT_EQ(t->getReferenceCount(), 1u);
  t->release();
  EXPECT_FALSE(alive);
}

TEST(Ref, RefPtrReleasesOnScopeExit) {
  bool alive = false;
  {
    engine::RefPtr<Tracked> p(new Tracked(&alive));
    p->release();  // the creator's reference; the RefPtr keeps its own
    EXPECT_TRUE(alive);
  }
  EXPECT_FALSE(alive);
}

TEST(Ref, AdoptedRefPtrTakesTheCreatorsReference) {
  bool alive = false;
  {
    // adopt() adds no reference of its own, so the count stays 1 and no release() is needed,
    // unlike in the test above.
    auto p = engine::RefPtr<Tracked>::adopt(new Tracked(&alive));
    EXPECT_EQ(p->getReferenceCount(), 1u);
    engine::RefPtr<Tracked> copy = p;
    EXPECT_EQ(p->getReferenceCount(), 2u);
    Tracked* plain = copy;  // reads as the pointer it holds
    EXPECT_EQ(plain, p.get());
  }
  EXPECT_FALSE(alive);
}

struct Initialised : Tracked {
  using Tracked::Tracked;
  // The answer can be changed between construction and init, which is how the refusing case below
  // is made.
  bool init() { return _initOk; }
  bool _initOk = true;
  int _setting = 0;
};

TEST(Ref, MakeAutoreleasedHandsOverOrDeletes) {
  engine::AutoreleasePool pool;
  // The init step may be the object's own init(), a callable returning void, which counts as
  // success, a callable returning bool, or noInit.
  const struct {
    const char* what;
    std::function<Initialised*(bool*)> make;
    bool made;
  } cases[] = {
      {"own init says yes", [](bool* a) { return engine::makeAutoreleased(new Initialised(a)); }, true},
      {"own init says no",
       [](bool* a) {
         auto* o = new Initialised(a);
         o->_initOk = false;
         return engine::makeAutoreleased(o);
       },
       false},
      {"init step that cannot fail",
       [](bool* a) { return engine::makeAutoreleased(new Initialised(a), [](Initialised& o) { o._setting = 7; }); },
       true},
      {"init step that fails",
       [](bool* a) { return engine::makeAutoreleased(new Initialised(a), [](auto&) { return false; }); }, false},
      {"nothing to init", [](bool* a) { return engine::makeAutoreleased(new Initialised(a), engine::noInit); }, true},
  };
  for (const auto& c : cases) {
    bool alive = false;
    Initialised* made = c.make(&alive);
    EXPECT_EQ(made != nullptr, c.made) << c.what;
    // The pool has not been drained yet, so a false here can only come from deletion inside
    // makeAutoreleased.
    EXPECT_EQ(alive, c.made) << c.what << ": a refused object is deleted at once";
    if (made) {
      EXPECT_TRUE(pool.contains(made)) << c.what;
      EXPECT_EQ(made->getReferenceCount(), 1u) << c.what << ": the one reference is the pool's";
    }
    // Drains before `alive` ends with this iteration, since the destructor writes to it.
    pool.clear();
    EXPECT_FALSE(alive) << c.what;
  }
}

TEST(Clock, WrappedDifferenceCrossesTheWrap) {
  // 0x100 up to the wrap plus 0x10 after it gives 0x110.
  EXPECT_EQ(engine::elapsedMillis32(0xFFFFFF00u, 0x00000010u), 0x110u);
  // Adding 0x20 gives 0x100000010, whose low 32 bits are 0x10: smaller than the earlier reading,
  // yet the difference is still 0x20.
  engine::ManualClock clock(0xFFFFFFF0ull);
  engine::ScopedClock guard(clock);
  uint32_t before = engine::Clock::current().nowMillis32();
  clock.advance(0x20);
  EXPECT_EQ(engine::elapsedMillis32(before, engine::Clock::current().nowMillis32()), 0x20u);
}

TEST(Clock, SteppedClockAddsStepsWithoutDrift) {
  // Each step alone is a fraction of a millisecond away from a whole one;
  // the clock reads the whole milliseconds of their total.
  const struct {
    double step;
    int steps;
    uint64_t millis;
  } cases[] = {
      {1.0 / 60.0, 60, 1000},    // truncating each step would give 960
      {1.0 / 60.0, 3600, 60000}, // a minute of frames
      {1.0 / 3.0, 3, 1000},
      {0.0004, 10, 4},           // steps shorter than a millisecond still count
  };
  for (const auto& c : cases) {
    // A start other than zero shows that the steps are added to it, while elapsedSeconds() counts
    // the steps alone.
    engine::SteppedClock clock(5000);
    for (int i = 0; i < c.steps; ++i) clock.advance(c.step);
    EXPECT_EQ(clock.nowMillis(), 5000 + c.millis) << c.step << " x " << c.steps;
    EXPECT_NEAR(clock.elapsedSeconds(), c.step * c.steps, 1e-9);
    // Whole seconds, rounded down: 5004 ms reads as 5.
    EXPECT_EQ(clock.epochSeconds(), static_cast<int64_t>((5000 + c.millis) / 1000));
  }
}

}  // namespace
