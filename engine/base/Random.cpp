#include "engine/base/Random.h"

namespace engine {

namespace {
/// The effects' stream starts elsewhere than the game's for the same seed.
uint32_t effectsSeed(uint32_t seed) { return seed ^ 0x9e3779b9u; }
}  // namespace

Random& Random::shared() {
  static Random instance(20261222u);
  return instance;
}

Random& Random::effects() {
  static Random instance(effectsSeed(20261222u));
  return instance;
}

void Random::seed(uint32_t seed) {
  _engine.seed(seed);
  _seed = seed;
  if (this == &shared()) effects().seed(effectsSeed(seed));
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
