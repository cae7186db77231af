#include "engine/actions/ActionInstants.h"

#include <utility>

#include "engine/actions/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

template <typename T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}

}  // namespace

// [SECTION] Visibility

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
  if (_target) _target->setVisible(true);
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
  if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
void ToggleVisibility::update(float) {
  if (_target) _target->setVisible(!_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

// [SECTION] Mirroring

FlipX* FlipX::create(bool flipped) {
  auto* a = new FlipX();
  a->_flipped = flipped;
  return autoreleased(a);
}
void FlipX::update(float) {
  if (auto* f = dynamic_cast<Flippable*>(_target)) f->setFlippedX(_flipped);
}
FlipX* FlipX::clone() const { return create(_flipped); }
FlipX* FlipX::reverse() const { return create(!_flipped); }

FlipY* FlipY::create(bool flipped) {
  auto* a = new FlipY();
  a->_flipped = flipped;
  return autoreleased(a);
}
void FlipY::update(float) {
  if (auto* f = dynamic_cast<Flippable*>(_target)) f->setFlippedY(_flipped);
}
FlipY* FlipY::clone() const { return create(_flipped); }
FlipY* FlipY::reverse() const { return create(!_flipped); }

// [SECTION] Place and remove

Place* Place::create(const Vec2& position) {
  auto* a = new Place();
  a->_position = position;
  return autoreleased(a);
}
void Place::update(float) {
  if (_target) _target->setPosition(_position);
}
Place* Place::clone() const { return create(_position); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = new RemoveSelf();
  a->_cleanup = cleanup;
  return autoreleased(a);
}
void RemoveSelf::update(float) {
  // The action manager keeps the target alive until its pass ends, so
  // removing it here cannot free it under the caller.
  if (_target) _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

// [SECTION] Call-backs

CallFunc* CallFunc::create(std::function<void()> func) {
  auto* a = new CallFunc();
  a->_func = std::move(func);
  return autoreleased(a);
}
void CallFunc::update(float) {
  if (_func) _func();
}
CallFunc* CallFunc::clone() const { return create(_func); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
  auto* a = new CallFuncN();
  a->_func = std::move(func);
  return autoreleased(a);
}
void CallFuncN::update(float) {
  if (_func) _func(_target);
}
CallFuncN* CallFuncN::clone() const { return create(_func); }

CallFuncND* CallFuncND::create(std::function<void(Node*, Ref*)> func, Ref* object) {
  auto* a = new CallFuncND();
  a->_func = std::move(func);
  a->_object = object;
  return autoreleased(a);
}
void CallFuncND::update(float) {
  if (_func) _func(_target, _object);
}
CallFuncND* CallFuncND::clone() const { return create(_func, _object); }

}  // namespace engine
