// The counters of a stretch of play, read off the play scene once a frame:
// coins paid for shots and coins won back (in total and by the cannon in
// hand), fish caught by kind, nets that missed by kind, super modes, and the
// coin count over time. The balance tool prints them for its runs and the
// tuning overlay shows them live, so the two agree on the same seed.
#pragma once

#include <deque>
#include <map>

class FormMap;

namespace app {

class PlayTally {
 public:
  struct Money {
    long long paid = 0;  ///< coins paid for shots (refunds taken back)
    long long won = 0;   ///< coins the sea gave back: the catches' coins, once landed
    /// Coins back per coin paid (0 when nothing was paid).
    double ret() const { return paid > 0 ? static_cast<double>(won) / static_cast<double>(paid) : 0.0; }
  };
  /// The coin count at a moment of play, and the money counters then.
  struct Sample {
    double seconds = 0.0;
    long long coins = 0;
    std::map<int, Money> byCannon;  ///< counted so far, by weapon id
  };

  /// Starts counting from `form` as it is now, at `seconds` of play.
  void reset(const FormMap& form, double seconds);
  /// Reads one frame's changes: catches, misses, super modes, coins.
  void observe(const FormMap& form, double seconds);
  /// Reads only the coins (what the last frames paid and won).
  void observeCoins(const FormMap& form);

  const Money& total() const { return _total; }
  /// By weapon id: what was paid and won while that weapon was in hand.
  const std::map<int, Money>& byCannon() const { return _byCannon; }
  const std::map<int, long long>& catches() const { return _catches; }
  /// Rolls of the catch rule that did not catch, by fish kind.
  std::map<int, long long> misses() const;
  long long supers() const { return _supers; }
  /// The coin count once a second, the last `kSampleSeconds` of it.
  const std::deque<Sample>& samples() const { return _samples; }
  /// Net coins a minute over the last `seconds` of the samples (0 before a second has passed).
  double coinsPerMinute(double seconds = kSampleSeconds) const;
  /// By weapon id, what was paid and won over the last `seconds` of the samples.
  std::map<int, Money> recentByCannon(double seconds) const;

  static constexpr double kSampleSeconds = 300.0;

 private:
  Money _total;
  std::map<int, Money> _byCannon;
  std::map<int, long long> _catches;
  long long _supers = 0;
  bool _wasSuper = false;
  std::map<const void*, int> _fishStates;  ///< state each pooled fish had at the last frame
  std::deque<Sample> _samples;
  long long _lastPaid = 0;
  long long _lastWonBooked = 0;
  long long _kindRollsAtReset[64] = {};
  long long _kindCaughtAtReset[64] = {};
};

}  // namespace app
