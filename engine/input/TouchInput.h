// Turns the host's pointer events into engine touches: SDL mouse and finger
// events (screen pixels) become Touch objects that live from press to
// release and are handed to the touch dispatcher; Escape and the Android
// back key go to the keypad dispatcher.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchInput {
 public:
  static TouchInput* getInstance();

  /// Pointer `id` at (x, y) screen pixels of the frame (origin top left).
  void handleTouchBegin(int id, float x, float y);
  void handleTouchMove(int id, float x, float y);
  void handleTouchEnd(int id, float x, float y);
  void handleTouchCancel(int id, float x, float y);
  /// Cancels every touch in progress (the window lost focus, the program was minimised).
  void cancelAllTouches();

  /// Feeds one SDL event; true when it was pointer or back-key input.
  /// `pixelsPerWindowUnit` converts window coordinates to frame pixels
  /// (above 1 on high-density screens).
  bool handleSdlEvent(const SDL_Event& event, float pixelsPerWindowUnit = 1.f);

  /// Number of touches currently down.
  size_t activeTouchCount() const { return _touches.size(); }

 private:
  TouchInput() = default;
  std::map<int, RefPtr<Touch>> _touches;
};

}  // namespace engine
