// Reference counting shared by every engine object. A new object starts with
// one reference owned by its creator; autorelease() hands that reference to the
// current AutoreleasePool, which the director drains once per frame.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  /// Drops one reference; the object deletes itself when none are left.
  void release();
  /// Hands one reference to the current pool; it is released when the pool drains.
  Ref* autorelease();
  unsigned int getReferenceCount() const { return _referenceCount; }

 protected:
  Ref() = default;

 private:
  unsigned int _referenceCount = 1;
};

/// Owning smart pointer that retains on copy and releases on destruction.
/// It reads as the plain pointer it holds (`Node* n = _children[0];`), so
/// code that only looks at an object never sees the difference.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}                        // NOLINT: implicit on purpose
  RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : _p(o._p) { if (_p) _p->retain(); }
  RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
  ~RefPtr() { if (_p) _p->release(); }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
  /// Takes over the creator's reference of a fresh object (`new`, not
  /// autoreleased) instead of adding one.
  static RefPtr adopt(T* p) {
    RefPtr r;
    r._p = p;
    return r;
  }
  T* get() const { return _p; }
  T* operator->() const { return _p; }
  T& operator*() const { return *_p; }
  operator T*() const { return _p; }  // NOLINT: implicit on purpose
  void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

 private:
  T* _p = nullptr;
};

template <typename T, typename U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() == b.get(); }

/// The construct -> init -> autorelease step shared by every factory: runs
/// `init` on the new object and hands it to the autorelease pool, or deletes
/// it and gives nullptr when `init` says no. An `init` that returns nothing
/// cannot fail (the set-up of most actions).
///   return engine::makeAutoreleased(new Sprite(), [&](Sprite& s) { return s.initWithTexture(t); });
template <typename T, typename Init>
T* makeAutoreleased(T* object, Init&& init) {
  if (!object) return nullptr;
  if constexpr (std::is_void_v<decltype(std::forward<Init>(init)(*object))>) {
    std::forward<Init>(init)(*object);
  } else if (!std::forward<Init>(init)(*object)) {
    object->release();  // the creator's only reference: this deletes it
    return nullptr;
  }
  object->autorelease();
  return object;
}

/// The init step of objects that are complete once constructed:
///   return engine::makeAutoreleased(new Integer(value), engine::noInit);
inline constexpr auto noInit = [](auto&) {};

/// makeAutoreleased with the object's own init().
template <typename T>
T* makeAutoreleased(T* object) {
  return makeAutoreleased(object, [](T& o) { return o.init(); });
}

}  // namespace engine
