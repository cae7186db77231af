// Fill changes of progress timers (any PercentageTarget), in percent 0..100.
// On other nodes these actions only take their time.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

/// From the target's current percentage to `percent`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ProgressTo* clone() const override;
  ProgressTo* reverse() const override { return nullptr; }

 private:
  float _to = 0.f;
  float _from = 0.f;
};

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  void update(float t) override;
  ProgressFromTo* clone() const override;
  ProgressFromTo* reverse() const override;

 private:
  float _from = 0.f;
  float _to = 0.f;
};

}  // namespace engine
