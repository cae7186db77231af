#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"

namespace {

struct Tracked : engine::Ref {
  explicit Tracked(bool* alive) : _alive(alive) { *_alive = true; }
  ~Tracked() override { *_alive = false; }
  bool* _alive;
};

TEST(Ref, AutoreleasedObjectLivesUntilItsPoolDrains) {
  bool alive = false;
  {
    engine::AutoreleasePool pool;
    auto* t = new Tracked(&alive);
    t->autorelease();
    EXPECT_TRUE(alive);
    pool.clear();
    EXPECT_FALSE(alive);
  }
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
  bool alive = false;
  engine::AutoreleasePool pool;
  auto* t = new Tracked(&alive);
  t->autorelease();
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

TEST(Clock, WrappedDifferenceCrossesTheWrap) {
  EXPECT_EQ(engine::elapsedMillis32(0xFFFFFF00u, 0x00000010u), 0x110u);
  engine::ManualClock clock(0xFFFFFFF0ull);
  engine::ScopedClock guard(clock);
  uint32_t before = engine::Clock::current().nowMillis32();
  clock.advance(0x20);
  EXPECT_EQ(engine::elapsedMillis32(before, engine::Clock::current().nowMillis32()), 0x20u);
}

}  // namespace
