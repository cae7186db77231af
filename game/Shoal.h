// Turns shoal records into groups of fish descriptions: how many fish, which
// formation and which of the shoal's paths, avoiding paths other groups of
// the same spawning pass already took.
#pragma once

#include <string>
#include <vector>

#include "data/ConfigTypes.h"
#include "game/MoveInfo.h"

class Shoal {
 public:
  Shoal() = delete;

  /// One group from a shoal record; `avoid` lists path names taken by other
  /// groups. No group (an empty list) when the shoal has no path or no fish.
  static std::vector<stMoveInfo> getFishMoveInfo(const stShoalInfo& shoal,
                                                 const std::vector<std::string>& avoid);
  /// The same for Config::getShoalInfo(id).
  static std::vector<stMoveInfo> getFishMoveInfo(int id, const std::vector<std::string>& avoid);
  /// The same for Config::getSpShoalInfo(id).
  static std::vector<stMoveInfo> getSpFishMoveInfo(int id, const std::vector<std::string>& avoid);
};
