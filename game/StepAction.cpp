/*
 * Plays a list of steps on one node as a single timed action. Each add call appends a step that
 * starts where the last one ended, and the total duration grows with it. On update, elapsed time
 * is compared with these start times: passed steps are finished in order and the one under way is
 * interpolated. A generation counter tells the update loop when a call-back has cleared or
 * restarted the action under it.
 */
#include "game/StepAction.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionMove.h"
#include "engine/scene/Node.h"

// At t 0.5 with rate 2, type 1 gives 0.25 (slow start) and type 2 about 0.71 (fast start). Other
// types, or a rate not above 0, stay linear.
float StepAction::ease(int type, float rate, float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  if (rate <= 0.f) return t;
  if (type == 1) return std::pow(t, rate);
  if (type == 2) return std::pow(t, 1.f / rate);
  return t;
}

StepAction* StepAction::create() {
  return engine::makeAutoreleased(new StepAction(), [](StepAction& a) { a.initWithDuration(0.f); });
}

void StepAction::clear() {
  _steps.clear();
  _current = 0;
  _currentStarted = false;
  // Lets an update loop that is waiting on a call-back notice that its step list is gone.
  ++_generation;
  initWithDuration(0.f);
}

// The returned reference holds only until the next push, which may move the steps in memory; the
// add methods fill it in straight away.
StepAction::Step& StepAction::push(Kind kind, float duration) {
  Step step;
  step.kind = kind;
  step.start = getDuration();
  step.duration = std::max(0.f, duration);
  _steps.push_back(step);
  setDuration(step.start + step.duration);
  return _steps.back();
}

void StepAction::addWait(float duration) { push(Kind::Wait, duration); }

void StepAction::addShow() { push(Kind::Show, 0.f); }

void StepAction::addMoveTo(float duration, const engine::Vec2& to) { push(Kind::MoveTo, duration).point = to; }

void StepAction::addMoveBy(float duration, const engine::Vec2& delta) {
  push(Kind::MoveBy, duration).point = delta;
}

void StepAction::addBezierTo(float duration, const engine::Vec2& c1, const engine::Vec2& c2,
                             const engine::Vec2& end, int easeType, float rate) {
  Step& step = push(Kind::Bezier, duration);
  step.control1 = c1;
  step.control2 = c2;
  step.point = end;
  step.easeType = easeType;
  step.easeRate = rate;
}

void StepAction::addScaleTo(float duration, float scaleX, float scaleY) {
  Step& step = push(Kind::ScaleTo, duration);
  step.scaleX = scaleX;
  step.scaleY = scaleY;
}

void StepAction::addMoveScaleTo(float duration, const engine::Vec2& to, float scaleX, float scaleY) {
  Step& step = push(Kind::MoveScaleTo, duration);
  step.point = to;
  step.scaleX = scaleX;
  step.scaleY = scaleY;
}

void StepAction::addCall(Callback callback) { push(Kind::Call, 0.f).callback = callback; }

void StepAction::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  _current = 0;
  _currentStarted = false;
  ++_generation;
}

// Taken when a step starts, not when it is added, so each step continues from wherever the earlier
// steps or a call-back left the node.
void StepAction::begin() {
  _fromPosition = _target->getPosition();
  _fromScaleX = _target->getScaleX();
  _fromScaleY = _target->getScaleY();
}

void StepAction::apply(const Step& step, float fraction) {
  const float f = ease(step.easeType, step.easeRate, fraction);
  switch (step.kind) {
    case Kind::MoveTo:
      _target->setPosition(_fromPosition + (step.point - _fromPosition) * f);
      break;
    case Kind::MoveBy:
      _target->setPosition(_fromPosition + step.point * f);
      break;
    case Kind::Bezier:
      _target->setPosition(engine::bezierPoint(_fromPosition, step.control1, step.control2, step.point, f));
      break;
    case Kind::ScaleTo:
      _target->setScale(_fromScaleX + (step.scaleX - _fromScaleX) * f,
                        _fromScaleY + (step.scaleY - _fromScaleY) * f);
      break;
    case Kind::MoveScaleTo:
      _target->setPosition(_fromPosition + (step.point - _fromPosition) * f);
      _target->setScale(_fromScaleX + (step.scaleX - _fromScaleX) * f,
                        _fromScaleY + (step.scaleY - _fromScaleY) * f);
      break;
    case Kind::Wait:
    case Kind::Show:
    case Kind::Call:
      break;
  }
}

// Sets the exact end state, so rounding in the interpolation doesn't carry over into the next
// step. Returns false when the update loop must not go on with this list.
bool StepAction::finish(const Step& step) {
  switch (step.kind) {
    case Kind::Show:
      _target->setVisible(true);
      break;
    case Kind::MoveTo:
    case Kind::Bezier:
      _target->setPosition(step.point);
      break;
    case Kind::MoveBy:
      _target->setPosition(_fromPosition + step.point);
      break;
    case Kind::ScaleTo:
      _target->setScale(step.scaleX, step.scaleY);
      break;
    case Kind::MoveScaleTo:
      _target->setPosition(step.point);
      _target->setScale(step.scaleX, step.scaleY);
      break;
    case Kind::Call: {
      // The call-back may stop this action, or clear and restart it.
      const unsigned generation = _generation;
      step.callback(_target);
      return generation == _generation && _target != nullptr;
    }
    case Kind::Wait:
      break;
  }
  return true;
}

// One update may finish several steps, so a long frame skips no show or call. With a wait of 1
// second and a move of 2, t 0.5 is 1.5 seconds: the wait finishes and the move stands at a
// quarter.
void StepAction::update(float t) {
  if (!_target) return;
  const float now = t >= 1.f ? getDuration() : t * getDuration();
  while (_current < _steps.size()) {
    const Step& step = _steps[_current];
    if (!_currentStarted) {
      begin();
      _currentStarted = true;
    }
    // At t 1 every remaining step is over, whatever rounding did to the summed start times.
    const bool over = t >= 1.f || now >= step.start + step.duration;
    if (!over) {
      // A step not yet reached waits; one under way shows its progress.
      if (now > step.start && step.duration > 0.f) apply(step, (now - step.start) / step.duration);
      return;
    }
    // After a restart `_current` already belongs to the new run, so it must not be advanced here.
    if (!finish(step)) return;
    ++_current;
    _currentStarted = false;
  }
}

StepAction* StepAction::clone() const {
  StepAction* copy = create();
  copy->_steps = _steps;
  // The steps are copied without push, so the total has to be set by hand. The copy begins
  // unstarted, with no progress taken over.
  copy->setDuration(getDuration());
  return copy;
}
