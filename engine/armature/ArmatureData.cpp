// Lookups over parsed armature data.
#include "engine/armature/ArmatureData.h"

namespace engine {

// Answers questions about parsed data by range check and linear scan. The easing check relies on
// the enum running without gaps from -1 to 9. With duplicate names the first entry wins, and
// returned pointers reach into the data's own vectors.
bool isTweenEasing(int value) {
  return value >= static_cast<int>(TweenEasing::Hold) &&
         value <= static_cast<int>(TweenEasing::CubicInOut);
}

const MovementBoneData* MovementData::trackFor(int bone) const {
  for (const MovementBoneData& track : tracks) {
    if (track.bone == bone) return &track;
  }
  return nullptr;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return static_cast<int>(i);
  }
  return -1;
}

const MovementData* ArmatureData::movement(const std::string& movementName) const {
  for (const MovementData& m : movements) {
    if (m.name == movementName) return &m;
  }
  return nullptr;
}

}  // namespace engine
