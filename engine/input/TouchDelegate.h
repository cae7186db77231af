// What the touch dispatcher talks to: one-touch-at-a-time handlers. A
// handler that returns true from onTouchBegan claims the touch and then gets
// its moves and its end or cancellation.
#pragma once

namespace engine {

class Touch;
class Event;

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  /// true claims the touch.
  virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
  virtual void onTouchMoved(Touch* touch, Event* event) {}
  virtual void onTouchEnded(Touch* touch, Event* event) {}
  virtual void onTouchCancelled(Touch* touch, Event* event) {}
};

/// Receives the back key (Escape on desktop, the back button on phones).
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void onKeyBackClicked() {}
};

}  // namespace engine
