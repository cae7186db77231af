// The desktop host's SDL event backend: mouse, finger and key events become
// the engine's plain touch and back-key calls (engine/input/TouchInput.h);
// the mouse is touch 0, each finger its own touch, Escape and the Android
// back key are the back key. Window events become the life cycle: minimise
// and restore, resizes, closing.
#pragma once

#include <SDL.h>

#include <functional>

namespace host {

class DesktopWindow;

/// What minimising, restoring and resizing the window do to the program.
struct LifeCycle {
  std::function<void()> enterBackground;
  std::function<void()> enterForeground;
  /// The drawable's new size in pixels (the window has read it already).
  std::function<void(int widthPx, int heightPx)> resized;
};

/// Something over the game that takes input first (the host's dialogs):
/// true when it took the event, which then does not reach the game.
using InputFilter = std::function<bool(const SDL_Event&)>;

/// Sees every event that reached the game: pointer and back-key input the
/// engine took, and the minimise and restore that moved the game to the
/// background and back (a session recording listens here).
using InputObserver = std::function<void(const SDL_Event&)>;

/// Drains SDL's queue: input goes to `filter` first, then to the engine;
/// minimise and restore to `life` (touches in progress are cancelled first),
/// a resize to the window and then to `life`. False once the
/// player closed the window. `observer` hears what reached the game.
bool pumpSdlEvents(DesktopWindow& window, const LifeCycle& life, const InputFilter& filter = {},
                   const InputObserver& observer = {});

/// Feeds one SDL event to the engine; true when it was pointer or back-key
/// input. `pixelsPerWindowUnit` converts window coordinates to frame pixels
/// (above 1 on high-density screens); finger places, which SDL gives as
/// fractions of the window, are scaled to the current view's frame.
bool handleSdlInput(const SDL_Event& event, float pixelsPerWindowUnit = 1.f);

}  // namespace host
