// One timed list of simple steps run as a single action: waits, straight and
// bezier moves (with ease in or out), scaling, showing, call-backs. It plays
// like a sequence of the engine's own actions, but the list is rebuilt in
// place, so a pooled fish or bullet that moves again reuses its storage and
// makes no new objects per birth or shot.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Action.h"
#include "engine/base/Types.h"

class StepAction : public engine::ActionInterval {
 public:
  /// A call-back step: a plain function of the node the action runs on.
  using Callback = void (*)(engine::Node* target);
  /// Easing of a timed step: 1 ease in (t^rate), 2 ease out (t^(1/rate)),
  /// anything else none. A rate of 0 or below eases nothing.
  static float ease(int type, float rate, float t);

  static StepAction* create();

  /// Drops every step; the storage stays for the next list.
  void clear();
  void addWait(float duration);
  void addShow();
  /// Straight to `to` from wherever the node is when the step is reached.
  void addMoveTo(float duration, const engine::Vec2& to);
  void addMoveBy(float duration, const engine::Vec2& delta);
  /// Cubic bezier from where the node is when reached, through c1 and c2, to `end`.
  void addBezierTo(float duration, const engine::Vec2& c1, const engine::Vec2& c2,
                   const engine::Vec2& end, int easeType = 0, float rate = 0.f);
  void addScaleTo(float duration, float scaleX, float scaleY);
  /// A straight move and a scaling that run together.
  void addMoveScaleTo(float duration, const engine::Vec2& to, float scaleX, float scaleY);
  void addCall(Callback callback);

  std::size_t getStepCount() const { return _steps.size(); }

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  StepAction* clone() const override;

 private:
  enum class Kind { Wait, Show, MoveTo, MoveBy, Bezier, ScaleTo, MoveScaleTo, Call };
  struct Step {
    Kind kind = Kind::Wait;
    float start = 0.f;     ///< seconds from the start of the list
    float duration = 0.f;
    engine::Vec2 point;    ///< end point, or the offset of a MoveBy
    engine::Vec2 control1;
    engine::Vec2 control2;
    float scaleX = 1.f;
    float scaleY = 1.f;
    int easeType = 0;
    float easeRate = 0.f;
    Callback callback = nullptr;
  };

  StepAction() = default;
  Step& push(Kind kind, float duration);
  void begin();
  void apply(const Step& step, float fraction);
  /// Puts the node in the step's end state; false when a call-back stopped
  /// or rebuilt this action meanwhile.
  bool finish(const Step& step);

  std::vector<Step> _steps;
  std::size_t _current = 0;   ///< the step now running, or the next to start
  bool _currentStarted = false;
  unsigned _generation = 0;   ///< changes with every start and every clear
  engine::Vec2 _fromPosition; ///< where the node was when the current step began
  float _fromScaleX = 1.f;
  float _fromScaleY = 1.f;
};
