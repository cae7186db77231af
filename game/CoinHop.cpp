/*
 * Plans a coin's path as plain numbers: a scattered start, a hop above it and a curved flight
 * whose time grows with the distance.
 */
#include "game/CoinHop.h"

#include "engine/base/Random.h"
#include "gex/Geometry.h"

int drawBelow(engine::Random& random, float range) {
  const int whole = static_cast<int>(range);
  // Drawn even when the range is too small to use it, so each call takes exactly one number and
  // later draws keep their place in the sequence.
  const int draw = random.nextRand();
  return whole < 1 ? 0 : draw % whole;
}

CoinHop planCoinHop(const engine::Vec2& from, float h, const engine::Vec2& counter, engine::Random& random) {
  CoinHop hop;
  const float x = from.x + static_cast<float>(drawBelow(random, 4.f * h)) - h;
  const float y = from.y + static_cast<float>(drawBelow(random, 2.f * h)) - h;
  hop.start = engine::Vec2(x, y);
  hop.top = engine::Vec2(x, y + 3.f * h + static_cast<float>(drawBelow(random, 2.f * h)));
  // The flight swings below the straight line, more the farther it goes across.
  const float across = counter.x - x;
  hop.bend = engine::Vec2(x + across / 10.f, y - across / 5.f);
  hop.flightTime = gex::range(hop.start, counter) * CoinHop::kFlightPerPoint;
  hop.wait = static_cast<float>(random.nextRand() % 200) * 0.001f;
  return hop;
}
