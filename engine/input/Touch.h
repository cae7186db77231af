// One finger (or the mouse button) on the screen. The host sets its place in
// screen pixels (origin top left, y down); the design-point locations the game
// uses (origin bottom left, y up) are converted through the director's view.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Event;

class Touch : public Ref {
 public:
  static Touch* create();

  int getID() const { return _id; }
  /// Where the touch is now, in design points.
  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  /// getLocation() - getPreviousLocation().
  Vec2 getDelta() const;

  /// The same places in screen pixels (origin top left, y down).
  Vec2 getLocationInView() const { return _point; }
  Vec2 getPreviousLocationInView() const { return _prevPoint; }
  Vec2 getStartLocationInView() const { return _startPoint; }

  /// Moves the touch to (x, y) screen pixels. The first call (or the first
  /// after a new id) also sets the start and previous place.
  void setTouchInfo(int id, float x, float y);

 private:
  Touch() = default;
  int _id = 0;
  bool _started = false;
  Vec2 _point;
  Vec2 _prevPoint;
  Vec2 _startPoint;
};

/// Placeholder for the event argument touch handlers receive; carries nothing yet.
class Event {
 public:
  virtual ~Event() = default;
};

}  // namespace engine
