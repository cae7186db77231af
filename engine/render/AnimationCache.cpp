/*
 * Keeps animations in a map by name and hands out plain pointers to them.
 */
#include "engine/render/AnimationCache.h"

namespace engine {
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  // A null animation is ignored and leaves an older entry in place.
  if (animation) _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
  auto it = _animations.find(name);
  return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

}  // namespace engine
