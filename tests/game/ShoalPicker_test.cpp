// The shoal picker without a scene: the swimming limit below and from the
// opening level, the class-wide memory of recent shoals and paths, a pass
// that stops once its fish are handed out (the last group may go past),
// never repeats a remembered shoal while others remain, keeps to each
// kind's limit with the big kinds gated below the opening level, ends when
// every pick is refused, and draws from the clock's seconds.
#include "game/ShoalPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PlayTestEnv.h"
#include "engine/base/Random.h"

namespace {

class ShoalPickerTest : public ::testing::Test {
 protected:
  ShoalPickerTest() : _clock((static_cast<uint64_t>(play_test::kEpochSeconds) + 77u) * 1000u), _scope(_clock) {
    Config::_mapShoalInfo.clear();
    Config::_mapFishInfo.clear();
    ShoalPicker::setClearTime(0.f);
    addKind(1, 0);
    addKind(4, 3);
    addKind(12, 2);
  }
  static void addKind(int lv, int limit) {
    stFishInfo fish;
    fish.lv = lv;
    fish.limit = limit;
    Config::_mapFishInfo[lv] = fish;
  }
  static void addShoal(int id, int kind, int count, std::vector<std::string> paths = {"p1", "p2", "p3"}) {
    stShoalInfo shoal;
    shoal.lv = id;
    shoal.fish_lv = kind;
    shoal.min_num = shoal.max_num = count;
    shoal.paths = std::move(paths);
    Config::_mapShoalInfo[id] = shoal;
  }
  /// One pass; the sizes of the groups handed out, in order.
  std::vector<int> pass(int n, std::map<int, int> alive = {}, int level = 5) {
    std::vector<int> sizes;
    _picker.pass(n, std::move(alive), level, 5, [&sizes](const std::vector<stMoveInfo>& moves) {
      sizes.push_back(static_cast<int>(moves.size()));
    });
    return sizes;
  }

  engine::ManualClock _clock;
  engine::ScopedClock _scope;
  play_test::TableScope _tables;
  ShoalPicker _picker;
};

TEST_F(ShoalPickerTest, BelowTheOpeningLevelHalfAsManyFishSwim) {
  const struct {
    int max, level, limit;
  } cases[] = {{20, 3, 10}, {20, 4, 10}, {20, 5, 20}, {20, 9, 20}, {21, 1, 10}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.max) + " at level " + std::to_string(c.level));
    EXPECT_EQ(ShoalPicker::swimLimit(c.max, c.level, 5), c.limit);
  }
}

TEST_F(ShoalPickerTest, APassStopsOnceItsFishAreOutEvenIfTheLastGroupGoesPast) {
  addShoal(0, 1, 7);
  EXPECT_EQ(pass(5), (std::vector<int>{7}));
  addShoal(1, 1, 2);
  ShoalPicker::setClearTime(0.f);
  _picker.tick(3.5f);  // forget
  const std::vector<int> sizes = pass(8);
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0] + sizes[1], 9);
}

TEST_F(ShoalPickerTest, NoShoalComesTwiceWhileItIsRememberedAndOthersRemain) {
  for (int id = 0; id < 6; ++id) addShoal(id, 1, 1);
  // Ticks of 1 s with passes of two: the lists are forgotten whenever the
  // class-wide clock passes 3 s, so six picks fit between two clearings.
  size_t longest = 0;
  for (int tick = 0; tick < 30; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    _picker.tick(1.f);
    pass(2);
    const std::vector<int>& recent = _picker.getRecentShoals();
    const std::set<int> distinct(recent.begin(), recent.end());
    EXPECT_EQ(distinct.size(), recent.size()) << "a remembered shoal came again";
    EXPECT_EQ(_picker.getRecentPaths().size(), recent.size());
    longest = std::max(longest, recent.size());
  }
  EXPECT_EQ(longest, 6u) << "three passes between clearings";
  // Past 3 s the clock keeps its remainder; it is shared by every picker.
  ShoalPicker::setClearTime(2.f);
  ShoalPicker other;
  other.tick(1.5f);
  EXPECT_FLOAT_EQ(ShoalPicker::getClearTime(), 0.5f);
}

TEST_F(ShoalPickerTest, EachKindKeepsToItsLimitAndTheBigKindsWaitForTheOpeningLevel) {
  addShoal(0, 12, 1);
  const struct {
    const char* name;
    int alive;
    int level;
    bool spawned;
  } cases[] = {
      {"below the opening level", 0, 3, false},
      {"from the opening level", 0, 5, true},
      {"one of two alive", 1, 5, true},
      {"two of two alive", 2, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShoalPicker picker;
    std::vector<int> sizes;
    picker.pass(1, {{12, c.alive}}, c.level, 5, [&sizes](const std::vector<stMoveInfo>& m) { sizes.push_back(int(m.size())); });
    EXPECT_EQ(!sizes.empty(), c.spawned);
  }
  // A kind without a limit is never refused.
  addShoal(1, 1, 1);
  Config::_mapShoalInfo.erase(0);
  EXPECT_EQ(pass(3, {{1, 1000}}).size(), 3u);
}

TEST_F(ShoalPickerTest, APassEndsWhenEveryPickIsRefusedOrEmpty) {
  addShoal(0, 12, 1);
  addShoal(1, 4, 1);
  addShoal(2, 1, 3, {});  // no path: no group
  addShoal(3, 1, 0);      // no fish
  EXPECT_TRUE(pass(5, {{12, 2}, {4, 3}}).empty());
  Config::_mapShoalInfo.clear();
  EXPECT_TRUE(pass(5).empty()) << "no shoals, no fish";
}

TEST_F(ShoalPickerTest, OnceTheCandidatesAreUsedUpOnlyShoalsOfTheTableAreDrawn) {
  for (const int id : {5, 9, 100}) addShoal(id, 1, 1);
  EXPECT_EQ(pass(10).size(), 10u);
  for (const int id : _picker.getRecentShoals()) EXPECT_TRUE(id == 5 || id == 9 || id == 100) << id;
}

TEST_F(ShoalPickerTest, APassDrawsFromTheClocksSecondsWhateverCameBefore) {
  for (int id = 0; id < 8; ++id) addShoal(id, 1, 1);
  std::vector<std::vector<int>> picks;
  for (const uint32_t earlier : {1u, 999u}) {
    engine::Random::shared().seed(earlier);
    ShoalPicker picker;
    picker.pass(4, {}, 5, 5, [](const std::vector<stMoveInfo>&) {});
    picks.push_back(picker.getRecentShoals());
  }
  EXPECT_EQ(picks[0], picks[1]);
  _clock.advance(1000);
  ShoalPicker later;
  later.pass(4, {}, 5, 5, [](const std::vector<stMoveInfo>&) {});
  EXPECT_NE(later.getRecentShoals(), picks[0]) << "a second later, another draw";
}

}  // namespace
