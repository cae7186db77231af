// Program-wide named events: registration, removal and posting.
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
  static NotificationCenter center;
  return &center;
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
  return std::any_of(_observers.begin(), _observers.end(), [&](const Observer& o) {
    return !o.removed && o.target == target && o.name == name;
  });
}

void NotificationCenter::addObserver(void* target, Callback callback, const std::string& name) {
  if (!callback || hasObserver(target, name)) return;
  _observers.push_back(Observer{target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
  for (Observer& o : _observers) {
    if (o.target == target && o.name == name) o.removed = true;
  }
  compact();
}

void NotificationCenter::removeAllObservers(void* target) {
  for (Observer& o : _observers) {
    if (o.target == target) o.removed = true;
  }
  compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  ++_posting;
  // Index loop with the count fixed at the start: observers added by a
  // callback wait for the next post, and the vector may grow under us.
  const std::size_t count = _observers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_observers[i].removed || _observers[i].name != name) continue;
    Callback callback = _observers[i].callback;  // a copy survives removal inside the call
    callback(object);
  }
  --_posting;
  compact();
}

void NotificationCenter::compact() {
  if (_posting > 0) return;
  _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                  [](const Observer& o) { return o.removed; }),
                   _observers.end());
}

}  // namespace engine
