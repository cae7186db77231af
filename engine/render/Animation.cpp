/*
 * Builds and copies frame animations, each new object being filled in by a callback passed to
 * makeAutoreleased.
 */
#include "engine/render/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
  return makeAutoreleased(new Animation(), [&](Animation& a) {
    for (SpriteFrame* f : frames) a.addSpriteFrame(f);
    a._delayPerUnit = delayPerUnit;
    a._loops = loops;
  });
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  // Null frames are dropped, so getDuration counts only the frames kept.
  if (frame) _frames.emplace_back(frame);
}

Animation* Animation::clone() const {
  return makeAutoreleased(new Animation(), [&](Animation& a) {
    // Copies the references, so both animations share the same SpriteFrame objects.
    a._frames = _frames;
    a._delayPerUnit = _delayPerUnit;
    a._loops = _loops;
    a._restoreOriginalFrame = _restoreOriginalFrame;
  });
}

}  // namespace engine
