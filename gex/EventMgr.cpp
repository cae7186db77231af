// Event bus: registration lists per id and the snapshot dispatch that makes
// adding and removing listeners during a post safe.
#include "gex/EventMgr.h"

#include "engine/base/SharedInstance.h"

namespace gex {

namespace {
}

EventMgr* EventMgr::sharedEventMgr() { return engine::SharedInstance<EventMgr>::get(); }

void EventMgr::purgeEventMgr() { engine::SharedInstance<EventMgr>::destroy(); }

EventMgr::EventMgr() : _alive(std::make_shared<bool>(true)) {}

EventMgr::~EventMgr() { *_alive = false; }

void EventMgr::addEvent(int id, engine::Ref* target, EventCallback callback) {
  auto it = _listeners.find(id);
  if (it == _listeners.end()) {
    it = _listeners.emplace(id, std::vector<EventInfo>()).first;
    it->second.reserve(4);
  }
  it->second.push_back(EventInfo{target, callback});
}

void EventMgr::removeEvent(int id, engine::Ref* target, EventCallback callback) {
  auto it = _listeners.find(id);
  if (it == _listeners.end()) return;
  const EventInfo wanted{target, callback};
  auto& list = it->second;
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    if (*entry == wanted) {
      list.erase(entry);
      break;
    }
  }
  if (list.empty()) _listeners.erase(it);
}

std::size_t EventMgr::countEvent(int id) const {
  auto it = _listeners.find(id);
  return it == _listeners.end() ? 0 : it->second.size();
}

void EventMgr::postEvent(int id, engine::Ref* argument) {
  auto it = _listeners.find(id);
  if (it == _listeners.end()) return;
  const std::vector<EventInfo> snapshot = it->second;
  // A listener may drop the last reference to the argument (a dialog that
  // removes itself); it stays valid for the listeners after it.
  engine::RefPtr<engine::Ref> keepArgument(argument);
  // A listener may also destroy the object that owns this bus.
  const std::shared_ptr<bool> alive = _alive;
  for (const EventInfo& entry : snapshot) {
    if (!*alive) return;
    auto current = _listeners.find(id);
    if (current == _listeners.end()) return;
    bool registered = false;
    for (const EventInfo& now : current->second) {
      if (now == entry) {
        registered = true;
        break;
      }
    }
    if (registered && entry.target && entry.callback) (entry.target->*entry.callback)(argument);
  }
}

EventArg* EventArg::create(const std::string& name) {
  return engine::makeAutoreleased(new EventArg(), [&](EventArg& arg) { arg._name = name; });
}

}  // namespace gex
