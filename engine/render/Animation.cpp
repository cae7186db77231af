#include "engine/render/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
  auto* a = new Animation();
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->_delayPerUnit = delayPerUnit;
  a->_loops = loops;
  a->autorelease();
  return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) _frames.emplace_back(frame);
}

Animation* Animation::clone() const {
  auto* a = new Animation();
  a->_frames = _frames;
  a->_delayPerUnit = _delayPerUnit;
  a->_loops = _loops;
  a->_restoreOriginalFrame = _restoreOriginalFrame;
  a->autorelease();
  return a;
}

}  // namespace engine
