// One finger (or the mouse button) on the screen, in design points (origin
// bottom left, y up). Touches are converted from screen pixels once, where
// they enter the engine (TouchInput), so every reader sees the same places.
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
  Vec2 getLocation() const { return _point; }
  Vec2 getPreviousLocation() const { return _prevPoint; }
  Vec2 getStartLocation() const { return _startPoint; }
  /// getLocation() - getPreviousLocation().
  Vec2 getDelta() const { return _point - _prevPoint; }

  /// Moves the touch to `location` (design points). The first call (or the
  /// first after a new id) also sets the start and previous place.
  void setLocation(int id, const Vec2& location);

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
