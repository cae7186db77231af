// Progress bar: a progress timer child centred in the bar, fed with the value
// as a percentage of the [minimum, maximum] range.
#include "gex/ProgressBar.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>

namespace gex {

// Shows a number as the fill of a progress timer that is both a retained member and a centred
// child. Changes to the value or either limit go through setValue, which stores the number and
// calls needsLayout to turn it into a percentage.
ProgressBar* ProgressBar::createInst(engine::SpriteFrame* frame) {
  return engine::makeAutoreleased(new ProgressBar(), [&](ProgressBar& bar) { return bar.init(frame); });
}

ProgressBar::ProgressBar() = default;
ProgressBar::~ProgressBar() = default;

bool ProgressBar::init(engine::SpriteFrame* frame) {
  if (!ExNode::init()) return false;
  _isMoveAble = false;
  _isTouchAble = false;
  // A null frame leaves sprite and timer null in turn, so init fails at one check.
  engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  engine::ProgressTimer* progress = sprite ? engine::ProgressTimer::create(sprite) : nullptr;
  if (!progress) return false;
  progress->setType(engine::ProgressTimerType::RADIAL);
  progress->setMidpoint(engine::Vec2(0.5f, 0.5f));
  setProgress(progress);
  const engine::Size size = progress->getBoundingBox().size;
  setContentSize(size);
  progress->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  progress->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(progress);
  _maximumValue = 1.f;
  _minimumValue = 0.f;
  // Comes after the limits and the timer are set, because the percentage is worked out from them.
  setValue(0.f, true);
  return true;
}

void ProgressBar::setIsRadial(bool radial) {
  _isRadial = radial;
  if (!_progress) return;
  if (radial) {
    _progress->setType(engine::ProgressTimerType::RADIAL);
    _progress->setMidpoint(engine::Vec2(0.5f, 0.5f));
    _progress->setBarChangeRate(engine::Vec2(0.f, 0.f));
  } else {
    _progress->setType(engine::ProgressTimerType::BAR);
    _progress->setMidpoint(engine::Vec2(0.f, 0.f));
    // The rate (1, 0) lets only the width change, and the midpoint at x 0 pins the fill to the
    // left edge.
    _progress->setBarChangeRate(engine::Vec2(1.f, 0.f));
  }
  // Setting the percentage again rebuilds the fill for the new type.
  const float percentage = _progress->getPercentage();
  _progress->setPercentage(percentage * 0.5f);
  _progress->setPercentage(percentage);
}

void ProgressBar::setValue(float value, bool clamp) {
  if (clamp) value = std::min(std::max(value, _minimumValue), _maximumValue);
  _value = value;
  needsLayout();
}

void ProgressBar::setMinimumValue(float value) {
  _minimumValue = value;
  if (value >= _maximumValue) _maximumValue = value + 1.f;
  // The value is redrawn but not clamped: with range 0 to 10 and value 8, a minimum of 9 shows 0
  // percent while getValue() still returns 8.
  setValue(_value, false);
}

void ProgressBar::setMaximumValue(float value) {
  _maximumValue = value;
  if (value <= _minimumValue) _minimumValue = value - 1.f;
  setValue(_value, false);
}

void ProgressBar::setProgress(engine::ProgressTimer* progress) {
  // Only the reference changes here; init adds the timer as a child separately.
  _progress = progress;
}

void ProgressBar::needsLayout() {
  if (!_progress) return;
  const float range = _maximumValue - _minimumValue;
  // Value 15 in the range 10 to 20 gives 50. An empty range shows 0 instead of dividing by zero,
  // and the clamp below handles values stored outside the limits.
  float percentage = range != 0.f ? (_value - _minimumValue) / range * 100.f : 0.f;
  percentage = std::min(std::max(percentage, 0.f), 100.f);
  _progress->setPercentage(percentage);
}

}  // namespace gex
