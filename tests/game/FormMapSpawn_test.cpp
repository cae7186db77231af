// Spawning in the play scene: ticks on the private clock ("fish_born_time")
// hand shoals to pooled fish until the swimming limit is reached (half of it
// below the opening level), big kinds keep to their limit and wait for the
// opening level, a pass ends with the group that takes it past its number,
// remembered shoals do not come again, nothing is born while the fish stand
// still, and the special fish with its marker comes back as soon as the
// previous one is home.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <set>

#include "PlayTestEnv.h"
#include "game/Fish.h"

namespace {

class FormMapSpawnTest : public play_test::PlayTest {
 protected:
  FormMapSpawnTest() {
    Config::_mapShoalInfo.clear();
    Config::_mapSpShoalInfo.clear();
  }
  int swimming() const { return static_cast<int>(fishIn(FISH_STATE_MOVE).size()); }
  /// Fish of `kind` that are alive (born, swimming, hit or caught).
  int alive(int kind) const {
    int n = 0;
    for (int state = FISH_STATE_BORN; state <= FISH_STATE_CATCH; ++state) {
      for (Fish* fish : fishIn(state)) n += fish->getInfo().lv == kind;
    }
    return n;
  }
};

TEST_F(FormMapSpawnTest, TicksFillTheSeaUpToTheSwimmingLimit) {
  addShoal(0, 1, 1);  // kind 1 has no limit of its own
  const struct {
    int level;
    int swimming;
  } cases[] = {{3, 10}, {5, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Config::_userInfo.setLv(c.level);
    ASSERT_NE(enterPlay(), nullptr);
    run(0.9f);
    EXPECT_EQ(swimming(), 0) << "the first tick comes after a second";
    run(0.2f);
    EXPECT_EQ(swimming(), 5) << "five fish a tick, started by the tick that hands them out";
    run(10.f);
    EXPECT_EQ(swimming(), c.swimming);
  }
}

TEST_F(FormMapSpawnTest, TheTickComesEveryFishBornTime) {
  addShoal(0, 1, 1);
  for (const int ms : {500, 1000}) {
    SCOPED_TRACE(std::to_string(ms) + " ms");
    Config::_mapCommonInfo["fish_born_time"] = ms;
    ASSERT_NE(enterPlay(), nullptr);
    run(1.05f);
    EXPECT_EQ(swimming(), 5 * 1000 / ms);
  }
}

TEST_F(FormMapSpawnTest, BigKindsWaitForTheOpeningLevelAndKeepToTheirLimit) {
  addShoal(0, 12, 1);  // limit 2
  addShoal(1, 1, 1);
  for (const int level : {3, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Config::_userInfo.setLv(level);
    ASSERT_NE(enterPlay(), nullptr);
    int most = 0;
    for (int t = 0; t < 12; ++t) {
      run(1.f);
      most = std::max(most, alive(12));
    }
    EXPECT_EQ(most, level < 5 ? 0 : 2);
    EXPECT_GT(alive(1), 0);
  }
}

TEST_F(FormMapSpawnTest, AGroupOfSevenEndsAPassOfFive) {
  addShoal(0, 5, 7);
  ASSERT_NE(enterPlay(), nullptr);
  run(1.05f);
  EXPECT_EQ(swimming(), 7);
  EXPECT_EQ(form()->getShoalPicker().getRecentShoals(), std::vector<int>{0});
}

TEST_F(FormMapSpawnTest, RememberedShoalsDoNotComeAgain) {
  for (int id = 0; id < 6; ++id) addShoal(id, 1, 1);
  Config::_mapCommonInfo["fish_born_num"] = 2;
  ASSERT_NE(enterPlay(), nullptr);
  for (int t = 0; t < 10; ++t) {
    run(1.f);
    const std::vector<int>& recent = form()->getShoalPicker().getRecentShoals();
    EXPECT_EQ(std::set<int>(recent.begin(), recent.end()).size(), recent.size()) << "after tick " << t;
  }
}

TEST_F(FormMapSpawnTest, NothingIsBornWhileTheFishStandStill) {
  addShoal(0, 1, 1);
  ASSERT_NE(enterPlay(), nullptr);
  form()->pauseAllFish();
  const float memory = ShoalPicker::getClearTime();
  run(3.05f);
  EXPECT_EQ(swimming(), 0);
  EXPECT_TRUE(fishIn(FISH_STATE_BORN).empty());
  EXPECT_FLOAT_EQ(ShoalPicker::getClearTime(), memory) << "the memory's clock stood still too";
  form()->resumeAllFish();
  run(1.f);
  EXPECT_EQ(swimming(), 5);
}

TEST_F(FormMapSpawnTest, TheSpecialFishComesBackAsSoonAsThePreviousOneIsHome) {
  addShoal(0, 2, 1, 0.01f, {"cross_1"}, true);
  ASSERT_NE(enterPlay(), nullptr);
  Fish* sp = form()->getSpFish();
  const float first = form()->getSpTime();
  EXPECT_GE(first, 45.f);
  EXPECT_LT(first, 90.f);
  EXPECT_EQ(sp->getState(), FISH_STATE_IDLE);

  form()->setSpTime(0.01f);
  run(0.05f);
  EXPECT_EQ(sp->getState(), FISH_STATE_BORN) << "prepared by the frame";
  EXPECT_TRUE(sp->getIsSP()) << "with its marker";
  EXPECT_EQ(sp->getInfo().lv, 2);
  EXPECT_GE(form()->getSpTime(), 45.f);
  run(1.f);
  EXPECT_EQ(sp->getState(), FISH_STATE_MOVE) << "started by the next tick";

  // Due again while it still swims: it waits for the fish to come home.
  form()->setSpTime(0.01f);
  run(0.5f);
  EXPECT_EQ(sp->getState(), FISH_STATE_MOVE);
  EXPECT_LT(form()->getSpTime(), 0.f);
  sp->setState(FISH_STATE_IDLE);
  frame();
  EXPECT_EQ(sp->getState(), FISH_STATE_BORN) << "prepared on the first frame it is home";
  EXPECT_TRUE(sp->getIsSP());
  EXPECT_GE(form()->getSpTime(), 45.f);
}

}  // namespace
