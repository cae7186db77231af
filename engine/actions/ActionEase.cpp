/*
 * Bends the time line of a wrapped action: update() passes the progress through ease() and hands
 * the result to the inner action, which does the actual work. Start and stop are passed on too, so
 * the inner action runs only through its wrapper. Each kind supplies just its curve and the
 * partner it reverses to. The factories return nullptr for a null action, because the other
 * methods use the inner action without checking it.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

/// The end points are met exactly whatever the curve's rounding.
float pinEnds(float t, float eased) {
  // Progress outside 0..1 is held at the nearer end. This also drops the NaN that std::pow gives
  // for a negative base with a fractional exponent.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  return eased;
}

}  // namespace

// [SECTION] ActionEase

bool ActionEase::initWithAction(ActionInterval* action) {
  // Takes over the inner action's duration, so the easing changes the pace within the run but not
  // its length.
  if (!action) return false;
  _inner = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

// Stops the inner action first, while the wrapper is still running.
void ActionEase::stop() {
  _inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  _rate = rate;
  return ActionEase::initWithAction(action);
}

// [SECTION] Rate easings

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  if (!action) return nullptr;
  return makeAutoreleased(new EaseIn(), [&](EaseIn& e) { e.initWithAction(action, rate); });
}
// At rate 2, t = 0.5 gives 0.25; a rate below 1 turns the curve round and starts fast. A rate of 0
// or below returns t as it is, without pinning.
float EaseIn::ease(float t) const {
  return _rate > 0.f ? pinEnds(t, std::pow(t, _rate)) : t;
}
// The inner action is cloned too, as it keeps state of its own run that two wrappers must not
// share.
EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }
// Reverses the inner action and swaps the curve for its partner at the same rate. If the inner
// action has no reverse, neither has the easing.
ActionEase* EaseIn::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? EaseOut::create(r, _rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  if (!action) return nullptr;
  return makeAutoreleased(new EaseOut(), [&](EaseOut& e) { e.initWithAction(action, rate); });
}
// At rate 2 this is the square root: t = 0.25 already gives 0.5. The check on the rate also
// prevents a division by zero.
float EaseOut::ease(float t) const {
  return _rate > 0.f ? pinEnds(t, std::pow(t, 1.f / _rate)) : t;
}
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }
ActionEase* EaseOut::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? EaseIn::create(r, _rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  if (!action) return nullptr;
  return makeAutoreleased(new EaseInOut(), [&](EaseInOut& e) { e.initWithAction(action, rate); });
}
float EaseInOut::ease(float t) const {
  if (_rate <= 0.f) return t;
  const float u = 2.f * t;
  const float eased = u < 1.f ? 0.5f * std::pow(u, _rate) : 1.f - 0.5f * std::pow(2.f - u, _rate);
  return pinEnds(t, eased);
}
EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }
// The curve is symmetric about its middle, so the reverse keeps the same kind.
EaseInOut* EaseInOut::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? create(r, _rate) : nullptr;
}

// [SECTION] Sine easings

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  if (!action) return nullptr;
  return makeAutoreleased(new EaseSineIn(), [&](EaseSineIn& e) { e.initWithAction(action); });
}
// A quarter wave: t = 0.5 gives about 0.29.
float EaseSineIn::ease(float t) const { return pinEnds(t, 1.f - std::cos(t * kPi * 0.5f)); }
EaseSineIn* EaseSineIn::clone() const { return create(_inner->clone()); }
// Sine-out is the exact mirror of this curve in time, so the reversed run retraces the same
// positions.
ActionEase* EaseSineIn::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? EaseSineOut::create(r) : nullptr;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  if (!action) return nullptr;
  return makeAutoreleased(new EaseSineOut(), [&](EaseSineOut& e) { e.initWithAction(action); });
}
// t = 0.5 gives about 0.71, the counterpart of 0.29 in sine-in.
float EaseSineOut::ease(float t) const { return pinEnds(t, std::sin(t * kPi * 0.5f)); }
EaseSineOut* EaseSineOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineOut::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? EaseSineIn::create(r) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
  if (!action) return nullptr;
  return makeAutoreleased(new EaseSineInOut(), [&](EaseSineInOut& e) { e.initWithAction(action); });
}
// Half a cosine wave, scaled from -1..1 to 0..1: t = 0.25 gives about 0.15 and t = 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return pinEnds(t, 0.5f * (1.f - std::cos(t * kPi))); }
EaseSineInOut* EaseSineInOut::clone() const { return create(_inner->clone()); }
EaseSineInOut* EaseSineInOut::reverse() const {
  ActionInterval* r = _inner->reverse();
  return r ? create(r) : nullptr;
}

}  // namespace engine
