// A fingerprint of the game's state, taken once a second of game time while
// a session is recorded and compared while it is replayed: the player's
// coins, experience and level, the fish and bullets alive in the running sea
// (both 0 while no sea runs), and a digest of everything else that decides
// how the game goes on: the whole player record as a save would write it,
// the random source, and each live fish and bullet of the sea.
#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

struct StateSample {
  int coins = 0;
  int experience = 0;
  int level = 0;
  int fishAlive = 0;     ///< fish of the sea's pool that are not idle
  int bulletsAlive = 0;  ///< bullets of the sea's pool that are not idle
  /// FNV-1a over the record's JSON (as saved), the random source's next
  /// draw, and for every fish and bullet that is not idle, in pool order,
  /// its kind, state, place and turn.
  uint32_t detail = 0;

  bool operator==(const StateSample& o) const {
    return coins == o.coins && experience == o.experience && level == o.level && fishAlive == o.fishAlive &&
           bulletsAlive == o.bulletsAlive && detail == o.detail;
  }
  bool operator!=(const StateSample& o) const { return !(*this == o); }
};

/// The state now: the player record's values, and the pools of the play
/// scene when it is the running screen.
StateSample sampleState();

/// FNV-1a (32 bits) over the five values in the order above and then the
/// detail, each as four little-endian bytes of its two's-complement form.
uint32_t stateChecksum(const StateSample& sample);

/// FNV-1a (32 bits) helpers, for the checksum and for what the host adds to it.
constexpr uint32_t kFnvOffset = 2166136261u;
inline uint32_t fnvBytes(uint32_t hash, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 16777619u;
  }
  return hash;
}
/// The four bytes of `value`, least significant first.
inline uint32_t fnvWord(uint32_t hash, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    hash ^= (value >> shift) & 0xffu;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace app
