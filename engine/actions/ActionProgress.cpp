/*
 * Sweeps a fill percentage linearly between two values on targets that offer one. One kind reads
 * its starting value from the target when it starts, while the other carries both ends from
 * creation and can therefore be reversed by swapping them.
 */
#include "engine/actions/ActionProgress.h"

#include "engine/actions/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

/// The percentage at progress t; the end value is met exactly.
float percentAt(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
  return makeAutoreleased(new ProgressTo(), [&](ProgressTo& a) {
    a.initWithDuration(duration);
    a._to = percent;
  });
}
void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (auto* p = dynamic_cast<PercentageTarget*>(target)) _from = p->getPercentage();
}
void ProgressTo::update(float t) {
  // The cast yields null for a missing target as well as for a node without a percentage, so one
  // test covers both. Going from 20 to 80, t = 0.25 sets 35.
  if (auto* p = dynamic_cast<PercentageTarget*>(_target)) p->setPercentage(percentAt(_from, _to, t));
}
ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
  return makeAutoreleased(new ProgressFromTo(), [&](ProgressFromTo& a) {
    a.initWithDuration(duration);
    a._from = fromPercent;
    a._to = toPercent;
  });
}
void ProgressFromTo::update(float t) {
  if (auto* p = dynamic_cast<PercentageTarget*>(_target)) p->setPercentage(percentAt(_from, _to, t));
}
// Both ends are fixed at creation and not altered by running, so a copy taken midway still covers
// the full range.
ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

}  // namespace engine
