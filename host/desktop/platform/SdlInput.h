// The desktop host's input backend: SDL mouse, finger and key events become
// the engine's plain touch and back-key calls (engine/input/TouchInput.h).
// The mouse is touch 0, each finger its own touch; Escape and the Android
// back key are the back key.
#pragma once

#include <SDL.h>

namespace host {

/// Feeds one SDL event to the engine; true when it was pointer or back-key
/// input. `pixelsPerWindowUnit` converts window coordinates to frame pixels
/// (above 1 on high-density screens); finger places, which SDL gives as
/// fractions of the window, are scaled to the current view's frame.
bool handleSdlInput(const SDL_Event& event, float pixelsPerWindowUnit = 1.f);

}  // namespace host
