// The game's random sources. Every chance roll and spawn pick draws from
// engine::Random::shared(), so a seed fixes a whole run. Draws that only
// change how things look (particle spreads, coin showers) come from
// engine::Random::effects(), a stream of their own that seeding the shared
// source reseeds too: what is shown never changes what the game rolls, and a
// seed still fixes the pictures.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : _engine(seed), _seed(seed) {}

  static Random& shared();
  /// The stream of draws that only change how things look.
  static Random& effects();

  /// Seeding the shared source also reseeds the effects' stream (from the same seed).
  void seed(uint32_t seed);
  uint32_t getSeed() const { return _seed; }
  /// The draw that comes next, without taking it: a fingerprint of the
  /// source's whole state (two sources that agree on it will very likely
  /// draw alike from here on).
  uint32_t peekNext() const {
    std::mt19937 copy(_engine);
    return static_cast<uint32_t>(copy());
  }
  /// Uniform integer in [0, 0x7fffffff], the range of the classic rand().
  int nextRand() { return static_cast<int>(_engine() & 0x7fffffffu); }
  /// Uniform integer in [lo, hi]; hi < lo gives lo.
  int nextInt(int lo, int hi);
  /// Uniform float in [0, 1).
  float nextFloat();

 private:
  std::mt19937 _engine;
  uint32_t _seed;
};

}  // namespace engine
