// Feeds arbitrary bytes to the skeleton reader, builds every armature it
// yields and plays each movement for a while: nothing may crash or hang.
#include <cstddef>
#include <cstdint>

#include "engine/armature/Armature.h"
#include "engine/armature/SkeletonReader.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AutoreleasePool pool;
  auto armatures = engine::readSkeleton(reinterpret_cast<const char*>(data), size);
  for (const engine::ArmatureDataPtr& a : armatures) {
    engine::Armature* armature = engine::Armature::createWithData(a);
    if (armature == nullptr) continue;
    engine::ArmatureAnimation* anim = armature->getAnimation();
    int events = 0;
    anim->setMovementEventCallFunc(
        [&events](engine::Armature*, engine::MovementEventType, const std::string&) { ++events; });
    for (int i = 0; i < anim->getMovementCount() && i < 8; ++i) {
      anim->playByIndex(i, -1, -1, i % 3 - 1, i % 2 ? engine::kTweenEasingAsDefined : i - 2);
      for (int step = 0; step < 30; ++step) armature->update(0.05f * static_cast<float>(step % 4));
    }
  }
  return 0;
}
