/*
 * Performs single-step changes on a node: showing, mirroring, moving, removing, or calling back
 * into other code. The work sits in update(), which ignores the progress value and acts afresh on
 * each call, so whoever runs the action must update it just once per run. Settings are stored by
 * the factory and copied by clone(). Those that change the target node do nothing when there is
 * none.
 */
#include "engine/actions/ActionInstants.h"

#include <utility>

#include "engine/actions/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

// [SECTION] Visibility

Show* Show::create() { return makeAutoreleased(new Show(), noInit); }
void Show::update(float) {
  if (_target) _target->setVisible(true);
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return makeAutoreleased(new Hide(), noInit); }
void Hide::update(float) {
  if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return makeAutoreleased(new ToggleVisibility(), noInit); }
// Reads the visibility when it runs, not when it is created. Two runs cancel out, which is why the
// reverse is simply another toggle.
void ToggleVisibility::update(float) {
  if (_target) _target->setVisible(!_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

// [SECTION] Mirroring

FlipX* FlipX::create(bool flipped) {
  return makeAutoreleased(new FlipX(), [&](FlipX& a) { a._flipped = flipped; });
}
// Sets the given state rather than toggling it, so a repeat changes nothing. The cast yields null
// for a missing target or a node that is not Flippable, and both are passed over.
void FlipX::update(float) {
  if (auto* f = dynamic_cast<Flippable*>(_target)) f->setFlippedX(_flipped);
}
FlipX* FlipX::clone() const { return create(_flipped); }
// Sets the opposite flag, whatever the node's state was before the forward run: after FlipX(true)
// on a node already flipped, the reverse leaves it unflipped.
FlipX* FlipX::reverse() const { return create(!_flipped); }

FlipY* FlipY::create(bool flipped) {
  return makeAutoreleased(new FlipY(), [&](FlipY& a) { a._flipped = flipped; });
}
void FlipY::update(float) {
  if (auto* f = dynamic_cast<Flippable*>(_target)) f->setFlippedY(_flipped);
}
FlipY* FlipY::clone() const { return create(_flipped); }
FlipY* FlipY::reverse() const { return create(!_flipped); }

// [SECTION] Place and remove

Place* Place::create(const Vec2& position) {
  return makeAutoreleased(new Place(), [&](Place& a) { a._position = position; });
}
// Jumps to the stored position in one step; where the node was before is not kept.
void Place::update(float) {
  if (_target) _target->setPosition(_position);
}
Place* Place::clone() const { return create(_position); }

// With cleanup, the removal may stop the very sequence that runs this action; Sequence and Spawn
// look at their target after each child's last update for that reason.
RemoveSelf* RemoveSelf::create(bool cleanup) {
  return makeAutoreleased(new RemoveSelf(), [&](RemoveSelf& a) { a._cleanup = cleanup; });
}
void RemoveSelf::update(float) {
  // The action manager keeps the target alive until its pass ends, so
  // removing it here cannot free it under the caller.
  if (_target) _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

// [SECTION] Call-backs

CallFunc* CallFunc::create(std::function<void()> func) {
  return makeAutoreleased(new CallFunc(), [&](CallFunc& a) { a._func = std::move(func); });
}
// Calling an empty std::function throws, so an action made without a function does nothing
// instead.
void CallFunc::update(float) {
  if (_func) _func();
}
// Copies the function object with its captured values; anything captured by pointer or reference
// is shared with the original.
CallFunc* CallFunc::clone() const { return create(_func); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
  return makeAutoreleased(new CallFuncN(), [&](CallFuncN& a) { a._func = std::move(func); });
}
// The target is handed over unchecked, so the function has to cope with null if the action can run
// without one.
void CallFuncN::update(float) {
  if (_func) _func(_target);
}
CallFuncN* CallFuncN::clone() const { return create(_func); }

CallFuncND* CallFuncND::create(std::function<void(Node*, Ref*)> func, Ref* object) {
  return makeAutoreleased(new CallFuncND(), [&](CallFuncND& a) {
    a._func = std::move(func);
    a._object = object;
  });
}
// Passes the object given at creation along with the target; it may be null and is not checked
// here.
void CallFuncND::update(float) {
  if (_func) _func(_target, _object);
}
// The copy refers to the same object as the original; the object itself is not duplicated.
CallFuncND* CallFuncND::clone() const { return create(_func, _object); }

}  // namespace engine
