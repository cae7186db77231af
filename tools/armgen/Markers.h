// The small armatures: the muzzle flash ("muzzle", one movement
// "muzzle_fire"), the special-fish target marker ("target_2", looping
// movement "target_3") and the guide's pointing hand ("finger", movements
// "click" and "click_2"; the fingertip is the top-left corner of its box).
#pragma once

#include "tools/armgen/ArmBuilder.h"
#include "tools/uiart/UiKit.h"

#include <string>

namespace armgen {

struct MuzzleLook {
  std::string name = "muzzle";
  uikit::Rgb core, flame, edge;
};
struct TargetLook {
  std::string name = "target_2", movement = "target_3";
  uikit::Rgb ring, outline, inner;
};
struct FingerLook {
  std::string name = "finger";
  uikit::Rgb glove, outline, cuff, ring;
};

Armature buildMuzzle(const MuzzleLook& look);
Armature buildTarget(const TargetLook& look);
Armature buildFinger(const FingerLook& look);

}  // namespace armgen
