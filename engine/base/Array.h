// An ordered list of engine objects, each retained while it is in the list.
// Used where objects are handed around as a group (event payloads, lists of
// nodes a handler walks over).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array : public Ref {
 public:
  static Array* create();
  ~Array() override;

  /// Appends and retains; nullptr is ignored.
  void addObject(Ref* object);
  /// nullptr when the index is out of range.
  Ref* objectAtIndex(std::size_t index) const;
  Ref* lastObject() const;
  std::size_t count() const { return _objects.size(); }
  bool containsObject(const Ref* object) const;
  /// Index of the first occurrence, or npos.
  std::size_t indexOfObject(const Ref* object) const;
  /// Removes (and releases) the first occurrence.
  void removeObject(Ref* object);
  void removeObjectAtIndex(std::size_t index);
  void removeAllObjects();

  /// Each entry reads as a plain Ref*.
  std::vector<RefPtr<Ref>>::const_iterator begin() const { return _objects.begin(); }
  std::vector<RefPtr<Ref>>::const_iterator end() const { return _objects.end(); }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  Array() = default;
  std::vector<RefPtr<Ref>> _objects;
};

}  // namespace engine
