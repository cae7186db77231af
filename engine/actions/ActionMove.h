// Movements of a node's position over time: straight moves, cubic bezier
// curves and hops. The "By" kinds are relative to where the node starts; the
// "To" kinds aim at an absolute point. All of them add up when several run on
// one node at once (each applies only its own change since its last update),
// so a Spawn of two moves ends at the sum of both offsets.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

/// Control polygon of a cubic bezier from the node's start to endPosition.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

/// Point of the cubic bezier (a, b, c, d) at t in 0..1.
Vec2 bezierPoint(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t);

/// Shared bookkeeping of the movements: where the node started and where this
/// action last put it, so that moves made by others in between are kept.
class PositionAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  /// Offset from the start position at progress t.
  virtual Vec2 offsetAt(float t) const = 0;
  /// Where the node is at progress t when nothing else moves it; the "To"
  /// kinds return their end point exactly at t = 1.
  virtual Vec2 placeAt(float t) const { return _startPosition + offsetAt(t); }

  Vec2 _startPosition;
  Vec2 _previousPosition;
  Vec2 _shift;  ///< sum of the moves others made while this one ran
};

class MoveBy : public PositionAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;

 protected:
  Vec2 offsetAt(float t) const override { return _delta * t; }
  Vec2 _delta;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;
  MoveTo* reverse() const override { return nullptr; }

 protected:
  Vec2 placeAt(float t) const override { return t >= 1.f ? _endPosition : MoveBy::placeAt(t); }

 private:
  Vec2 _endPosition;
};

/// Bezier whose end and control points are offsets from the start position.
class BezierBy : public PositionAction {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  /// Runs the same curve backwards from its end.
  BezierBy* reverse() const override;

 protected:
  Vec2 offsetAt(float t) const override;
  BezierConfig _config;   ///< as given
  BezierConfig _relative; ///< relative to the start position
};

/// Bezier through absolute control points to an absolute end.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  BezierTo* clone() const override;
  BezierTo* reverse() const override { return nullptr; }

 protected:
  Vec2 placeAt(float t) const override {
    return t >= 1.f ? _config.endPosition : BezierBy::placeAt(t);
  }
};

/// Moves by `delta` while making `jumps` parabolic hops `height` points high.
class JumpBy : public PositionAction {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  JumpBy* reverse() const override;

 protected:
  Vec2 offsetAt(float t) const override;
  Vec2 _delta;
  float _height = 0.f;
  int _jumps = 0;  ///< negative counts as 0 (a plain move)
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  JumpTo* clone() const override;
  JumpTo* reverse() const override { return nullptr; }

 protected:
  Vec2 placeAt(float t) const override { return t >= 1.f ? _endPosition : JumpBy::placeAt(t); }

 private:
  Vec2 _endPosition;
};

}  // namespace engine
