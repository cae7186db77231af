// The one shared instance of an engine manager (caches, file utilities):
// made on first use, dropped only when asked, never at exit, because what it
// holds (GL textures, programs) may need a live context to go away. A class
// with a private constructor befriends SharedInstance<Class>.
#pragma once

namespace engine {

template <typename T>
class SharedInstance {
 public:
  static T* get() {
    T*& s = slot();
    if (!s) s = new T();
    return s;
  }
  /// Deletes the instance; the next get() makes a fresh one.
  static void destroy() {
    T*& s = slot();
    delete s;
    s = nullptr;
  }

 private:
  static T*& slot() {
    static T* s = nullptr;
    return s;
  }
};

}  // namespace engine
