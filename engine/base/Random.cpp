/*
 * Draws bounded integers and unit floats from one seeded engine.
 */
#include "engine/base/Random.h"

namespace engine {

Random& Random::shared() {
  static Random instance(20261222u);
  return instance;
}

int Random::nextInt(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> dist(lo, hi);
  return dist(_engine);
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216.
float Random::nextFloat() {
  return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
