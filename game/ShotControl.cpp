#include "game/ShotControl.h"

#include <algorithm>
#include <climits>

#include "data/CoinLedger.h"
#include "data/UserInfo.h"

namespace {
/// The multiplier of entry `index`, never below 1.
int perAt(const UserInfo& player, int index) { return std::max(1, player.getPer(index).id); }
}  // namespace

int ShotControl::per(const UserInfo& player) const { return perAt(player, _perIndex); }

long long ShotControl::cost(const UserInfo& player, int coin) const {
  return static_cast<long long>(coin) * per(player);
}

void ShotControl::stepPer(const UserInfo& player) {
  ++_perIndex;
  const stLockInfo entry = player.getPer(_perIndex);
  if (entry.id == -1 || entry.lock) _perIndex = 0;
}

ShotControl::Bet ShotControl::placeBet(const UserInfo& player, int coin) {
  const long long coins = player.getCoin();
  auto costAt = [&](int index) { return static_cast<long long>(coin) * perAt(player, index); };
  Bet bet;
  bet.asked = costAt(_perIndex);
  bet.affordable = coins - bet.asked >= 0;
  if (!bet.affordable) {
    // Down to the highest multiplier the player can pay; a locked one is never used.
    int index = _perIndex - 1;
    while (index >= 0 && (player.getPer(index).lock || coins - costAt(index) < 0)) --index;
    bet.lowered = true;
    bet.affordable = index >= 0;
    _perIndex = std::max(0, index);
  }
  bet.cost = costAt(_perIndex);
  return bet;
}

void ShotControl::charge(long long cost, UserInfo& player, CoinLedger& ledger) {
  // What the ledger could take is what was paid (a cost past the coins held stops at the int range).
  _paidCoin -= ledger.book(CoinReason::Shot, -static_cast<int>(std::clamp<long long>(cost, 0, INT_MAX)), player);
}

void ShotControl::press(const engine::Vec2& at) {
  _isTouching = true;
  _touchTime = 0.f;
  _lastShootTime = 0.f;
  _touchPos = at;
}

void ShotControl::drag(const engine::Vec2& at) {
  if (_isTouching) _touchPos = at;
}

bool ShotControl::hold(float dt) {
  if (!_isTouching) return false;
  _touchTime += dt;
  return _touchTime > kHoldTime;
}
