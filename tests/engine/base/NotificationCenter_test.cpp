// Named events: delivery order, duplicates, and observers that change the
// list while a notification is being delivered.
#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"

namespace engine {
namespace {

// The center is shared by the whole process. The three ints serve only as target addresses, and
// their observers must be gone before the fixture and the captured locals are.
class NotificationCenterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int* t : {&a, &b, &c}) center->removeAllObservers(t);
  }
  NotificationCenter* center = NotificationCenter::getInstance();
  int a = 0, b = 0, c = 0;
  std::string log;
};

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInOrderWithThePayload) {
  AutoreleasePool pool;
  int seen = -1;
  // b registers before a, so the expected "ba" shows the order of registration and not that of the
  // addresses.
  center->addObserver(&b, [&](Ref*) { log += 'b'; }, "coins");
  center->addObserver(&a, [&](Ref* o) {
    log += 'a';
    seen = static_cast<Integer*>(o)->getValue();
  }, "coins");
  center->addObserver(&a, [&](Ref*) { log += 'x'; }, "coins");  // same target and name: ignored
  center->addObserver(&c, [&](Ref*) { log += 'c'; }, "other");
  center->postNotification("coins", Integer::create(25));
  EXPECT_EQ(log, "ba");
  EXPECT_EQ(seen, 25);
  EXPECT_TRUE(center->hasObserver(&a, "coins"));
  center->removeObserver(&a, "coins");
  log.clear();
  // This post carries no payload. The observer of a reads its payload unchecked, so it had to be
  // removed first.
  center->postNotification("coins");
  EXPECT_EQ(log, "b");
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryApplyAsDocumented) {
  struct Case {
    const char* name;
    int edit;
    std::string firstPost;
    std::string secondPost;
  } cases[] = {
      {"removing a later observer skips it", 0, "a", "a"},
      {"removing itself still lets the rest run", 1, "ab", "b"},
      {"adding waits for the next post", 2, "ab", "abc"},
  };
  for (const Case& k : cases) {
    log.clear();
    // Limits the edit to the first post; the second post then shows the list that the edit left
    // behind.
    bool edited = false;
    center->addObserver(&a, [&](Ref*) {
      log += 'a';
      if (edited) return;
      edited = true;
      if (k.edit == 0) center->removeObserver(&b, "e");
      // The callback goes on to read its captures after removing itself, so the center has to keep
      // the function alive until the call returns.
      if (k.edit == 1) center->removeObserver(&a, "e");
      if (k.edit == 2) center->addObserver(&c, [&](Ref*) { log += 'c'; }, "e");
    }, "e");
    center->addObserver(&b, [&](Ref*) { log += 'b'; }, "e");
    center->postNotification("e");
    EXPECT_EQ(log, k.firstPost) << k.name;
    log.clear();
    center->postNotification("e");
    EXPECT_EQ(log, k.secondPost) << k.name;
    // A second registration for the same target and name is ignored, so a leftover observer would
    // keep the next case's callback out and run with references to dead locals.
    for (int* t : {&a, &b, &c}) center->removeAllObservers(t);
  }
}

}  // namespace
}  // namespace engine
