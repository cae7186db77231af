// The task rule without a scene: each task kind measured by its own value
// (this visit's dearest tap and richest net, coins held or ever won, the
// super mode's coins, the level, items found, fish kinds caught or the tally
// of one kind) against its goal, and unknown kinds that never complete.
#include "game/TaskTally.h"

#include <gtest/gtest.h>

#include <climits>

#include "PlayTestEnv.h"
#include "data/Config.h"

namespace {

stTaskInfo task(int type, int need1, int need2) {
  stTaskInfo t;
  t.id = 1;
  t.type = type;
  t.need1 = need1;
  t.need2 = need2;
  return t;
}

TEST(TaskTallyTest, EachKindComparesItsOwnValueWithTheGoal) {
  play_test::TableScope tables;
  Config::_mapUserLvInfo[7].lv = 7;
  UserInfo player;
  player.setCoin(500);
  player.setTotalCoin(9000);
  player.setLv(7);
  player.setTotalItem(4);
  for (const int kind : {1, 2, 3, 5, 8, 12, 13, 20, 21}) player.addFishNum(kind, 1);
  const TaskTally visit{300, 120, 80};
  const struct {
    const char* name;
    int type, need1, need2;
    bool done;
  } cases[] = {
      {"dearest tap reached", 0, 0, 300, true},       {"dearest tap short", 0, 0, 301, false},
      {"richest net reached", 1, 0, 120, true},       {"richest net short", 1, 0, 121, false},
      {"coins held", 2, 0, 500, true},                {"coins held short", 2, 0, 501, false},
      {"coins ever won", 2, 1, 9000, true},           {"coins ever won short", 2, 1, 9001, false},
      {"super coins", 2, 2, 80, true},                {"super coins short", 2, 2, 81, false},
      {"an unknown coin count", 2, 3, 0, false},      {"level reached", 3, 0, 7, true},
      {"level short", 3, 0, 8, false},                {"items found", 4, 0, 4, true},
      {"items short", 4, 0, 5, false},                {"nine kinds of ten", 5, -1, 10, false},
      {"nine kinds caught", 5, -1, 9, true},          {"kind 12 caught", 5, 12, 1, true},
      {"kind 4 never caught", 5, 4, 1, false},        {"an unknown kind", 6, 0, 0, false},
      {"a negative kind", -1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isTaskDone(task(c.type, c.need1, c.need2), visit, player), c.done);
  }
}

TEST(TaskTallyTest, TheTenthKindCompletesTheKindsTask) {
  play_test::TableScope tables;
  UserInfo player;
  const stTaskInfo kinds = task(5, -1, 10);
  for (int kind = 1; kind <= 10; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    EXPECT_FALSE(isTaskDone(kinds, TaskTally{}, player));
    player.addFishNum(kind, 1);
    // A kind caught again still counts once.
    player.addFishNum(kind, 1);
  }
  EXPECT_TRUE(isTaskDone(kinds, TaskTally{}, player));
}

TEST(TaskTallyTest, TheVisitKeepsItsDearestTapItsRichestNetAndTheSuperModesCoins) {
  TaskTally visit;
  visit.noteTap(100);
  visit.noteTap(40);
  visit.noteCatch(300, false);
  visit.noteCatch(120, true);
  visit.noteCatch(80, true);
  EXPECT_EQ(visit.maxShootCost, 100);
  EXPECT_EQ(visit.maxCatchCoin, 300);
  EXPECT_EQ(visit.superCoin, 200) << "only the super mode's catches";
  visit.restartSuper();
  EXPECT_EQ(visit.superCoin, 0);
  // Tallies past the int range stay at its top instead of turning negative.
  visit.noteTap(1LL << 40);
  visit.noteCatch(INT_MAX, true);
  visit.noteCatch(INT_MAX, true);
  EXPECT_EQ(visit.maxShootCost, INT_MAX);
  EXPECT_EQ(visit.superCoin, INT_MAX);
}

}  // namespace
