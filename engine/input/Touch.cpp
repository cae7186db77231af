// Touch places, kept in design points.
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create() {
  return makeAutoreleased(new Touch(), noInit);
}

void Touch::setLocation(int id, const Vec2& location) {
  if (!_started || id != _id) {
    _started = true;
    _id = id;
    _startPoint = location;
    _prevPoint = location;
  } else {
    _prevPoint = _point;
  }
  _point = location;
}

}  // namespace engine
