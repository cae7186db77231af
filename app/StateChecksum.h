// A small fingerprint of the game's state, taken once a second of game time
// while a session is recorded and compared while it is replayed: the
// player's coins, experience and level, and the fish and bullets alive in the
// running sea (both 0 while no sea runs).
#pragma once

#include <cstdint>

namespace app {

struct StateSample {
  int coins = 0;
  int experience = 0;
  int level = 0;
  int fishAlive = 0;     ///< fish of the sea's pool that are not idle
  int bulletsAlive = 0;  ///< bullets of the sea's pool that are not idle

  bool operator==(const StateSample& o) const {
    return coins == o.coins && experience == o.experience && level == o.level && fishAlive == o.fishAlive &&
           bulletsAlive == o.bulletsAlive;
  }
  bool operator!=(const StateSample& o) const { return !(*this == o); }
};

/// The state now: the player record's values, and the pools of the play
/// scene when it is the running screen.
StateSample sampleState();

/// FNV-1a (32 bits) over the five values in the order above, each as four
/// little-endian bytes of its two's-complement form.
uint32_t stateChecksum(const StateSample& sample);

}  // namespace app
