// A hidden SDL window with a current GL ES 2 context (8-bit stencil and
// alpha) on SDL's offscreen driver, shared by every test that draws, and the
// read-back of single framebuffer pixels.
#pragma once

#include <SDL.h>

#include "engine/base/Types.h"

namespace test_support {

class GLWindow {
 public:
  /// Opens the surface and makes its context current. With `dropCaches` the
  /// texture, frame, animation and program caches are emptied first: what an
  /// earlier test left in them belonged to a GL context that is gone.
  GLWindow(int width, int height, bool dropCaches = true);
  ~GLWindow();
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;

  bool ok() const { return _context != nullptr; }
  SDL_Window* window() const { return _window; }

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
};

/// Empties every cache that holds GL objects of the current context.
void dropGLCaches();

/// Colour of one framebuffer pixel (x from the left, y from the bottom).
engine::Color4B readPixel(int x, int y);

}  // namespace test_support
