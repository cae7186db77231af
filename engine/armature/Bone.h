// One bone of a live armature: its current pose (in its parent bone's space),
// its transform in skeleton space and the sprites of its displays, which are
// children of the armature node.
#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class BoneSprite;

class Bone : public Ref {
 public:
  /// `data` belongs to the armature's ArmatureData, which outlives the bone.
  static Bone* create(const BoneData* data, int index);
  ~Bone() override;

  const std::string& getName() const { return _data->name; }
  int getIndex() const { return _index; }
  /// Index of the parent bone, -1 for a bone on the armature origin.
  int getParentIndex() const { return _data->parent; }
  const BoneData& getBoneData() const { return *_data; }

  /// Current local pose: position, rotation (degrees clockwise), scale, opacity, display.
  const BonePose& getPose() const { return _pose; }
  void setPose(const BonePose& pose) { _pose = pose; }
  Vec2 getPosition() const { return {_pose.x, _pose.y}; }
  float getRotation() const { return _pose.rotation; }
  float getScaleX() const { return _pose.scaleX; }
  float getScaleY() const { return _pose.scaleY; }
  float getOpacity() const { return _pose.opacity; }
  int getDisplayIndex() const { return _pose.display; }

  /// Bone space to skeleton space (skeleton origin at (0, 0)), as of the last update.
  const AffineTransform& getSkeletonTransform() const { return _skeletonTransform; }
  void setSkeletonTransform(const AffineTransform& t) { _skeletonTransform = t; }

  /// Sprite of display `index`, nullptr for a display whose frame is unknown.
  BoneSprite* getDisplaySprite(int index) const;
  int getDisplayCount() const { return static_cast<int>(_sprites.size()); }
  /// The sprite shown now (nullptr when the bone shows nothing).
  BoneSprite* getCurrentSprite() const { return getDisplaySprite(_pose.display); }
  void addDisplaySprite(BoneSprite* sprite);

 private:
  Bone(const BoneData* data, int index);

  const BoneData* _data;
  int _index;
  BonePose _pose;
  AffineTransform _skeletonTransform;
  std::vector<RefPtr<BoneSprite>> _sprites;  ///< nullptr for missing frames
};

}  // namespace engine
