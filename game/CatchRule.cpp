/*
 * Takes a catch from odds to reward: a fish's chance in thousandths feeds the roll, caught fish
 * are added to a net's sums, and coins set against the shot's cost pick the burst. Only the roll
 * touches shared state, one tally for the whole program.
 */
#include "game/CatchRule.h"

#include "gex/Geometry.h"

float netCoinMultiplier(int per, int comboCoinBonus) {
  return static_cast<float>(per) * (1.f + static_cast<float>(comboCoinBonus) / 1000.f);
}

int catchChance(const stFishInfo& fish, int catchType, const CatchBonus& bonus, bool sideCannon) {
  const bool known = catchType >= 0 && static_cast<size_t>(catchType) < fish.catch_chances.size();
  const int own = known ? fish.catch_chances[static_cast<size_t>(catchType)] : 0;
  if (sideCannon) return own;
  return own + bonus.player + bonus.combo;
}

RollTally& rollTally() {
  static RollTally tally;
  return tally;
}

bool rollCatch(int chance, int kind) {
  const bool caught = gex::isRandTrue(chance, 1000);
  RollTally& tally = rollTally();
  // Clamped so that a chance outside the table is still counted: -5 goes to slot 0 and 1200 to
  // slot 1001.
  const int slot = chance < 0 ? 0 : chance >= RollTally::kSlots ? RollTally::kSlots - 1 : chance;
  ++tally.rolls[slot];
  tally.caught[slot] += caught;
  const int kindSlot = kind < 0 ? 0 : kind >= RollTally::kKinds ? RollTally::kKinds - 1 : kind;
  ++tally.kindRolls[kindSlot];
  tally.kindCaught[kindSlot] += caught;
  return caught;
}

namespace {
// The fraction is cut off after each fish, not at the end: from 0, two fish worth 3 at m 1.5 give
// 4, then 8, not 9.
int grow(int sum, int value, float m) {
  return static_cast<int>(static_cast<float>(sum) + static_cast<float>(value) * m);
}
}  // namespace

void NetSums::add(const stFishInfo& fish, float m) {
  ++caught;
  combo += fish.combo;
  power = grow(power, fish.power, m);
  coins = grow(coins, fish.coin, m);
  exp = grow(exp, fish.exp, m);
}

int coinBurstKind(int coinSum, int weaponCoin, float m) {
  const float cost = static_cast<float>(weaponCoin) * m;
  if (weaponCoin <= 0 || cost <= 0.f) return -1;
  const float r = static_cast<float>(coinSum) / cost;
  if (r >= 20.f) return 2;
  if (r >= 10.f) return 1;
  if (r >= 5.f) return 0;
  return -1;
}
