// Plays a frame animation on a FrameDisplay target (a sprite): each frame is
// shown for the animation's delay per unit, the whole run repeated for the
// animation's loop count. With restore-original-frame the frame the sprite
// showed before comes back when the action stops.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class Animation;
class FrameDisplay;
class SpriteFrame;

class Animate : public ActionInterval {
 public:
  /// nullptr without an animation. An animation without frames only takes its time.
  static Animate* create(Animation* animation);
  ~Animate() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  /// Shares nothing with this one: the copy plays a copy of the animation.
  Animate* clone() const override;
  /// The frames in reverse order.
  Animate* reverse() const override;
  Animation* getAnimation() const { return _animation.get(); }

 private:
  FrameDisplay* displayOf(Node* target);

  RefPtr<Animation> _animation;
  RefPtr<SpriteFrame> _originalFrame;  ///< kept only when it is to be restored
  long _shownStep = -1;                ///< loop x frames + frame last shown, -1 for none
  FrameDisplay* _display = nullptr;    ///< `_displayOf` as a frame display, found once
  Node* _displayOf = nullptr;
};

}  // namespace engine
