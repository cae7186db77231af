// Bone display sprite: a sprite placed by a transform handed in by its armature.
#include "engine/armature/BoneSprite.h"

namespace engine {

BoneSprite* BoneSprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return nullptr;
  return makeAutoreleased(new BoneSprite(), [&](BoneSprite& sprite) {
    return sprite.initWithSpriteFrame(frame);
  });
}

void BoneSprite::setBoneTransform(const AffineTransform& transform) {
  _boneTransform = transform;
  setTransformDirty();
}

}  // namespace engine
