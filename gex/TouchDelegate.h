// The part of a node that takes touches from a form's touch manager: the
// phases it accepts, whether its children are reachable only inside a
// rectangle, and whether it keeps a touch wherever the finger goes.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

namespace gex {

enum eTouchFlag { eTouchBegan = 0, eTouchMoved = 1, eTouchEnded = 2, eTouchCancelled = 3 };

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;

  /// true: the node takes this touch.
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  /// true: the node keeps the touch; false lets the manager hand it over.
  virtual bool onTouchMoved(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  virtual bool onTouchEnded(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  virtual bool onTouchCancelled(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  // Multi-touch forms; nothing calls them.
  virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  virtual bool onTouchesMoved(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  virtual bool onTouchesEnded(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }
  virtual bool onTouchesCancelled(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; return true; }

  bool _isMoveAble = true;       ///< accepts the moved phase
  bool _isTouchAble = true;      ///< accepts the began and ended phases
  bool _isClipChildren = false;  ///< children reachable only inside _childrenRect
  engine::Rect _childrenRect;    ///< in the node's own coordinates
  int _holdType = 0;             ///< 0: gives the touch up on a drag; 1: keeps it to the end
};

}  // namespace gex
