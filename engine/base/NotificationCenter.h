// Program-wide named events. Observers register a callback for a name and a
// target (usually themselves); posting a name calls every callback for it in
// order of registration. Observers must remove themselves before they die.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

/// Posted when the program comes back to the foreground.
constexpr const char* kEventComeToForeground = "event_come_to_foreground";

class NotificationCenter {
 public:
  using Callback = std::function<void(Ref* object)>;

  static NotificationCenter* getInstance();

  /// Registers `callback` for `name`; a second registration of the same
  /// target and name is ignored.
  void addObserver(void* target, Callback callback, const std::string& name);
  void removeObserver(void* target, const std::string& name);
  void removeAllObservers(void* target);
  /// Calls every observer of `name` with `object` (may be nullptr). Observers
  /// added during the post are first called by the next post; observers
  /// removed during the post are not called any more.
  void postNotification(const std::string& name, Ref* object = nullptr);
  bool hasObserver(void* target, const std::string& name) const;

 private:
  struct Observer {
    void* target = nullptr;
    std::string name;
    Callback callback;
    bool removed = false;
  };
  void compact();

  std::vector<Observer> _observers;
  int _posting = 0;
};

}  // namespace engine
