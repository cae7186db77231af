#include "engine/actions/ActionRepeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

// [SECTION] Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) return nullptr;
  return makeAutoreleased(new Repeat(), [&](Repeat& r) {
    r._inner = action;
    r._times = times;
    r.initWithDuration(std::max(action->getDuration(), 0.f) * static_cast<float>(times));
  });
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _total = 0;
  _innerStarted = false;
}

void Repeat::stop() {
  if (_innerStarted) {
    _innerStarted = false;
    _inner->stop();
  }
  ActionInterval::stop();
}

void Repeat::startInner() {
  if (_innerStarted) return;
  _inner->startWithTarget(_target);
  _innerStarted = true;
}

void Repeat::finishInner() {
  startInner();
  _inner->update(1.f);
  if (!_target) return;  // the body stopped this repeat (and itself)
  _innerStarted = false;
  _inner->stop();
  ++_total;
}

void Repeat::update(float t) {
  if (!_target || _total >= _times) return;
  if (isTimeless()) {
    // One run per call: a frame never loops over a body that takes no time.
    finishInner();
    return;
  }
  const float reps = t >= 1.f ? static_cast<float>(_times) : t * static_cast<float>(_times);
  while (_target && _total < _times && reps >= static_cast<float>(_total) + 1.f) finishInner();
  if (!_target || _total >= _times) return;
  startInner();
  _inner->update(reps - static_cast<float>(_total));
}

bool Repeat::isDone() const {
  return isTimeless() ? _total >= _times : ActionInterval::isDone();
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = _inner->reverse();
  return r ? create(r, _times) : nullptr;
}

// [SECTION] RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  return makeAutoreleased(new RepeatForever(), [&](RepeatForever& r) { r._inner = action; });
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  _inner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  if (!_target) return;
  _inner->step(dt);
  if (!_target || !_inner->isDone()) return;
  const float d = _inner->getDuration();
  const float over = _inner->getElapsed() - d;
  _inner->stop();
  _inner->startWithTarget(_target);
  // The new round shows its start at once (the first frame of an animation
  // right at the wrap), carrying over the time stepped past the end. A body
  // shorter than the overshoot skips whole rounds instead of looping here; a
  // body that takes no time waits for the next step to run again.
  if (d >= kTimelessDuration) _inner->step(over > 0.f ? std::fmod(over, d) : 0.f);
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? create(r) : nullptr;
}

// [SECTION] Speed

Speed* Speed::create(ActionInterval* action, float speed) {
  if (!action) return nullptr;
  return makeAutoreleased(new Speed(), [&](Speed& s) {
    s._inner = action;
    s._speed = speed;
  });
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _inner->startWithTarget(target);
}

void Speed::stop() {
  _inner->stop();
  Action::stop();
}

void Speed::step(float dt) {
  // Held (speed 0 or less), the body is not stepped at all: stepping it by
  // nothing would put the target back where the body left it, over any
  // other action moving it meanwhile.
  if (_target && _speed > 0.f) _inner->step(std::max(dt * _speed, 0.f));
}

bool Speed::isDone() const { return _inner->isDone(); }

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }

Speed* Speed::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? create(r, _speed) : nullptr;
}

}  // namespace engine
