// Pools of objects handed over by Ref::autorelease(). The director keeps one
// pool for the whole program and drains it at the end of every frame; tests
// can push a pool of their own to bound lifetimes within a scope.
#pragma once

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  AutoreleasePool();   ///< pushes itself as the current pool
  ~AutoreleasePool();  ///< drains, then pops itself
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  void addObject(Ref* object);
  /// Releases every object once. Objects autoreleased while draining land in
  /// the pool again and are released at the next drain.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return _objects.size(); }

  /// The innermost pool; a program-wide pool is created on first use.
  static AutoreleasePool* current();

 private:
  std::vector<Ref*> _objects;
};

}  // namespace engine
