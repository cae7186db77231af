// Frame animations by name (the game builds its fish animations at start-up
// and looks them up when a fish is spawned).
#pragma once

#include <map>
#include <string>

#include "engine/base/SharedInstance.h"
#include "engine/render/Animation.h"

namespace engine {

class AnimationCache {
 public:
  static AnimationCache* getInstance() { return SharedInstance<AnimationCache>::get(); }
  static void destroyInstance() { SharedInstance<AnimationCache>::destroy(); }

  /// Stores (retains) an animation, replacing one of the same name.
  void addAnimation(Animation* animation, const std::string& name);
  /// nullptr when missing.
  Animation* getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name);
  void removeAllAnimations() { _animations.clear(); }

 private:
  friend class SharedInstance<AnimationCache>;
  AnimationCache() = default;
  std::map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace engine
