// Counting by differences: each frame, what the scene's own counters (coins
// paid, the coin books, the roll tally) moved by since the frame before.
#include "app/PlayTally.h"

#include "data/Config.h"
#include "game/CatchRule.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/Weapon.h"

namespace app {

namespace {

/// What the sea gave so far, from the coin books: the coins of catches, once landed.
long long wonBooked() { return Config::_coinLedger.total(CoinReason::Catch); }

}  // namespace

void PlayTally::reset(const FormMap& form, double seconds) {
  *this = PlayTally();
  // The baselines come after the assignment above, which zeroes every member.
  _lastPaid = form.getPaidCoin();
  _lastWonBooked = wonBooked();
  _wasSuper = form.getIsSuper();
  const Pool<Fish>& fishes = form.getFishes();
  // A fish already in the catch state here is remembered as such, so the first observe does not
  // count it.
  for (size_t i = 0; i < fishes.size(); ++i) _fishStates[fishes.at(i)] = fishes.at(i)->getState();
  const RollTally& tally = rollTally();
  for (int k = 0; k < RollTally::kKinds; ++k) {
    _kindRollsAtReset[k] = tally.kindRolls[k];
    _kindCaughtAtReset[k] = tally.kindCaught[k];
  }
  _samples.push_back({seconds, Config::_userInfo.getCoin(), {}});
}

// Both differences may be negative: a paid counter going from 500 to 480 takes 20 off the totals.
// Money is booked to the weapon in hand now, even if another one fired the shot; without a weapon
// it goes under id 0.
void PlayTally::observeCoins(const FormMap& form) {
  const long long paid = form.getPaidCoin() - _lastPaid;
  const long long won = wonBooked() - _lastWonBooked;
  _lastPaid += paid;
  _lastWonBooked += won;
  if (paid == 0 && won == 0) return;
  _total.paid += paid;
  _total.won += won;
  Money& cannon = _byCannon[form.getWeapon() ? form.getWeapon()->getInfo().lv : 0];
  cannon.paid += paid;
  cannon.won += won;
}

void PlayTally::observe(const FormMap& form, double seconds) {
  // A fish counts once, in the frame it turns caught.
  const Pool<Fish>& fishes = form.getFishes();
  for (size_t i = 0; i < fishes.size(); ++i) {
    const Fish* fish = fishes.at(i);
    const int state = fish->getState();
    auto seen = _fishStates.find(fish);
    // A fish not seen before counts as idle, so one that first shows up already caught is still
    // counted.
    const int before = seen == _fishStates.end() ? FISH_STATE_IDLE : seen->second;
    if (state == FISH_STATE_CATCH && before != FISH_STATE_CATCH) ++_catches[fish->getInfo().lv];
    _fishStates[fish] = state;
  }
  if (form.getIsSuper() && !_wasSuper) ++_supers;
  _wasSuper = form.getIsSuper();
  observeCoins(form);
  if (_samples.empty() || seconds - _samples.back().seconds >= 1.0) {
    // Taken after observeCoins, so the sample includes this frame's money.
    _samples.push_back({seconds, Config::_userInfo.getCoin(), _byCannon});
    while (_samples.size() > 2 && seconds - _samples.front().seconds > kSampleSeconds) _samples.pop_front();
  }
}

std::map<int, long long> PlayTally::misses() const {
  std::map<int, long long> out;
  const RollTally& tally = rollTally();
  for (int k = 0; k < RollTally::kKinds; ++k) {
    const long long rolls = tally.kindRolls[k] - _kindRollsAtReset[k];
    const long long caught = tally.kindCaught[k] - _kindCaughtAtReset[k];
    // Kinds without a miss get no entry; 10 rolls with 3 caught give 7.
    if (rolls - caught > 0) out[k] = rolls - caught;
  }
  return out;
}

namespace {

/// The sample `seconds` before the last one (or the first kept).
const PlayTally::Sample& sampleBefore(const std::deque<PlayTally::Sample>& samples, double seconds) {
  // Samples run oldest first and must not be empty. With the last at 10 s and a span of 3 s, the
  // first sample at 7 s or later is returned.
  const double from = samples.back().seconds - seconds;
  for (const PlayTally::Sample& s : samples)
    if (s.seconds >= from) return s;
  return samples.back();
}

}  // namespace

// Works on the player's coin count, not on paid and won: 1200 coins rising to 1500 over 30 s give
// 600 a minute.
double PlayTally::coinsPerMinute(double seconds) const {
  if (_samples.size() < 2) return 0.0;
  const Sample& first = sampleBefore(_samples, seconds);
  const double span = _samples.back().seconds - first.seconds;
  if (span < 1.0) return 0.0;
  return static_cast<double>(_samples.back().coins - first.coins) * 60.0 / span;
}

std::map<int, PlayTally::Money> PlayTally::recentByCannon(double seconds) const {
  std::map<int, Money> out;
  if (_samples.empty()) return out;
  const Sample& first = sampleBefore(_samples, seconds);
  for (const auto& [cannon, now] : _samples.back().byCannon) {
    Money m = now;
    // The per-cannon counters are running totals, so the older sample is subtracted. A cannon
    // missing there had no money booked yet and keeps its full amount.
    if (auto then = first.byCannon.find(cannon); then != first.byCannon.end()) {
      m.paid -= then->second.paid;
      m.won -= then->second.won;
    }
    if (m.paid != 0 || m.won != 0) out[cannon] = m;
  }
  return out;
}

}  // namespace app
