// A bar showing a value between a minimum and a maximum as a radial sweep or
// a horizontal fill of one picture (experience, power, buff timers). It takes
// no touches.
#pragma once

#include "gex/ExNode.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

namespace gex {

class ProgressBar : public ExNode {
 public:
  static ProgressBar* createInst(engine::SpriteFrame* frame);

  ~ProgressBar() override;
  using ExNode::init;
  bool init(engine::SpriteFrame* frame) override;

  virtual bool getIsRadial() const { return _isRadial; }
  /// Radial sweep about the centre, or a bar filling from the left.
  void setIsRadial(bool radial);
  virtual float getValue() const { return _value; }
  /// `clamp` limits the value to [minimum, maximum] first.
  virtual void setValue(float value, bool clamp);
  virtual float getMinimumValue() const { return _minimumValue; }
  /// A minimum at or above the maximum pushes the maximum to minimum + 1.
  virtual void setMinimumValue(float value);
  virtual float getMaximumValue() const { return _maximumValue; }
  /// A maximum at or below the minimum pushes the minimum to maximum - 1.
  virtual void setMaximumValue(float value);
  virtual engine::ProgressTimer* getProgress() const { return _progress; }
  /// Retains the new timer and releases the old one.
  virtual void setProgress(engine::ProgressTimer* progress);
  /// Shows the value as the timer's percentage.
  virtual void needsLayout();

 protected:
  ProgressBar();

  bool _isRadial = false;
  float _value = 0.f;
  float _minimumValue = 0.f;
  float _maximumValue = 1.f;
  engine::RefPtr<engine::ProgressTimer> _progress;  ///< also a child
};

}  // namespace gex
