// Default behaviour of the action base classes: binding to a target and
// turning elapsed time into progress.
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Elapsed time is a float sum of frame steps; this slack lets sixty steps of
// 1/60 s finish a one-second action on the sixtieth frame.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

void Action::startWithTarget(Node* target) {
  _originalTarget = target;
  _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

bool ActionInterval::initWithDuration(float duration) {
  _duration = std::max(0.f, duration);
  _elapsed = 0.f;
  _firstTick = true;
  return true;
}

bool ActionInterval::isDone() const {
  if (_duration <= 0.f) return !_firstTick;
  return _elapsed + kTimeSlack >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.f;
  _firstTick = true;
}

void ActionInterval::step(float dt) {
  _firstTick = false;
  _elapsed += std::max(0.f, dt);
  float t = _duration > 0.f && _elapsed + kTimeSlack < _duration ? _elapsed / _duration : 1.f;
  update(std::clamp(t, 0.f, 1.f));
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(float dt) {
  (void)dt;
  _done = true;
  update(1.f);
}

}  // namespace engine
