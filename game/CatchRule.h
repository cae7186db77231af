// The catch rule of a net, which holds no nodes: the coin multiplier a net
// pays with, the chance of each fish under it, the roll, the sums one net
// books and the size of the coin burst a rich net earns.
#pragma once

#include "data/ConfigTypes.h"

/// Bonuses added to a fish's own chance, in thousandths.
struct CatchBonus {
  int player = 0;  ///< level, aim and coin-holding bonuses (UserInfo::getAllChance)
  int combo = 0;   ///< `fish` of the current combo level
};

/// The coin multiplier of a net: per x (1 + combo coin bonus / 1000).
float netCoinMultiplier(int per, int comboCoinBonus);

/// A fish's chance under a net, in thousandths: its entry for the bullet's
/// catch type plus the bonuses. A fish without that entry has chance 0 of
/// its own; the side cannons' nets get no bonuses.
int catchChance(const stFishInfo& fish, int catchType, const CatchBonus& bonus, bool sideCannon);

/// One roll of the game's random source: true with chance (chance - 1) / 1000.
/// Every roll is counted in rollTally(), by chance and by the fish kind rolled for.
bool rollCatch(int chance, int kind = 0);

/// Rolls and catches so far by chance (chances of 1001 and more share the
/// last slot): what the balance report compares with the promised rates.
struct RollTally {
  static constexpr int kSlots = 1002;
  long long rolls[kSlots] = {};
  long long caught[kSlots] = {};
  /// The same by fish kind (kinds of kKinds - 1 and more share the last slot).
  static constexpr int kKinds = 64;
  long long kindRolls[kKinds] = {};
  long long kindCaught[kKinds] = {};
  void clear() { *this = RollTally(); }
};
/// The program's tally (logic runs on one thread).
RollTally& rollTally();

/// What one net (or lightning, bomb, vortex) books over the fish it caught.
struct NetSums {
  int caught = 0;
  int combo = 0;  ///< plain sum of the fish's combo points
  int power = 0;  ///< each of these three grows by truncate(sum + value x m)
  int coins = 0;
  int exp = 0;

  /// Books one caught fish at coin multiplier m.
  void add(const stFishInfo& fish, float m);
};

/// The coin burst a net earns: 2, 1 or 0 when its coins are at least 20, 10
/// or 5 times the shot's cost (the weapon's coin x m), else -1. A weapon
/// that costs nothing earns none.
int coinBurstKind(int coinSum, int weaponCoin, float m);
