// The player's cannon as a bet, a value that holds no nodes: the selected
// shot multiplier and how a tap lowers it to what the player can pay, the
// charge of every shot that flew (booked in the coin ledger), the finger
// held down for continuous fire, and the cool-down between taps. The play
// scene fires the bullets and shows the multiplier and the coins.
#pragma once

#include "engine/base/Types.h"

class CoinLedger;
class UserInfo;

class ShotControl {
 public:
  /// A finger held this long after a shot starts continuous fire.
  static constexpr float kHoldTime = 0.5f;

  /// What a tap's bet came to.
  struct Bet {
    bool lowered = false;     ///< the multiplier had to come down (the scene shows the new one)
    bool affordable = false;  ///< some multiplier's shot can be paid; else the lowest is selected
    long long cost = 0;       ///< the shot's cost at the multiplier now selected
    long long asked = 0;      ///< its cost at the multiplier selected when the tap came
  };

  // [SECTION] Bet
  /// Index of the selected entry of the player's multiplier list.
  int perIndex() const { return _perIndex; }
  void selectPer(int index) { _perIndex = index; }
  /// The selected multiplier of `player`'s list, never below 1.
  int per(const UserInfo& player) const;
  /// A shot of a cannon whose `coin` is `coin` at the selected multiplier.
  long long cost(const UserInfo& player, int coin) const;
  /// One multiplier up; past the end or onto a locked one, back to the first.
  void stepPer(const UserInfo& player);
  /// A tap's bet with a cannon whose `coin` is `coin`: a player who cannot
  /// pay the selected multiplier gets the highest unlocked one below it that
  /// he can pay, or the first when none.
  Bet placeBet(const UserInfo& player, int coin);

  // [SECTION] Charge
  /// Takes the cost of a shot that flew from `player`'s coins, booked as a shot.
  void charge(long long cost, UserInfo& player, CoinLedger& ledger);
  /// Coins paid for shots in this visit.
  long long paid() const { return _paidCoin; }

  // [SECTION] Hold
  /// A finger that fired a normal shot went down at `at`; the hold starts.
  void press(const engine::Vec2& at);
  /// The finger moved: a held finger aims where it is now.
  void drag(const engine::Vec2& at);
  /// The finger is up (or the hold is stopped: a full power bar, a new skill).
  void release() { _isTouching = false; }
  /// Where shots go: the last place the finger was.
  void aim(const engine::Vec2& at) { _touchPos = at; }
  /// Continuous fire's clock, once a frame: true while a finger is held
  /// past kHoldTime.
  bool hold(float dt);
  /// The held finger may fire again: the cannon's `interval` has passed since its last shot.
  bool isHoldShotDue(float interval) const { return _lastShootTime + interval < _touchTime; }
  /// The held finger fired now.
  void markHoldShot() { _lastShootTime = _touchTime; }

  // [SECTION] Cool-down
  void coolDown(float dt) { _shootCd -= dt; }
  void startCooldown(float seconds) { _shootCd = seconds; }
  /// A new cannon may fire at once.
  void clearCooldown() { _shootCd = 0.f; }
  /// A tap now is ignored.
  bool isCoolingDown() const { return _shootCd > 0.f; }

  // [SECTION] Read-outs
  bool isTouching() const { return _isTouching; }
  float touchTime() const { return _touchTime; }
  const engine::Vec2& touchPos() const { return _touchPos; }
  float shootCd() const { return _shootCd; }

 private:
  int _perIndex = 0;
  bool _isTouching = false;   ///< a finger that fired a normal shot is still down
  float _touchTime = 0.f;     ///< seconds since that finger went down
  float _lastShootTime = 0.f; ///< _touchTime at its last continuous shot
  engine::Vec2 _touchPos;     ///< in design points
  float _shootCd = 0.f;       ///< seconds before a tap may fire again
  long long _paidCoin = 0;
};
