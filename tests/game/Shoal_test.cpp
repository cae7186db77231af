// Groups of fish descriptions from shoal records: their size, formation and
// path, with the paths other groups took avoided where the shoal has others.
#include "game/Shoal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/Config.h"
#include "engine/base/Random.h"

namespace {

// Feeds hand-made shoal records to the group builders under a run of fixed seeds and gathers the
// outcomes in a set. Comparing that set with the expected one works both ways: a value outside it
// fails, and so does an allowed value that never turned up. The record's level, kind and speed are
// fixed, so the fields copied into each fish can be checked. The last tests go through the Config
// tables instead, which outlive a test, so the ids they use are erased.
stShoalInfo shoal(int minNum, int maxNum, int type, std::vector<std::string> paths) {
  stShoalInfo s;
  s.lv = 77;
  s.fish_lv = 5;
  s.min_num = minNum;
  s.max_num = maxNum;
  s.type = type;
  s.speed = 0.009f;
  s.paths = std::move(paths);
  return s;
}

TEST(ShoalTest, GroupSizesStayInTheShoalsRange) {
  struct Case {
    const char* what;
    int minNum, maxNum;
    std::set<size_t> sizes;  // every size seen over the seeds
  };
  const Case cases[] = {
      {"fixed size", 3, 3, {3}},
      {"a range", 2, 4, {2, 3, 4}},
      {"largest below least: the least", 4, 2, {4}},
      {"no fish", 0, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<size_t> seen;
    // Seeding before each draw makes the run repeatable: a size seen once is seen on every run.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      engine::Random::shared().seed(seed);
      const std::vector<stMoveInfo> group = Shoal::getFishMoveInfo(shoal(c.minNum, c.maxNum, 0, {"a"}), {});
      seen.insert(group.size());
      for (size_t i = 0; i < group.size(); ++i) {
        // Indexes count up from 0 in the order of the group.
        EXPECT_EQ(group[i].index, static_cast<int>(i)) << "seed " << seed;
        EXPECT_EQ(group[i].fish_lv, 5) << "seed " << seed;
        EXPECT_EQ(group[i].speed, 0.009f) << "seed " << seed;
        EXPECT_EQ(group[i].time, 0.f) << "seed " << seed;
        EXPECT_EQ(group[i].path, "a") << "seed " << seed;
      }
    }
    EXPECT_EQ(seen, c.sizes);
  }
}

TEST(ShoalTest, EitherFormationIsACoinTossSharedByTheGroup) {
  std::set<int> formations;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::shared().seed(seed);
    // Type 2 asks for either formation. The draw has to happen once per group, since all three
    // fish must agree.
    const std::vector<stMoveInfo> group = Shoal::getFishMoveInfo(shoal(3, 3, 2, {"a"}), {});
    ASSERT_EQ(group.size(), 3u) << "seed " << seed;
    for (const stMoveInfo& m : group) EXPECT_EQ(m.type, group.front().type) << "seed " << seed;
    formations.insert(group.front().type);
  }
  EXPECT_EQ(formations, (std::set<int>{0, 1}));
  // Types 0 and 1 are kept as given, with no toss.
  for (int type : {0, 1}) {
    EXPECT_EQ(Shoal::getFishMoveInfo(shoal(2, 2, type, {"a"}), {}).front().type, type);
  }
}

TEST(ShoalTest, PathsTakenByOtherGroupsAreAvoidedWhileOthersRemain) {
  const stShoalInfo s = shoal(1, 1, 0, {"a", "b", "c"});
  struct Case {
    const char* what;
    std::vector<std::string> avoid;
    std::set<std::string> allowed;
  };
  // The avoided list may name paths the shoal doesn't have, such as "elsewhere"; they take nothing
  // away from the choice.
  const Case cases[] = {
      {"nothing avoided", {}, {"a", "b", "c"}},
      {"two avoided", {"a", "c", "elsewhere"}, {"b"}},
      {"all avoided: any of them", {"c", "b", "a"}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      engine::Random::shared().seed(seed);
      const std::vector<stMoveInfo> group = Shoal::getFishMoveInfo(s, c.avoid);
      // An assertion, because front() on an empty group would be undefined.
      ASSERT_EQ(group.size(), 1u) << "seed " << seed;
      seen.insert(group.front().path);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST(ShoalTest, AShoalWithoutPathsOrRecordGivesNoGroup) {
  // The record asks for 3 to 5 fish, so an empty group can only come from the missing paths.
  EXPECT_TRUE(Shoal::getFishMoveInfo(shoal(3, 5, 0, {}), {}).empty());
  Config::_mapShoalInfo.erase(98765);
  EXPECT_TRUE(Shoal::getFishMoveInfo(98765, {}).empty());
  EXPECT_TRUE(Shoal::getSpFishMoveInfo(98765, {}).empty());
}

TEST(ShoalTest, TableLookupsUseTheirOwnTable) {
  // The same id sits in both tables with a different size and path, so a lookup in the wrong table
  // shows at once.
  Config::_mapShoalInfo[4242] = shoal(2, 2, 0, {"plain"});
  Config::_mapSpShoalInfo[4242] = shoal(1, 1, 1, {"special"});
  EXPECT_EQ(Shoal::getFishMoveInfo(4242, {}).size(), 2u);
  const std::vector<stMoveInfo> sp = Shoal::getSpFishMoveInfo(4242, {});
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_EQ(sp.front().path, "special");
  Config::_mapShoalInfo.erase(4242);
  Config::_mapSpShoalInfo.erase(4242);
}

}  // namespace
