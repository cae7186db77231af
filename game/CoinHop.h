// The way of one coin from a catch to the coin counter, which holds no nodes:
// it appears a little off the catch, hops up and back down while it grows,
// rests, then curves to the counter at a speed of 500 points a second. The
// play scene turns the plan into actions on a pooled coin node.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Random;
}

struct CoinHop {
  /// Seconds of the hop and of the rest after it.
  static constexpr float kHopTime = 0.5f;
  static constexpr float kRestTime = 0.2f;
  /// Seconds the flight takes a point.
  static constexpr float kFlightPerPoint = 0.002f;

  engine::Vec2 start;  ///< where the coin appears, at scale 0
  engine::Vec2 top;    ///< both control points of the hop from start back to start
  engine::Vec2 bend;   ///< both control points of the flight to the counter
  float wait = 0.f;    ///< before the hop, below 0.2 s, so the coins of one catch scatter
  float flightTime = 0.f;

  /// Seconds from the start to the landing.
  float total() const { return wait + kHopTime + kRestTime + flightTime; }
};

/// The hop of a coin of height `h` leaving `from` for `counter`. The draws
/// from `random` come in a fixed order: across, up, the hop's height, the wait.
CoinHop planCoinHop(const engine::Vec2& from, float h, const engine::Vec2& counter, engine::Random& random);

/// A draw below `range` truncated to a whole number; a range below 1 (a coin
/// shorter than a point) gives 0 instead of a division by zero.
int drawBelow(engine::Random& random, float range);
