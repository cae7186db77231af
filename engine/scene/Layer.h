// A full-screen node that can take touches and the back key. Its position
// places its bottom-left corner (the anchor is ignored for position). Touch
// handling is one touch at a time through the touch dispatcher, registered
// while the layer is running and touch is enabled.
#pragma once

#include "engine/input/TargetedTouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TargetedTouchHandler, public KeypadDelegate {
 public:
  static Layer* create();
  ~Layer() override;
  /// Content size = the current view's design size (GLView::getCurrent).
  bool init() override;

  /// While running and enabled the layer is a targeted touch handler.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  /// Lower numbers get touches first; applies at once when registered.
  virtual void setTouchPriority(int priority);
  int getTouchPriority() const { return _touchPriority; }
  /// A swallowing layer keeps a claimed touch from later handlers.
  virtual void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return _swallowsTouches; }
  /// Called when a running layer registers with the dispatcher; overriding
  /// it changes how the layer registers.
  virtual void registerWithTouchDispatcher();

  virtual void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return _keypadEnabled; }

  void onEnter() override;
  void onExit() override;

  // TargetedTouchHandler: the default layer claims no touch.
  bool touchBegan(Touch* touch, Event* event) override;
  void touchMoved(Touch* touch, Event* event) override;
  void touchEnded(Touch* touch, Event* event) override;
  void touchCancelled(Touch* touch, Event* event) override;
  // KeypadDelegate
  void onKeyBackClicked() override;

 protected:
  Layer();
  void unregisterTouch();

  bool _touchEnabled = false;
  bool _touchRegistered = false;
  bool _keypadEnabled = false;
  bool _keypadRegistered = false;
  bool _swallowsTouches = true;
  int _touchPriority = 0;
};

}  // namespace engine
