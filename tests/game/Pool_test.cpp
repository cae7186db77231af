// The pool hands out its first idle object, skips the one it is told to keep
// apart, and makes a new one only when none is idle.
#include "game/Pool.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

class Item : public engine::Ref {
 public:
  static Item* create() {
    auto* item = new Item();
    item->autorelease();
    return item;
  }
  int getState() const { return state; }
  int state = 0;
};

TEST(PoolTest, FirstIdleInOrderOfArrivalElseANewOne) {
  engine::AutoreleasePool scope;
  Pool<Item> pool;
  int made = 0;
  auto make = [&made] {
    ++made;
    return Item::create();
  };
  Item* a = pool.obtain(make);
  a->state = 1;
  Item* b = pool.obtain(make);
  b->state = 2;
  Item* c = pool.obtain(make);
  EXPECT_EQ(made, 3);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.obtain(make), c);  // idle: handed out again
  a->state = 0;
  EXPECT_EQ(pool.obtain(make), a);  // the earliest idle one first
  EXPECT_EQ(pool.findIdle(a), c);   // ... unless it is kept apart
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_EQ(pool.countBusy(), 1u);
}

TEST(PoolTest, KeepsWhatItHoldsAliveAndIgnoresNothingAndRepeats) {
  Pool<Item> pool;
  Item* kept = nullptr;
  {
    engine::AutoreleasePool scope;
    kept = pool.obtain([] { return Item::create(); });
    pool.add(kept);
    pool.add(nullptr);
    EXPECT_EQ(pool.obtain([]() -> Item* { return nullptr; }), kept);
  }
  EXPECT_EQ(pool.size(), 1u);
  EXPECT_EQ(kept->getReferenceCount(), 1u);  // the pool's reference
  kept->state = 1;
  EXPECT_EQ(pool.obtain([]() -> Item* { return nullptr; }), nullptr);
  EXPECT_EQ(pool.size(), 1u);
}

}  // namespace
