// Where the host's pointer and back-key input enters the engine, as plain
// calls: pointer `id` at (x, y) screen pixels of the frame (origin top left,
// y down) in one phase. Each place is converted to design points here, once,
// through the current view; the Touch objects live from press to release and
// are handed to the touch dispatcher. The back key goes to the keypad dispatcher.
// Turning a window system's events into these calls is the host's job.
#pragma once

#include <cstddef>
#include <map>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchInput {
 public:
  /// The mouse is touch 0; hosts number fingers from 1.
  static constexpr int kMouseTouchId = 0;

  static TouchInput* getInstance();

  /// Pointer `id` at (x, y) screen pixels of the frame (origin top left).
  void handleTouchBegin(int id, float x, float y);
  void handleTouchMove(int id, float x, float y);
  void handleTouchEnd(int id, float x, float y);
  void handleTouchCancel(int id, float x, float y);
  /// Cancels every touch in progress at its last place (the window lost
  /// focus, the program was minimised).
  void cancelAllTouches();
  /// The back key (Escape on desktop, the back button on phones).
  void handleBackKey();

  /// Number of touches currently down.
  size_t activeTouchCount() const { return _touches.size(); }

 private:
  enum class Phase { Moved, Ended, Cancelled };
  TouchInput() = default;
  /// Moves, ends or cancels touch `id` at `location` (design points).
  void finish(int id, const Vec2& location, Phase phase);

  std::map<int, RefPtr<Touch>> _touches;
};

}  // namespace engine
