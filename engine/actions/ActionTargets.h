// Small interfaces that let actions drive drawing nodes without knowing the
// renderer: progress timers take a percentage, sprites mirror and show frames.
// Actions find them on their target with dynamic_cast and do nothing if absent.
#pragma once

namespace engine {

class SpriteFrame;

/// A node whose fill is a percentage (0 to 100), driven by ProgressTo/ProgressFromTo.
class PercentageTarget {
 public:
  virtual ~PercentageTarget() = default;
  virtual void setPercentage(float percentage) = 0;
  virtual float getPercentage() const = 0;
};

/// A node that can be mirrored along either axis, driven by FlipX/FlipY.
class Flippable {
 public:
  virtual ~Flippable() = default;
  virtual void setFlippedX(bool flipped) = 0;
  virtual void setFlippedY(bool flipped) = 0;
  virtual bool isFlippedX() const = 0;
  virtual bool isFlippedY() const = 0;
};

/// A node that shows one sprite frame at a time, driven by Animate.
class FrameDisplay {
 public:
  virtual ~FrameDisplay() = default;
  virtual void setDisplayFrame(SpriteFrame* frame) = 0;
  /// The frame shown now; may be nullptr.
  virtual SpriteFrame* getDisplayFrame() const = 0;
};

}  // namespace engine
