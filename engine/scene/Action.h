// Base classes of everything a node can run: an Action changes its target
// over time, stepped by an ActionManager. FiniteTimeAction has a duration;
// ActionInterval maps elapsed time to a progress 0..1 handed to update(t);
// ActionInstant does its work in a single step.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// An autoreleased copy in the state before it was started.
  virtual Action* clone() const = 0;
  /// An autoreleased action doing the opposite, or nullptr where that is not natural.
  virtual Action* reverse() const { return nullptr; }

  virtual bool isDone() const { return true; }
  /// Binds the action to `target` and resets its progress; called by the
  /// action manager when the action is added, so a built-but-not-run action
  /// can be kept (retained) and started later.
  virtual void startWithTarget(Node* target);
  /// Called once when the action finishes or is removed; unbinds the target.
  virtual void stop();
  /// Advances by dt seconds (called every frame by the action manager).
  virtual void step(float dt);
  /// Applies progress t in 0..1 to the target.
  virtual void update(float t);

  Node* getTarget() const { return _target; }
  void setTarget(Node* target) { _target = target; }
  /// The node the action was started on (kept after stop()).
  Node* getOriginalTarget() const { return _originalTarget; }
  void setOriginalTarget(Node* target) { _originalTarget = target; }

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Action() = default;

  Node* _target = nullptr;          ///< not retained; the action manager keeps it alive
  Node* _originalTarget = nullptr;  ///< not retained
  int _tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float duration) { _duration = duration; }

  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override { return nullptr; }

 protected:
  FiniteTimeAction() = default;
  float _duration = 0.f;
};

class ActionInterval : public FiniteTimeAction {
 public:
  /// Seconds stepped since start.
  float getElapsed() const { return _elapsed; }
  /// Done once the elapsed time reaches the duration; a duration of 0 is
  /// done after its first step (which applies update(1)).
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  /// Adds dt to the elapsed time (the first step counts too) and calls
  /// update(elapsed / duration) clamped to 0..1.
  void step(float dt) override;

  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override { return nullptr; }

 protected:
  ActionInterval() = default;
  /// Sets the duration (negative counts as 0) and resets progress.
  bool initWithDuration(float duration);

  float _elapsed = 0.f;
  bool _firstTick = true;  ///< true until the first step after start
};

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return _done; }
  void startWithTarget(Node* target) override;
  /// Calls update(1) once.
  void step(float dt) override;

  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override { return nullptr; }

 protected:
  ActionInstant() = default;
  bool _done = false;
};

}  // namespace engine
