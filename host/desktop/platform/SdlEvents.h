// The desktop host's SDL event pump and life-cycle backend: window events
// become the life cycle (minimise and restore, resizes, closing); pointer
// and key events go to the input backend (SdlInput.h) unless a dialog over
// the game takes them first.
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
/// minimise and restore to `life` (which cancels the touches in progress),
/// a resize to the window and then to `life`. False once the
/// player closed the window. `observer` hears what reached the game.
bool pumpSdlEvents(DesktopWindow& window, const LifeCycle& life, const InputFilter& filter = {},
                   const InputObserver& observer = {});

}  // namespace host
