// The cannon's bet without a scene: a tap lowers the multiplier to the
// highest unlocked one the player can pay (the first when none), the
// multiplier steps round past its end and past locked entries, a charge is
// booked as a shot, and a held finger fires once it is held past half a
// second and then on the cannon's interval.
#include "game/ShotControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CoinLedger.h"
#include "data/UserInfo.h"

namespace {

std::vector<stLockInfo> multipliers(std::initializer_list<std::pair<int, bool>> entries) {
  std::vector<stLockInfo> list;
  for (const auto& [per, locked] : entries) list.push_back(stLockInfo{"", per, locked, 0});
  return list;
}

TEST(ShotControlTest, ATapsBetComesDownToTheHighestMultiplierThePlayerCanPay) {
  // A cannon of coin 10 and the multipliers 1, 5 and 10, the highest selected.
  const struct {
    const char* name;
    int coins;
    std::vector<stLockInfo> pers;
    int perIndex;
    bool lowered, affordable;
    long long cost;
  } cases[] = {
      {"enough for the selected", 1000, multipliers({{1, false}, {5, false}, {10, false}}), 2, false, true, 100},
      {"exactly enough", 100, multipliers({{1, false}, {5, false}, {10, false}}), 2, false, true, 100},
      {"one step down", 90, multipliers({{1, false}, {5, false}, {10, false}}), 1, true, true, 50},
      {"two steps down", 49, multipliers({{1, false}, {5, false}, {10, false}}), 0, true, true, 10},
      {"past a locked one", 90, multipliers({{1, false}, {5, true}, {10, false}}), 0, true, true, 10},
      {"not even the lowest", 5, multipliers({{1, false}, {5, false}, {10, false}}), 0, true, false, 10},
      {"a zero multiplier counts as one", 10, multipliers({{0, false}}), 0, false, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo player;
    player.setCoin(c.coins);
    player.setPers(c.pers);
    ShotControl shot;
    shot.selectPer(static_cast<int>(c.pers.size()) - 1);
    const ShotControl::Bet bet = shot.placeBet(player, 10);
    EXPECT_EQ(shot.perIndex(), c.perIndex);
    EXPECT_EQ(bet.lowered, c.lowered);
    EXPECT_EQ(bet.affordable, c.affordable);
    EXPECT_EQ(bet.cost, c.cost);
    EXPECT_EQ(player.getCoin(), c.coins) << "a bet takes nothing yet";
    // The tasks see the cost asked for, before any lowering.
    EXPECT_EQ(bet.asked, 10 * std::max(1, c.pers.back().id));
  }
}

TEST(ShotControlTest, TheMultiplierStepsUpAndGoesBackToTheFirstPastTheEndOrALockedOne) {
  UserInfo player;
  player.setPers(multipliers({{1, false}, {5, false}, {10, true}}));
  ShotControl shot;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    shot.stepPer(player);
    seen.push_back(shot.per(player));
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 1, 5, 1}));
}

TEST(ShotControlTest, AChargeIsBookedAsAShotAndCountedAsPaid) {
  UserInfo player;
  player.setCoin(300);
  CoinLedger ledger;
  ledger.open(300);
  ShotControl shot;
  shot.charge(100, player, ledger);
  shot.charge(50, player, ledger);
  EXPECT_EQ(player.getCoin(), 150);
  EXPECT_EQ(shot.paid(), 150);
  EXPECT_EQ(ledger.total(CoinReason::Shot), -150);
  EXPECT_EQ(ledger.bookings(), 2);
  EXPECT_EQ(ledger.check(player, 0), "");
}

TEST(ShotControlTest, AHeldFingerFiresAfterHalfASecondAndThenOnTheCannonsInterval) {
  ShotControl shot;
  EXPECT_FALSE(shot.hold(1.f)) << "no finger down";
  shot.press(engine::Vec2(100.f, 200.f));
  int shots = 0;
  // 1.5 s in frames of 0.1 s with a cannon that fires every 0.25 s.
  for (int frame = 0; frame < 15; ++frame) {
    if (shot.hold(0.1f) && shot.isHoldShotDue(0.25f)) {
      shot.markHoldShot();
      ++shots;
    }
  }
  // Past 0.5 s at 0.6 s, then 0.9 s, 1.2 s and 1.5 s.
  EXPECT_EQ(shots, 4);
  shot.drag(engine::Vec2(300.f, 50.f));
  EXPECT_EQ(shot.touchPos(), engine::Vec2(300.f, 50.f));
  shot.release();
  EXPECT_FALSE(shot.hold(0.1f));
  shot.drag(engine::Vec2(1.f, 1.f));
  EXPECT_EQ(shot.touchPos(), engine::Vec2(300.f, 50.f)) << "a finger that is up aims nowhere";
}

TEST(ShotControlTest, TheCoolDownIgnoresTapsUntilItIsOver) {
  ShotControl shot;
  EXPECT_FALSE(shot.isCoolingDown());
  shot.startCooldown(0.25f);
  shot.coolDown(0.2f);
  EXPECT_TRUE(shot.isCoolingDown());
  shot.coolDown(0.05f);
  EXPECT_FALSE(shot.isCoolingDown()) << "a cool-down used up to the frame is over";
  shot.startCooldown(1.f);
  shot.clearCooldown();
  EXPECT_FALSE(shot.isCoolingDown()) << "a new cannon fires at once";
}

}  // namespace
