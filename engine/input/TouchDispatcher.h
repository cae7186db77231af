// Hands touches to targeted handlers in priority order (lower number first;
// at equal priority the handler registered last comes first). A handler that
// claims a touch gets its moves and end alone among the later handlers if it
// swallows; otherwise later handlers may claim the touch too. Handlers that
// are engine objects (Ref) are kept alive through a dispatch, and handlers
// added or removed during a dispatch take effect after it.
#pragma once

#include <set>
#include <vector>

#include "engine/input/TargetedTouchHandler.h"

namespace engine {

class Ref;

class TouchDispatcher {
 public:
  static TouchDispatcher* getInstance();

  void addTargetedDelegate(TargetedTouchHandler* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TargetedTouchHandler* delegate);
  void removeAllDelegates();
  /// Changes a registered handler's priority (keeps it last among its new equals).
  void setPriority(TargetedTouchHandler* delegate, int priority);
  bool isRegistered(TargetedTouchHandler* delegate) const;

  /// When disabled, incoming touches are dropped.
  void setDispatchEvents(bool enabled) { _dispatchEvents = enabled; }
  bool isDispatchEvents() const { return _dispatchEvents; }

  void touchesBegan(const std::vector<Touch*>& touches);
  void touchesMoved(const std::vector<Touch*>& touches);
  void touchesEnded(const std::vector<Touch*>& touches);
  void touchesCancelled(const std::vector<Touch*>& touches);

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Handler {
    TargetedTouchHandler* delegate = nullptr;
    Ref* object = nullptr;  ///< the delegate as an engine object (cast once), kept alive during a dispatch
    int priority = 0;
    bool swallows = false;
    std::set<Touch*> claimed;  ///< touches this handler took in touchBegan
  };
  struct Pending {
    bool add = false;
    TargetedTouchHandler* delegate = nullptr;
    int priority = 0;
    bool swallows = false;
  };

  TouchDispatcher() = default;
  void dispatch(const std::vector<Touch*>& touches, Phase phase);
  void insertHandler(TargetedTouchHandler* delegate, int priority, bool swallows);
  void eraseHandler(TargetedTouchHandler* delegate);
  Handler* find(TargetedTouchHandler* delegate);
  const Handler* find(TargetedTouchHandler* delegate) const;

  std::vector<Handler> _handlers;
  std::vector<Pending> _pending;
  bool _locked = false;
  bool _dispatchEvents = true;
};

/// Serves the back key to every registered keypad handler, last registered first.
class KeypadDispatcher {
 public:
  static KeypadDispatcher* getInstance();
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  void dispatchBackClicked();

 private:
  KeypadDispatcher() = default;
  std::vector<KeypadDelegate*> _delegates;
  std::vector<std::pair<bool, KeypadDelegate*>> _pending;
  bool _locked = false;
};

}  // namespace engine
