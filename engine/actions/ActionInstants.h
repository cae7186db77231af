// Actions that do their whole job in one step: visibility, mirroring, placing,
// removing the target, and call-backs (plain, with the node, with the node and
// a retained object). Inside a Sequence they run when the sequence reaches them.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
  ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
  ActionInstant* reverse() const override;
};

/// Inverts the target's visibility.
class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;
};

/// Sets the horizontal mirroring of a Flippable target (other nodes are left alone).
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flipped);
  void update(float t) override;
  FlipX* clone() const override;
  FlipX* reverse() const override;

 private:
  bool _flipped = false;
};

/// Sets the vertical mirroring of a Flippable target (other nodes are left alone).
class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flipped);
  void update(float t) override;
  FlipY* clone() const override;
  FlipY* reverse() const override;

 private:
  bool _flipped = false;
};

/// Puts the target at a position.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;

 private:
  Vec2 _position;
};

/// Takes the target out of its parent; with cleanup its actions and timers
/// stop too (this action included), so nothing after it in a sequence runs.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;
  RemoveSelf* clone() const override;

 private:
  bool _cleanup = true;
};

/// Calls a function.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> func);
  void update(float t) override;
  CallFunc* clone() const override;

 private:
  std::function<void()> _func;
};

/// Calls a function with the target node.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> func);
  void update(float t) override;
  CallFuncN* clone() const override;

 private:
  std::function<void(Node*)> _func;
};

/// Calls a function with the target node and an object the action keeps
/// retained until it is destroyed (so the object outlives a delayed call).
class CallFuncND : public ActionInstant {
 public:
  static CallFuncND* create(std::function<void(Node*, Ref*)> func, Ref* object);
  void update(float t) override;
  CallFuncND* clone() const override;
  Ref* getObject() const { return _object; }

 private:
  std::function<void(Node*, Ref*)> _func;
  RefPtr<Ref> _object;
};

/// Same call-back with an object argument under its other common name.
using CallFuncO = CallFuncND;

}  // namespace engine
