// The player's coins on their way to the counter, a value that holds no
// nodes: the coins still flying (the player's already, booked as owed until
// they land, or credited at once when the sea is left) and the "+N" label
// by the counter, which sums what lands within half a second into one.
#pragma once

class CoinFlights {
 public:
  /// Landings within this many seconds show as one "+N".
  static constexpr float kShowInterval = 0.5f;

  // [SECTION] Flying coins
  /// A flight of `amount` coins to be credited took off.
  void takeOff(int amount) { _flying += amount; }
  /// That flight landed.
  void land(int amount) { _flying -= amount; }
  /// Every coin still flying counts as landed now; how many they were.
  int landAll();
  int flying() const { return _flying; }

  // [SECTION] The "+N" label
  /// The label's clock, once a frame.
  void tick(float dt) { _showTime -= dt; }
  /// Coins that landed, for the label.
  void addPending(int amount) { _pending += amount; }
  /// The coins the label shows now: once the interval has passed, what
  /// landed since it last showed (the sum and the interval start again);
  /// else 0.
  int takeDue();
  int pending() const { return _pending; }

 private:
  int _flying = 0;
  int _pending = 0;
  float _showTime = kShowInterval;
};
