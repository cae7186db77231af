// Repetition and time stretching. Repeat runs its body a number of times,
// RepeatForever until it is stopped, Speed steps its body faster or slower
// (speed 0 holds it still; the factor may change while it runs).
// A body that lasts no time runs at most once per step, so repeating a bare
// call-back never locks up a frame.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

/// Bodies shorter than this many seconds count as lasting no time.
constexpr float kTimelessDuration = 1e-6f;

class Repeat : public ActionInterval {
 public:
  /// `times` 0 gives an action that is done at once without running the body.
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool isDone() const override;
  Repeat* clone() const override;
  Repeat* reverse() const override;
  FiniteTimeAction* getInnerAction() const { return _inner.get(); }
  unsigned getTimes() const { return _times; }

 private:
  bool isTimeless() const { return _inner->getDuration() < kTimelessDuration; }
  void startInner();
  /// Gives the running body its end state and stops it.
  void finishInner();

  RefPtr<FiniteTimeAction> _inner;
  unsigned _times = 1;
  unsigned _total = 0;  ///< bodies completed since start
  bool _innerStarted = false;
};

class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  /// Steps the body; when it is over it starts again at once, carrying over
  /// the time stepped past its end.
  void step(float dt) override;
  void update(float) override {}
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  ActionInterval* getInnerAction() const { return _inner.get(); }

 private:
  RefPtr<ActionInterval> _inner;
};

/// Steps its body with dt x speed. Not a timed action itself (its length
/// depends on the speed), so it goes on a node directly, not into a sequence.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);

  void startWithTarget(Node* target) override;
  void stop() override;
  /// Negative products count as 0. A held speed (0 or less) does not step
  /// its body, so other actions may move the target meanwhile.
  void step(float dt) override;
  bool isDone() const override;
  Speed* clone() const override;
  Speed* reverse() const override;

  float getSpeed() const { return _speed; }
  void setSpeed(float speed) { _speed = speed; }
  ActionInterval* getInnerAction() const { return _inner.get(); }

 private:
  RefPtr<ActionInterval> _inner;
  float _speed = 1.f;
};

}  // namespace engine
