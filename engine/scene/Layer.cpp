// Full-screen layers and their registration with the touch and back-key
// dispatchers, which lasts while the layer is running.
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLView.h"

namespace engine {

Layer* Layer::create() {
  return makeAutoreleased(new Layer());
}

// With no content size set yet, the anchor in points comes out as (0,0) here; setContentSize in
// init works it out again from the 0.5 factors.
Layer::Layer() {
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Each removal depends on its registered flag, so a layer that has already gone through onExit
// makes no dispatcher call here.
Layer::~Layer() {
  unregisterTouch();
  if (_keypadRegistered) KeypadDispatcher::getInstance()->removeDelegate(this);
}

bool Layer::init() {
  setContentSize(GLView::getCurrentDesignSize());
  return true;
}

// Leaves _touchRegistered alone: the callers set it afterwards, so an override need not keep the
// flag itself.
void Layer::registerWithTouchDispatcher() {
  TouchDispatcher::getInstance()->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
}

void Layer::unregisterTouch() {
  if (!_touchRegistered) return;
  TouchDispatcher::getInstance()->removeDelegate(this);
  _touchRegistered = false;
}

void Layer::setTouchEnabled(bool enabled) {
  if (_touchEnabled == enabled) return;
  _touchEnabled = enabled;
  // Outside a running tree only the wish is stored; onEnter reads it and registers then.
  if (!_running) return;
  if (enabled) {
    registerWithTouchDispatcher();
    _touchRegistered = true;
  } else {
    unregisterTouch();
  }
}

void Layer::setTouchPriority(int priority) {
  if (_touchPriority == priority) return;
  _touchPriority = priority;
  if (_touchRegistered) TouchDispatcher::getInstance()->setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
  if (_swallowsTouches == swallows) return;
  _swallowsTouches = swallows;
  // The swallow setting is handed over only at registration, so a registered layer has to leave
  // and join again for a change to count.
  if (_touchRegistered) {
    unregisterTouch();
    registerWithTouchDispatcher();
    _touchRegistered = true;
  }
}

void Layer::setKeypadEnabled(bool enabled) {
  if (_keypadEnabled == enabled) return;
  _keypadEnabled = enabled;
  if (!_running) return;
  if (enabled && !_keypadRegistered) {
    KeypadDispatcher::getInstance()->addDelegate(this);
    _keypadRegistered = true;
  } else if (!enabled && _keypadRegistered) {
    KeypadDispatcher::getInstance()->removeDelegate(this);
    _keypadRegistered = false;
  }
}

// Registration comes before Node::onEnter, which enters the children, so a layer is registered
// ahead of any layers below it in the tree.
void Layer::onEnter() {
  if (_touchEnabled && !_touchRegistered) {
    registerWithTouchDispatcher();
    _touchRegistered = true;
  }
  if (_keypadEnabled && !_keypadRegistered) {
    KeypadDispatcher::getInstance()->addDelegate(this);
    _keypadRegistered = true;
  }
  Node::onEnter();
}

// Only the registered flags are cleared. _touchEnabled and _keypadEnabled survive, so the next
// onEnter registers the layer again.
void Layer::onExit() {
  unregisterTouch();
  if (_keypadRegistered) {
    KeypadDispatcher::getInstance()->removeDelegate(this);
    _keypadRegistered = false;
  }
  Node::onExit();
}

bool Layer::touchBegan(Touch* touch, Event* event) {
  (void)touch;
  (void)event;
  return false;
}

void Layer::touchMoved(Touch* touch, Event* event) {
  (void)touch;
  (void)event;
}

void Layer::touchEnded(Touch* touch, Event* event) {
  (void)touch;
  (void)event;
}

void Layer::touchCancelled(Touch* touch, Event* event) {
  (void)touch;
  (void)event;
}

void Layer::onKeyBackClicked() {}

}  // namespace engine
