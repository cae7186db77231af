// The surface of every test that draws: the desktop's hidden GL ES 2 window
// (host::HiddenGLWindow) with the engine's caches of an earlier context
// dropped, and the read-back of single framebuffer pixels.
#pragma once

#include <SDL.h>

#include "engine/base/Types.h"
#include "host/desktop/platform/HiddenGLWindow.h"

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

  bool ok() const { return _surface.ok(); }
  SDL_Window* window() const { return _surface.window(); }

 private:
  host::HiddenGLWindow _surface;
};

/// Empties every cache that holds GL objects of the current context.
void dropGLCaches();

/// Colour of one framebuffer pixel (x from the left, y from the bottom).
engine::Color4B readPixel(int x, int y);

}  // namespace test_support
