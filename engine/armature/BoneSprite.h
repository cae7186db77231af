// The sprite that shows one display of a bone. Its place in the armature node
// is a full affine transform computed from the bone chain (a turned bone under
// a parent scaled unevenly shears its image), so it replaces the node's own
// position/rotation/scale transform.
#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {

class BoneSprite : public Sprite {
 public:
  static BoneSprite* createWithSpriteFrame(SpriteFrame* frame);

  /// Sprite space (origin at the untrimmed image's bottom left) to armature node space.
  void setBoneTransform(const AffineTransform& transform);
  const AffineTransform& getBoneTransform() const { return _boneTransform; }

  AffineTransform getNodeToParentTransform() const override { return _boneTransform; }

 private:
  BoneSprite() = default;
  AffineTransform _boneTransform;
};

}  // namespace engine
