/*
 * Starts SDL video, then makes a hidden window and its GL ES 2 context, stopping at the first step
 * that fails; the destructor undoes the steps that succeeded, in reverse order.
 */
#include "host/desktop/platform/HiddenGLWindow.h"

namespace host {

void requestGLES2Context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

HiddenGLWindow::HiddenGLWindow(int width, int height) {
  // Set before SDL_InitSubSystem, which picks its driver from this variable; a value already in
  // the environment wins.
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Nobody listens to a program without a screen.
  if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = SDL_GetError();
    return;
  }
  _videoStarted = true;
  // SDL applies these attributes to windows and contexts created afterwards, so the call has to
  // come before SDL_CreateWindow.
  requestGLES2Context();
  _window = SDL_CreateWindow("hidden", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
  if (!_context) {
    _error = SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(_window, _context);
}

void HiddenGLWindow::makeCurrent() const {
  if (_context) SDL_GL_MakeCurrent(_window, _context);
}

HiddenGLWindow::~HiddenGLWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace host
