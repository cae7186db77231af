// The task list's rule: which value each task kind compares with its goal
// (`need2`), taken from this visit's tallies or the player's record. The
// play scene only marks tasks done; it grants no reward.
#pragma once

#include "data/ConfigTypes.h"

class UserInfo;

/// What this visit to the sea has reached so far.
struct TaskTally {
  int maxShootCost = 0;  ///< the dearest single tap (kind 0)
  int maxCatchCoin = 0;  ///< the richest single net (kind 1)
  int superCoin = 0;     ///< coins since the last tap of the super mode (kind 2, sub-kind 2)

  /// A tap asked for a shot of `cost`, at the multiplier selected when it came.
  void noteTap(long long cost);
  /// A net, lightning, bomb or vortex brought `coins`; in the super mode
  /// they count towards its tally too.
  void noteCatch(int coins, bool super);
  /// A tap in the super mode starts its count again.
  void restartSuper() { superCoin = 0; }
};

/// Whether `task` has reached its goal. Kinds and sub-kinds the game does
/// not know are never done.
bool isTaskDone(const stTaskInfo& task, const TaskTally& visit, const UserInfo& player);
