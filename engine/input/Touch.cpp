// Touch places: kept in screen pixels, converted to design points on demand.
#include "engine/input/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Touch* Touch::create() {
  return makeAutoreleased(new Touch(), noInit);
}

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(_point); }
Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(_prevPoint); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(_startPoint); }
Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

void Touch::setTouchInfo(int id, float x, float y) {
  if (!_started || id != _id) {
    _started = true;
    _id = id;
    _startPoint = Vec2(x, y);
    _prevPoint = _startPoint;
  } else {
    _prevPoint = _point;
  }
  _point = Vec2(x, y);
}

}  // namespace engine
