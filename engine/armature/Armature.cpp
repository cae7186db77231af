// Armature node. Index:
//   [SECTION] creation
//   [SECTION] bones and sprites
//   [SECTION] stage and clock
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/BoneSprite.h"
#include "engine/armature/Tween.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

// [SECTION] creation

Armature* Armature::create(const std::string& name) {
  return createWithData(ArmatureDataManager::getInstance()->getArmatureData(name));
}

Armature* Armature::createWithData(ArmatureDataPtr data) {
  if (data == nullptr) return nullptr;
  return makeAutoreleased(new Armature(), [&](Armature& armature) {
    return armature.initWithData(std::move(data));
  });
}

Armature::~Armature() = default;

// The order of these steps matters. The first updateBoneTransforms() runs with a zero _offset,
// just to give computeRestBox() the skeleton transforms it measures with. That sets _offset, which
// every shown sprite's transform includes, so the second pass places the sprites again.
bool Armature::initWithData(ArmatureDataPtr data) {
  _data = std::move(data);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  buildBones();
  updateBoneTransforms();
  computeRestBox();
  updateBoneTransforms();
  _animation = ArmatureAnimation::create(this, _data);
  return _animation != nullptr;
}

void Armature::buildBones() {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (std::size_t i = 0; i < _data->bones.size(); ++i) {
    const BoneData& data = _data->bones[i];
    Bone* bone = Bone::create(&data, static_cast<int>(i));
    for (const DisplayData& display : data.displays) {
      BoneSprite* sprite = BoneSprite::createWithSpriteFrame(frames->getSpriteFrameByName(display.frameName));
      if (sprite) {
        sprite->setAnchorPoint(Vec2(0.f, 0.f));
        sprite->setVisible(false);
        addChild(sprite, data.z);
      }
      // A null sprite is added too, so that a sprite's slot always equals its display index in the
      // bone data.
      bone->addDisplaySprite(sprite);
    }
    _bones.push_back(bone);
  }
  // Parents before children, whatever the file order (the reader cut any loops).
  std::vector<bool> placed(_bones.size(), false);
  // Each pass places the bones whose parent already has its place. Parents {1, 2, -1} take three
  // passes and give the order 2, 1, 0. A loop of parents would keep this from ending.
  while (_order.size() < _bones.size()) {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
      int parent = _data->bones[i].parent;
      if (!placed[i] && (parent < 0 || placed[static_cast<std::size_t>(parent)])) {
        placed[i] = true;
        _order.push_back(i);
      }
    }
  }
}

/// Content size and anchor from the displays of the rest pose.
void Armature::computeRestBox() {
  bool any = false;
  float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
  for (Bone* bone : _bones) {
    BoneSprite* sprite = bone->getCurrentSprite();
    // This skips bones showing nothing and displays without a frame. It also proves the display
    // index in range for the lookup below.
    if (sprite == nullptr) continue;
    const DisplayData& display = bone->getBoneData().displays[static_cast<std::size_t>(bone->getDisplayIndex())];
    Size size = sprite->getContentSize();
    AffineTransform t = bone->getSkeletonTransform().concat(displayTransform(display, size));
    Rect r = t.applyToRect(Rect(0.f, 0.f, size.width, size.height));
    // The first rectangle sets the bounds outright; merging it with the initial zeros would
    // stretch the box to the skeleton origin.
    if (!any) {
      minX = r.getMinX(); minY = r.getMinY(); maxX = r.getMaxX(); maxY = r.getMaxY();
      any = true;
    } else {
      minX = std::min(minX, r.getMinX()); minY = std::min(minY, r.getMinY());
      maxX = std::max(maxX, r.getMaxX()); maxY = std::max(maxY, r.getMaxY());
    }
  }
  // The offset moves the box's lower corner to (0, 0), and the anchor then falls on the skeleton
  // origin. With x from -30 to 50, the offset is 30, the width 80 and the anchor 0.375. An empty
  // box gets anchor 0 instead of a division by zero.
  _offset = Vec2(-minX, -minY);
  Size box(maxX - minX, maxY - minY);
  setContentSize(box);
  setAnchorPoint(Vec2(box.width > 0.f ? _offset.x / box.width : 0.f,
                      box.height > 0.f ? _offset.y / box.height : 0.f));
}

// [SECTION] bones and sprites

Bone* Armature::getBone(const std::string& name) const {
  int index = _data->boneIndex(name);
  return index < 0 ? nullptr : getBoneAt(static_cast<std::size_t>(index));
}

Bone* Armature::getBoneAt(std::size_t index) const {
  // Pending poses are worked out here on demand, hence the cast in a const getter. The index is
  // not checked, so it must be below getBoneCount().
  if (_posesChanged) const_cast<Armature*>(this)->updateBoneTransforms();
  return _bones[index];
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // This must come before Node::visit, which draws the sprites. While the armature is hidden the
  // flag stays set, so the work waits until it is shown or a bone is asked for.
  if (_posesChanged && isVisible()) updateBoneTransforms();
  Node::visit(renderer, parentToWorld);
}

void Armature::updateBoneTransforms() {
  _posesChanged = false;
  const AffineTransform toNode{1.f, 0.f, 0.f, 1.f, _offset.x, _offset.y};
  // Following _order means a parent's skeleton transform is already from this pass when its
  // children build on it.
  for (std::size_t i : _order) {
    Bone* bone = _bones[i];
    const BonePose& pose = bone->getPose();
    AffineTransform local = poseTransform(pose);
    int parent = bone->getParentIndex();
    bone->setSkeletonTransform(parent < 0 ? local
                                          : _bones[static_cast<std::size_t>(parent)]->getSkeletonTransform().concat(local));
    for (int d = 0; d < bone->getDisplayCount(); ++d) {
      BoneSprite* sprite = bone->getDisplaySprite(d);
      if (sprite == nullptr) continue;
      // At most one display matches; a pose display of -1 matches none and hides them all.
      bool shown = d == pose.display;
      sprite->setVisible(shown);
      if (!shown) continue;
      const DisplayData& display = bone->getBoneData().displays[static_cast<std::size_t>(d)];
      AffineTransform t = toNode.concat(bone->getSkeletonTransform())
                              .concat(displayTransform(display, sprite->getContentSize()));
      sprite->setBoneTransform(t);
      // Without the clamp, an opacity of 260 would wrap to 4 in the cast.
      auto opacity = static_cast<uint8_t>(std::lround(std::clamp(pose.opacity, 0.f, 255.f)));
      if (sprite->getOpacity() != opacity) sprite->setOpacity(opacity);
    }
  }
}

// [SECTION] stage and clock

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Off the stage the animation gets no time, so it keeps its place and goes on from there after the
// next onEnter().
void Armature::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void Armature::update(float dt) { _animation->update(dt); }

}  // namespace engine
