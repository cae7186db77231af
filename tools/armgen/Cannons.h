// The cannon armatures: one per weapon tier plus the laser, vortex and side
// cannons, each with the movements "<name>_fire" and "<name>_standby".
// Skeleton origin = the turning point at the centre of the hub; the barrel
// points up (+y). The boxes are sized so that 0.8 x the armature's height
// above the origin lies just past the muzzle, where bullets leave.
#pragma once

#include "tools/armgen/ArmBuilder.h"
#include "tools/uiart/UiKit.h"

#include <string>

namespace armgen {

struct CannonLook {
  std::string name;
  std::string style = "barrel";  ///< barrel, laser, vortex
  uikit::Tone tone;
  uikit::Rgb trim;               ///< bands, rim and rivets
  int barrels = 1;
  double length = 90;            ///< barrel tip above the origin, points
  double width = 28;             ///< one barrel's width, points
  bool fins = false, spikes = false, crown = false;
  /// 0 (the first cannon) .. 1 (the top tier): the energy the cannon shows:
  /// a glow round its turret, glowing seams on its barrels, a brighter core
  /// and a bigger, starred muzzle flash.
  double power = 0;
};

Armature buildCannon(const CannonLook& look);

/// Height above the origin at which the game's muzzle rule puts the shot
/// for a cannon of this look (0.8 x the content height).
double cannonShootHeight(const CannonLook& look);

}  // namespace armgen
