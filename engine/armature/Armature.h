// The armature node: a skeleton of bones whose display sprites are its
// children, drawn in bone z order, posed by its ArmatureAnimation. Its content
// size is the bounding box of the displays in the rest pose.
#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
 public:
  /// An armature registered with ArmatureDataManager; nullptr when unknown.
  static Armature* create(const std::string& name);
  /// An armature from data that need not be registered.
  static Armature* createWithData(ArmatureDataPtr data);
  ~Armature() override;

  ArmatureAnimation* getAnimation() const { return _animation; }
  const std::string& getArmatureName() const { return _data->name; }
  const ArmatureData& getArmatureData() const { return *_data; }

  /// nullptr when the armature has no bone of that name. Bones handed out
  /// have their transforms and sprites up to date with the poses.
  Bone* getBone(const std::string& name) const;
  std::size_t getBoneCount() const { return _bones.size(); }
  Bone* getBoneAt(std::size_t index) const;

  /// Skeleton origin inside the node's own space (the rest bounding box starts at (0, 0)).
  const Vec2& getOffsetPoint() const { return _offset; }
  /// Recomputes every bone's skeleton transform and its sprites from the bones' poses.
  void updateBoneTransforms();
  /// The poses changed: transforms and sprites follow before the armature is
  /// drawn or a bone is asked for, so a frame never drawn costs no transforms.
  void markPosesChanged() { _posesChanged = true; }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  friend class ArmatureAnimation;  // poses bones through _bones, leaving the transforms to follow
  Armature() = default;
  bool initWithData(ArmatureDataPtr data);
  void buildBones();
  void computeRestBox();

  ArmatureDataPtr _data;
  std::vector<RefPtr<Bone>> _bones;  ///< in file order
  std::vector<std::size_t> _order;    ///< bone indices, parents before children
  RefPtr<ArmatureAnimation> _animation;
  Vec2 _offset;
  bool _posesChanged = false;
};

}  // namespace engine
