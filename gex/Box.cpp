// Modal dialog base: the dimming veil and the priority that puts it first.
#include "gex/Box.h"

namespace gex {

Box* Box::createInst() {
  return engine::makeAutoreleased(new Box());
}

Box::~Box() = default;

bool Box::init() {
  engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 200), _baseSize.width, _baseSize.height);
  setTouchEnabled(true);
  setTouchPriority(-1);
  return true;
}

}  // namespace gex
