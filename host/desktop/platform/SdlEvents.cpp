/*
 * Each turn of the pump's loop takes one SDL event: a quit ends the loop, a window event drives
 * the life cycle, and anything else is offered to the filter and then to the input backend. The
 * observer is called last, after the engine or the life cycle has acted.
 */
#include "host/desktop/platform/SdlEvents.h"

#include "host/desktop/platform/DesktopWindow.h"
#include "host/desktop/platform/SdlInput.h"

namespace host {
namespace {

/// One window event; false when it closes the window.
bool handleWindowEvent(const SDL_WindowEvent& e, DesktopWindow& window, const LifeCycle& life) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      // The runtime cancels the touches still down as it leaves the screen.
      if (life.enterBackground) life.enterBackground();
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      if (life.enterForeground) life.enterForeground();
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The window must read its new size first, because the callback is handed the drawable size
      // the window holds.
      window.refreshSize();
      if (life.resized) life.resized(window.drawableWidth(), window.drawableHeight());
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      return false;
    default:
      return true;
  }
}

}  // namespace

bool pumpSdlEvents(DesktopWindow& window, const LifeCycle& life, const InputFilter& filter,
                   const InputObserver& observer) {
  bool open = true;
  SDL_Event e;
  // Once a close is seen, the events behind it stay in SDL's queue.
  while (open && SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (e.type == SDL_WINDOWEVENT) {
      open = handleWindowEvent(e.window, window, life);
      const bool lifeCycle = e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED;
      if (observer && lifeCycle) observer(e);
    } else if (!filter || !filter(e)) {
      if (handleSdlInput(e, window.pixelsPerWindowUnit()) && observer) observer(e);
    }
  }
  return open;
}

}  // namespace host
