// Easings: wrappers that run an interval action on a curved time line. The
// rate kinds use powers of t (rate 2: t squared for ease-in); the sine kinds
// use a quarter or half sine wave. Reversing swaps in and out.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

/// Common part of every easing: lasts as long as its inner action and hands
/// it the eased progress.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return _inner.get(); }
  /// Eased progress for t in 0..1 (0 and 1 map to themselves).
  virtual float ease(float t) const = 0;

 protected:
  bool initWithAction(ActionInterval* action);
  RefPtr<ActionInterval> _inner;
};

/// An easing shaped by a rate; a rate of 0 or below eases nothing (linear).
class EaseRateAction : public ActionEase {
 public:
  float getRate() const { return _rate; }
  void setRate(float rate) { _rate = rate; }

 protected:
  bool initWithAction(ActionInterval* action, float rate);
  float _rate = 1.f;
};

/// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseIn* clone() const override;
  ActionEase* reverse() const override;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseOut* clone() const override;
  ActionEase* reverse() const override;
};

/// Slow at both ends: the ease-in curve up to the middle, mirrored after it.
class EaseInOut : public EaseRateAction {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseInOut* clone() const override;
  EaseInOut* reverse() const override;
};

/// 1 - cos(t * pi / 2).
class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineIn* clone() const override;
  ActionEase* reverse() const override;
};

/// sin(t * pi / 2).
class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineOut* clone() const override;
  ActionEase* reverse() const override;
};

/// (1 - cos(t * pi)) / 2.
class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineInOut* clone() const override;
  EaseSineInOut* reverse() const override;
};

}  // namespace engine
