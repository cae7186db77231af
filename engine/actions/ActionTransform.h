// Scale and rotation over time. Rotations are in degrees, clockwise, like
// Node::setRotation. RotateTo takes the shorter way round to its angle.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;
  ScaleTo* reverse() const override { return nullptr; }

 protected:
  float _startX = 1.f, _startY = 1.f;
  float _endX = 1.f, _endY = 1.f;
  float _argX = 1.f, _argY = 1.f;  ///< the factors as given
};

/// Multiplies the starting scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
  /// Divides by the factors (a factor of 0 has no reverse).
  ScaleBy* reverse() const override;
};

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;
  RotateTo* reverse() const override { return nullptr; }

 private:
  float _endAngle = 0.f;
  float _startAngle = 0.f;  ///< the start, folded into (-360, 360)
  float _diff = 0.f;        ///< signed turn of at most half a turn
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  RotateBy* reverse() const override;

 private:
  float _angle = 0.f;
  float _startAngle = 0.f;
};

}  // namespace engine
