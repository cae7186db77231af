#include "game/TaskTally.h"

#include <algorithm>
#include <climits>

#include "data/UserInfo.h"

void TaskTally::noteTap(long long cost) {
  maxShootCost = static_cast<int>(std::clamp<long long>(cost, maxShootCost, INT_MAX));
}

void TaskTally::noteCatch(int coins, bool super) {
  maxCatchCoin = std::max(maxCatchCoin, coins);
  // Past the int range the tally stays at its top: the goal was reached long before.
  if (super) superCoin = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(superCoin) + coins));
}

namespace {
/// The value a task of `task`'s kind is measured by; false for unknown kinds.
bool taskValue(const stTaskInfo& task, const TaskTally& visit, const UserInfo& player, long long& value) {
  switch (task.type) {
    case 0: value = visit.maxShootCost; return true;
    case 1: value = visit.maxCatchCoin; return true;
    case 2:
      // Coins held, coins ever won, or coins of the super mode since its last tap.
      if (task.need1 == 0) value = player.getCoin();
      else if (task.need1 == 1) value = player.getTotalCoin();
      else if (task.need1 == 2) value = visit.superCoin;
      else return false;
      return true;
    case 3: value = player.getLv(); return true;
    case 4: value = player.getTotalItem(); return true;
    case 5:
      // -1: how many kinds of fish were ever caught; else the tally of one kind.
      value = task.need1 == -1 ? player.getTotalFish() : player.getTotalFish(task.need1);
      return true;
    default: return false;
  }
}
}  // namespace

bool isTaskDone(const stTaskInfo& task, const TaskTally& visit, const UserInfo& player) {
  long long value = 0;
  return taskValue(task, visit, player, value) && value >= task.need2;
}
