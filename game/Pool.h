// A pool of reusable sea objects (fish, bullets): every object it was given,
// retained, in order of arrival. An object whose state is 0 is idle and is
// handed out again before a new one is made, so once the pool has grown to
// what the sea needs, spawning and shooting make no new objects.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

template <typename T>
class Pool {
 public:
  /// The first idle object (state 0) in order of arrival other than `except`, or nullptr.
  T* findIdle(const T* except = nullptr) const {
    for (const engine::RefPtr<T>& item : _items) {
      if (item.get() != except && static_cast<int>(item->getState()) == 0) return item.get();
    }
    return nullptr;
  }

  /// findIdle, else a new object from `make()` (an autoreleased T* or nullptr),
  /// which the pool keeps. nullptr when `make` gives nothing.
  template <typename Make>
  T* obtain(Make&& make, const T* except = nullptr) {
    if (T* idle = findIdle(except)) return idle;
    T* made = std::forward<Make>(make)();
    add(made);
    return made;
  }

  /// Keeps (retains) `item`; nullptr and objects already in the pool are ignored.
  void add(T* item) {
    if (!item || contains(item)) return;
    _items.emplace_back(item);
  }

  bool contains(const T* item) const {
    for (const engine::RefPtr<T>& held : _items) {
      if (held.get() == item) return true;
    }
    return false;
  }

  std::size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  T* at(std::size_t i) const { return _items[i].get(); }
  /// Number of objects that are not idle.
  std::size_t countBusy() const {
    std::size_t busy = 0;
    for (const engine::RefPtr<T>& item : _items) busy += static_cast<int>(item->getState()) != 0;
    return busy;
  }

  typename std::vector<engine::RefPtr<T>>::const_iterator begin() const { return _items.begin(); }
  typename std::vector<engine::RefPtr<T>>::const_iterator end() const { return _items.end(); }

  /// Releases every object.
  void clear() { _items.clear(); }

 private:
  std::vector<engine::RefPtr<T>> _items;
};
