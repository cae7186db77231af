/*
 * Owns SDL's start and shutdown together with one window and its GL context. Opening runs in a
 * fixed order, and a failure after SDL has started goes through close, which undoes just what was
 * reached. The cached sizes change only when they are refreshed.
 */
#include "host/desktop/platform/DesktopWindow.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/render/GL.h"
#include "host/desktop/platform/HiddenGLWindow.h"

namespace host {

void DesktopWindow::prepareHeadless() {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Nobody listens to a headless run; without this a machine with no sound
  // device fills the log with the audio library's complaints.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool DesktopWindow::open(int width, int height, bool headless) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "fishgame: SDL_Init failed: %s\n", SDL_GetError());
    return false;
  }
  _sdlStarted = true;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Stops SDL from also reporting each touch as mouse events, which would deliver one tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // GL attributes must be set before the window is created.
  requestGLES2Context();

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless) flags |= SDL_WINDOW_HIDDEN;
  _window = SDL_CreateWindow("Deep Sea Hunter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
  if (!_context) {
    std::fprintf(stderr, "fishgame: no GL ES 2 context: %s\n", SDL_GetError());
    close();
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  // Headless runs do not wait for a display refresh.
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  _headless = headless;
  refreshSize();
  return true;
}

void DesktopWindow::close() {
  // The context goes before its window, and both before SDL itself.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
  if (_sdlStarted) {
    IMG_Quit();
    SDL_Quit();
    _sdlStarted = false;
  }
}

void DesktopWindow::swap() {
  if (_headless) glFinish();
  SDL_GL_SwapWindow(_window);
}

void DesktopWindow::refreshSize() {
  SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
  SDL_GetWindowSize(_window, &_winW, &_winH);
}

float DesktopWindow::pixelsPerWindowUnit() const {
  // A 2560 pixel drawable in a 1280 unit window gives 2; a width of 0 gives 1 instead of a
  // division by zero.
  return _winW > 0 ? static_cast<float>(_drawW) / static_cast<float>(_winW) : 1.f;
}

}  // namespace host
