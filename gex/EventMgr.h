// Publish/subscribe bus of the game: an event is an integer id plus one
// optional engine object; listeners are (target, member call-back) pairs kept
// per id in registration order. There is one global bus for the host's
// results and a private bus per form, button, list row, fish and bullet.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
template <typename T>
class SharedInstance;
}  // namespace engine

namespace gex {

/// A listener: a member function of an engine object taking the event argument.
using EventCallback = void (engine::Ref::*)(engine::Ref*);

/// Turns `&Class::method` (void method(engine::Ref*)) into an EventCallback.
#define GEX_EVENT_SELECTOR(method) static_cast<::gex::EventCallback>(&method)

// [SECTION] Event ids. Ids only mean something per bus.

// Global bus (EventMgr::sharedEventMgr()).
constexpr int EVT_SDK_PAY = 10001;   ///< argument: gex::PayInfo
constexpr int EVT_SDK_EXIT = 10002;  ///< argument: engine::Integer with the exit answer
constexpr int EVT_SDK_DATA = 10003;  ///< no argument; the data is in PayInfo::_sdkData

// Bus of a form or dialog (Form::sharedUIEventMgr()); argument: the dialog.
constexpr int EVT_BOX_CLOSE = 100;
constexpr int EVT_BOX_DEAL = 101;
constexpr int EVT_NEWBIE_SHOW = 1000;

// Bus of a clickable node (ExNode::sharedUIEventMgr()); argument: the node.
constexpr int EVT_NODE_BEGAN = 0;
constexpr int EVT_NODE_ENDED = 2;
constexpr int EVT_NODE_CANCELLED = 3;
constexpr int EVT_NODE_CLICK = 4;
constexpr int EVT_NODE_DRAG_START = 5;
constexpr int EVT_NODE_DRAG = 6;
constexpr int EVT_NODE_DOUBLE_CLICK = 7;
constexpr int EVT_NODE_LONG_PRESS = 8;

// Buses of fish and bullets; argument: the fish / the bullet.
constexpr int EVT_FISH_DEATH = 5;
constexpr int EVT_BULLET_HIT = 2;

class EventMgr {
 public:
  struct EventInfo {
    engine::Ref* target = nullptr;  ///< not retained by the bus
    EventCallback callback = nullptr;
    bool operator==(const EventInfo& o) const { return target == o.target && callback == o.callback; }
  };

  /// The global bus, created on first use.
  static EventMgr* sharedEventMgr();
  /// Destroys the global bus with all its registrations.
  static void purgeEventMgr();

  EventMgr();
  virtual ~EventMgr();
  EventMgr(const EventMgr&) = delete;
  EventMgr& operator=(const EventMgr&) = delete;

  /// Appends (target, callback) to the listeners of `id`; no duplicate check.
  void addEvent(int id, engine::Ref* target, EventCallback callback);
  /// Removes the first matching registration of `id`; an emptied id is dropped.
  void removeEvent(int id, engine::Ref* target, EventCallback callback);
  /// Calls the listeners of `id` that were registered when the post began and
  /// are still registered at their turn, in registration order. The argument
  /// is kept alive until the dispatch returns.
  void postEvent(int id, engine::Ref* argument = nullptr);

  /// Whether `id` has any listener.
  bool hasEvent(int id) const { return _listeners.count(id) != 0; }
  /// Number of registrations of `id` (a pair added twice counts twice).
  std::size_t countEvent(int id) const;

 private:
  friend class engine::SharedInstance<EventMgr>;
  std::map<int, std::vector<EventInfo>> _listeners;
  /// Cleared by the destructor, so a dispatch that outlives its bus stops.
  std::shared_ptr<bool> _alive;
};

/// Argument of the "CallFunc" actions of action files: just the event name.
class EventArg : public engine::Ref {
 public:
  static EventArg* create(const std::string& name);
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }

 private:
  EventArg() = default;
  std::string _name;
};

}  // namespace gex
