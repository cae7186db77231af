// What the touch dispatcher talks to: one-touch-at-a-time handlers. A
// handler that returns true from touchBegan claims the touch and then gets
// its moves and its end or cancellation.
#pragma once

namespace engine {

class Touch;
class Event;

class TargetedTouchHandler {
 public:
  virtual ~TargetedTouchHandler() = default;
  /// true claims the touch.
  virtual bool touchBegan(Touch* touch, Event* event) { return false; }
  virtual void touchMoved(Touch* touch, Event* event) {}
  virtual void touchEnded(Touch* touch, Event* event) {}
  virtual void touchCancelled(Touch* touch, Event* event) {}
};

/// Receives the back key (Escape on desktop, the back button on phones).
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void onKeyBackClicked() {}
};

}  // namespace engine
