/*
 * Changes a node's opacity or colour by mixing between a start value and an end value. Starting an
 * action records the start value, and each update computes the result from that record and the
 * progress alone, so rounding does not build up from frame to frame. The fades share one update
 * and differ only in which end points they set. An action therefore has to be started on its node
 * before it is updated.
 */
#include "engine/actions/ActionColor.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

/// from + (to - from) * t, rounded and kept in 0..255.
uint8_t mixChannel(float from, float to, float t) {
  // From 100 to 200 at t = 0.25 gives 125. The clamp must come before the cast: 300 would
  // otherwise wrap to 44 in eight bits.
  const long v = std::lround(from + (to - from) * t);
  return static_cast<uint8_t>(std::clamp(v, 0L, 255L));
}

}  // namespace

// [SECTION] Fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return makeAutoreleased(new FadeTo(), [&](FadeTo& a) {
    a.initWithDuration(duration);
    a._toOpacity = opacity;
  });
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) _fromOpacity = target->getOpacity();
}
void FadeTo::update(float t) {
  if (_target) _target->setOpacity(mixChannel(_fromOpacity, _toOpacity, t));
}
// Copies only the settings; the start opacity is recorded anew when the copy starts.
FadeTo* FadeTo::clone() const { return create(_duration, _toOpacity); }

FadeIn* FadeIn::create(float duration) {
  return makeAutoreleased(new FadeIn(), [&](FadeIn& a) {
    a.initWithDuration(duration);
    a._toOpacity = 255;
  });
}
// The base call records the node's opacity, so the fixed 0 must be written after it or it would be
// overwritten. The node itself changes only at the next update.
void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  _fromOpacity = 0;
}
FadeIn* FadeIn::clone() const { return create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
  return makeAutoreleased(new FadeOut(), [&](FadeOut& a) {
    a.initWithDuration(duration);
    a._toOpacity = 0;
  });
}
// Same order as in FadeIn: the base call first, then the fixed 255 replaces what it recorded.
void FadeOut::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  _fromOpacity = 255;
}
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// [SECTION] Tints

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return makeAutoreleased(new TintTo(), [&](TintTo& a) {
    a.initWithDuration(duration);
    a._to = Color3B(red, green, blue);
  });
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) _from = target->getColor();
}
void TintTo::update(float t) {
  if (!_target) return;
  _target->setColor(Color3B(mixChannel(_from.r, _to.r, t), mixChannel(_from.g, _to.g, t),
                            mixChannel(_from.b, _to.b, t)));
}
TintTo* TintTo::clone() const { return create(_duration, _to.r, _to.g, _to.b); }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
  return makeAutoreleased(new TintBy(), [&](TintBy& a) {
    a.initWithDuration(duration);
    a._deltaR = deltaRed;
    a._deltaG = deltaGreen;
    a._deltaB = deltaBlue;
  });
}
void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) _from = target->getColor();
}
// The sums are made in int, so an end value may lie outside 0..255 and only the mixed result is
// clamped. From 200 with a delta of 100, t = 0.5 gives 250 and t = 1 gives 300, held at 255.
void TintBy::update(float t) {
  if (!_target) return;
  _target->setColor(Color3B(mixChannel(_from.r, _from.r + _deltaR, t),
                            mixChannel(_from.g, _from.g + _deltaG, t),
                            mixChannel(_from.b, _from.b + _deltaB, t)));
}
TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }
// Negates the deltas and starts from whatever colour the node has then. After a clamped run this
// does not lead back to the first colour: 200 + 100 stops at 255, and 255 - 100 ends at 155.
TintBy* TintBy::reverse() const {
  return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                static_cast<int16_t>(-_deltaB));
}

}  // namespace engine
