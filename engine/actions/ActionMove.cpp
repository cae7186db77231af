/*
 * Moves a node by turning progress into an offset from where it started. The start call must come
 * before the first update, because it records the position that later offsets build on. From then
 * on one shared update asks the concrete kind for its place at that progress, adds what others
 * have moved the node meanwhile, and writes the sum. The kinds with an absolute goal convert it
 * into offsets when they start, then reuse the relative path code.
 */
#include "engine/actions/ActionMove.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Vec2 bezierPoint(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t) {
  // The four weights add up to 1, so the point is a weighted average: at t = 0.5 they are 0.125,
  // 0.375, 0.375 and 0.125. At t = 0 only a counts, at t = 1 only d.
  const float u = 1.f - t;
  const float wa = u * u * u;
  const float wb = 3.f * t * u * u;
  const float wc = 3.f * t * t * u;
  const float wd = t * t * t;
  return {a.x * wa + b.x * wb + c.x * wc + d.x * wd, a.y * wa + b.y * wb + c.y * wc + d.y * wd};
}

// [SECTION] PositionAction

void PositionAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both begin at the same spot, so the first update sees no foreign move unless something shifts
  // the node in between.
  if (target) _startPosition = _previousPosition = target->getPosition();
  _shift = Vec2();
}

void PositionAction::update(float t) {
  if (!_target) return;
  // Whatever moved the node since our last update (another move running in
  // parallel, game code) shifts our path, so the changes add up.
  _shift += _target->getPosition() - _previousPosition;
  // With a start at x = 0 and a delta of 100, t = 0.5 writes 50. If another action then pushes the
  // node to 60, the update at t = 0.6 finds a shift of 10 and writes 60 + 10 = 70.
  const Vec2 p = placeAt(t) + _shift;
  _target->setPosition(p);
  _previousPosition = p;
}

// [SECTION] MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return makeAutoreleased(new MoveBy(), [&](MoveBy& a) {
    a.initWithDuration(duration);
    a._delta = delta;
  });
}
MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return makeAutoreleased(new MoveTo(), [&](MoveTo& a) {
    a.initWithDuration(duration);
    a._endPosition = position;
  });
}
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Measured at the start rather than at creation, so the move heads for its goal from wherever
  // earlier actions left the node: from x = 10 to x = 100 gives a delta of 90.
  if (target) _delta = _endPosition - target->getPosition();
}
MoveTo* MoveTo::clone() const { return create(_duration, _endPosition); }

// [SECTION] BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return makeAutoreleased(new BezierBy(), [&](BezierBy& a) {
    a.initWithDuration(duration);
    a._config = a._relative = config;
  });
}
Vec2 BezierBy::offsetAt(float t) const {
  // The curve begins at the zero vector, which makes the result an offset that the base class adds
  // to the start position.
  return bezierPoint(Vec2(), _relative.controlPoint_1, _relative.controlPoint_2,
                     _relative.endPosition, t);
}
BezierBy* BezierBy::clone() const { return create(_duration, _config); }
BezierBy* BezierBy::reverse() const {
  const Vec2 end = _config.endPosition;
  // Seen from the old end, the control points swap places and shift by -end. An end of (100, 0)
  // with controls (20, 50) and (80, 50) becomes an end of (-100, 0) with controls (-20, 50) and
  // (-80, 50).
  return create(_duration, {-end, _config.controlPoint_2 - end, _config.controlPoint_1 - end});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return makeAutoreleased(new BezierTo(), [&](BezierTo& a) {
    a.initWithDuration(duration);
    a._config = a._relative = config;
  });
}
void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  if (!target) return;
  const Vec2 s = target->getPosition();
  // _config stays absolute because clone and the exact end point read it; rewriting just _relative
  // also lets the action start again from another place.
  _relative = {_config.endPosition - s, _config.controlPoint_1 - s, _config.controlPoint_2 - s};
}
BezierTo* BezierTo::clone() const { return create(_duration, _config); }

// [SECTION] JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return makeAutoreleased(new JumpBy(), [&](JumpBy& a) {
    a.initWithDuration(duration);
    a._delta = delta;
    a._height = height;
    a._jumps = std::max(jumps, 0);
  });
}
Vec2 JumpBy::offsetAt(float t) const {
  // Each hop is a parabola 0 -> height -> 0 over 1/jumps of the time.
  const float frac = std::fmod(t * static_cast<float>(_jumps), 1.f);
  // The factor 4 lifts the peak of frac * (1 - frac), which is 0.25, to the full height. With 2
  // jumps of height 40, t = 0.25 gives frac 0.5 and a hop of 40; with 0 jumps frac stays 0 and no
  // hop is added.
  const float hop = _height * 4.f * frac * (1.f - frac);
  return {_delta.x * t, _delta.y * t + hop};
}
JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
// Height and count stay as they are, since a hop looks the same played backwards; just the travel
// changes sign.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return makeAutoreleased(new JumpTo(), [&](JumpTo& a) {
    a.initWithDuration(duration);
    a._endPosition = position;
    a._height = height;
    a._jumps = std::max(jumps, 0);
  });
}
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  if (target) _delta = _endPosition - target->getPosition();
}
JumpTo* JumpTo::clone() const { return create(_duration, _endPosition, _height, _jumps); }

}  // namespace engine
