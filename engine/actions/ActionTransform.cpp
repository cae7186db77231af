/*
 * Changes a node's scale or rotation by interpolating from values captured at the start. Starting
 * must precede updating, since it also works out the end scale or the signed turn for the kinds
 * that depend on the current state. Updates write absolute values computed from the captured
 * start, so rounding does not build up, but changes made by others to the same property meanwhile
 * are overwritten.
 */
#include "engine/actions/ActionTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// [SECTION] ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return makeAutoreleased(new ScaleTo(), [&](ScaleTo& a) {
    a.initWithDuration(duration);
    a._argX = a._endX = scaleX;
    a._argY = a._endY = scaleY;
  });
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  _startX = target->getScaleX();
  _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (!_target) return;
  if (t >= 1.f) {
    // Assigning the end directly avoids the small rounding error the interpolation could leave.
    _target->setScale(_endX, _endY);
  } else {
    _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
  }
}
ScaleTo* ScaleTo::clone() const { return create(_duration, _argX, _argY); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return makeAutoreleased(new ScaleBy(), [&](ScaleBy& a) {
    a.initWithDuration(duration);
    a._argX = scaleX;
    a._argY = scaleY;
  });
}
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The end depends on the scale found at this start: 2 with a factor of 1.5 ends at 3. The
  // factors themselves stay untouched for clone and reverse.
  _endX = _startX * _argX;
  _endY = _startY * _argY;
}
ScaleBy* ScaleBy::clone() const { return create(_duration, _argX, _argY); }
ScaleBy* ScaleBy::reverse() const {
  // The reverse uses reciprocals, so a factor of 2 turns into 0.5. A zero on either axis would
  // divide by zero, hence callers must expect nullptr.
  if (_argX == 0.f || _argY == 0.f) return nullptr;
  return create(_duration, 1.f / _argX, 1.f / _argY);
}

// [SECTION] RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
  return makeAutoreleased(new RotateTo(), [&](RotateTo& a) {
    a.initWithDuration(duration);
    a._endAngle = degrees;
  });
}
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  _startAngle = std::fmod(target->getRotation(), 360.f);
  // The difference can reach almost a full turn either way, and the two corrections bring it into
  // -180..180. From 350 to 10 it is -340, which becomes +20; from 10 to 350 it is 340, which
  // becomes -20. Exactly 180 keeps its sign.
  _diff = std::fmod(_endAngle - _startAngle, 360.f);
  if (_diff > 180.f) _diff -= 360.f;
  if (_diff < -180.f) _diff += 360.f;
}
void RotateTo::update(float t) {
  if (!_target) return;
  // The way there is the short one; the end is the angle asked for, so that
  // 350 -> 10 finishes at 10 rather than at the equivalent 370.
  _target->setRotation(t >= 1.f ? _endAngle : _startAngle + _diff * t);
}
RotateTo* RotateTo::clone() const { return create(_duration, _endAngle); }

RotateBy* RotateBy::create(float duration, float degrees) {
  return makeAutoreleased(new RotateBy(), [&](RotateBy& a) {
    a.initWithDuration(duration);
    a._angle = degrees;
  });
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The angle is not folded here, so turns beyond 360 degrees are carried out in full: 720 spins
  // the node twice.
  if (target) _startAngle = target->getRotation();
}
void RotateBy::update(float t) {
  if (_target) _target->setRotation(_startAngle + _angle * t);
}
RotateBy* RotateBy::clone() const { return create(_duration, _angle); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_angle); }

}  // namespace engine
