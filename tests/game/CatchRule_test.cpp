// The catch rule without a scene: a fish's chance for each bullet kind with
// the player's and the combo's bonuses (none for the side cannons, none for
// a catch type the fish lacks), the roll's odds over many seeded rolls, a
// net's multiplier and truncated sums, and the coin burst a net earns.
#include "game/CatchRule.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

stFishInfo fishWithChances(std::vector<int> chances) {
  stFishInfo fish;
  fish.catch_chances = std::move(chances);
  return fish;
}

TEST(CatchRuleTest, AFishsChanceIsItsEntryForTheBulletPlusTheBonuses) {
  const stFishInfo fish = fishWithChances({100, 250, 400});
  const CatchBonus bonus{200, 30};
  const struct {
    int catchType;
    bool side;
    int chance;
  } cases[] = {
      {0, false, 330}, {1, false, 480}, {2, false, 630},
      {2, true, 400},                     // side cannons: the fish's entry alone
      {3, false, 230}, {-1, false, 230},  // no entry: 0 of its own
      {3, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("catch type " + std::to_string(c.catchType) + (c.side ? ", side cannon" : ""));
    EXPECT_EQ(catchChance(fish, c.catchType, bonus, c.side), c.chance);
  }
  EXPECT_EQ(catchChance(stFishInfo(), 0, CatchBonus{}, false), 0);
}

TEST(CatchRuleTest, TheRollSucceedsWithChanceOneLessInAThousand) {
  const uint32_t seed = 977;
  SCOPED_TRACE("seed " + std::to_string(seed));
  engine::Random::shared().seed(seed);
  for (const int chance : {0, 1, 2, 301, 800, 1000, 1001, 1500}) {
    SCOPED_TRACE("chance " + std::to_string(chance));
    int caught = 0;
    const int rolls = 20000;
    for (int i = 0; i < rolls; ++i) caught += rollCatch(chance);
    const double expected = chance <= 1 ? 0.0 : std::min(1.0, (chance - 1) / 1000.0);
    EXPECT_NEAR(static_cast<double>(caught) / rolls, expected, 0.012);
    if (expected == 0.0 || expected == 1.0) {
      EXPECT_EQ(caught, expected == 0.0 ? 0 : rolls);
    }
  }
}

TEST(CatchRuleTest, TheTallyCountsEveryRollByItsChance) {
  engine::Random::shared().seed(5);
  rollTally().clear();
  for (int i = 0; i < 300; ++i) rollCatch(301);
  for (int i = 0; i < 50; ++i) rollCatch(1500);
  rollCatch(-4);
  const RollTally& tally = rollTally();
  EXPECT_EQ(tally.rolls[301], 300);
  EXPECT_GT(tally.caught[301], 0);
  EXPECT_LT(tally.caught[301], 300);
  EXPECT_EQ(tally.rolls[RollTally::kSlots - 1], 50) << "every chance from 1001 up in the last slot";
  EXPECT_EQ(tally.caught[RollTally::kSlots - 1], 50);
  EXPECT_EQ(tally.rolls[0], 1) << "a negative chance counts as 0";
  rollTally().clear();
  EXPECT_EQ(rollTally().rolls[301], 0);
}

TEST(CatchRuleTest, ANetPaysAtTheComboMultiplierAndTruncatesItsSums) {
  // Multiplier 10 with a combo coin bonus of 150: m = 11.5.
  const float m = netCoinMultiplier(10, 150);
  EXPECT_FLOAT_EQ(m, 11.5f);
  EXPECT_EQ(static_cast<int>(m) * 3, 33) << "a fish of coin 3 flies 33 coins";
  stFishInfo fish;
  fish.coin = 3;
  fish.exp = 1;
  fish.power = 2;
  fish.combo = 4;
  NetSums sums;
  sums.add(fish, m);
  EXPECT_EQ(sums.coins, 34) << "while the net's sum grows by 34.5, truncated";
  sums.add(fish, m);
  EXPECT_EQ(sums.caught, 2);
  EXPECT_EQ(sums.coins, 68);
  EXPECT_EQ(sums.exp, 22) << "11.5 truncated to 11, then 22.5 to 22";
  EXPECT_EQ(sums.power, 46);
  EXPECT_EQ(sums.combo, 8) << "combo points are not multiplied";
  EXPECT_FLOAT_EQ(netCoinMultiplier(1, 0), 1.f);
}

TEST(CatchRuleTest, RichNetsEarnABurstBySizeAgainstTheShotsCost) {
  const struct {
    int coins;
    int weaponCoin;
    float m;
    int kind;
  } cases[] = {
      {12 * 30, 3, 10.f, 1}, {4 * 30, 3, 10.f, -1}, {5 * 30, 3, 10.f, 0},
      {10 * 30, 3, 10.f, 1}, {20 * 30, 3, 10.f, 2}, {1000, 3, 1.f, 2},
      {1000, 0, 10.f, -1},  // a cannon that costs nothing earns none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins");
    EXPECT_EQ(coinBurstKind(c.coins, c.weaponCoin, c.m), c.kind);
  }
}

}  // namespace
