// Bone bookkeeping: pose, transform and display sprites.
#include "engine/armature/Bone.h"

#include "engine/armature/BoneSprite.h"

namespace engine {

// Holds a bone's state for its armature, starting in the rest pose. The bone data is kept as a
// bare pointer, while sprites are retained.
Bone* Bone::create(const BoneData* data, int index) {
  if (data == nullptr) return nullptr;
  return makeAutoreleased(new Bone(data, index), noInit);
}

Bone::Bone(const BoneData* data, int index) : _data(data), _index(index), _pose(data->rest) {}

Bone::~Bone() = default;

BoneSprite* Bone::getDisplaySprite(int index) const {
  // The pose value -1 fails this check, so getCurrentSprite() needs none.
  if (index < 0 || index >= static_cast<int>(_sprites.size())) return nullptr;
  return _sprites[static_cast<std::size_t>(index)];
}

void Bone::addDisplaySprite(BoneSprite* sprite) { _sprites.push_back(sprite); }

}  // namespace engine
