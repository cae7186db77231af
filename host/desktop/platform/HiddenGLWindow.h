// A hidden SDL window with a current GL ES 2 context, on SDL's offscreen
// driver unless a video driver is chosen already: the surface of every
// program that draws without a screen (the tests, the benchmarks, the fuzz
// targets, the tools that take pictures). Its context asks for what the
// desktop program's window asks for (DesktopWindow).
#pragma once

#include <SDL.h>

namespace host {

/// Asks SDL for the GL ES 2 context every desktop surface uses: 8-bit
/// colour and alpha, an 8-bit stencil buffer (clipping nodes draw their
/// masks into it), double buffered.
void requestGLES2Context();

class HiddenGLWindow {
 public:
  /// Opens the window and makes its context current; ok() says whether it could.
  HiddenGLWindow(int width, int height);
  ~HiddenGLWindow();
  HiddenGLWindow(const HiddenGLWindow&) = delete;
  HiddenGLWindow& operator=(const HiddenGLWindow&) = delete;

  bool ok() const { return _context != nullptr; }
  /// Makes this window's context current again (a program that switches
  /// between several contexts).
  void makeCurrent() const;
  SDL_Window* window() const { return _window; }
  /// The reason when the window or its context could not be made.
  const char* error() const { return _error; }

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _videoStarted = false;
  const char* _error = "";
};

}  // namespace host
