// A hidden GL ES 2 window for the application tests: the director draws into
// it through its own renderer, and single pixels are read back. Caches that
// hold GL objects are emptied on both ends, since those objects belong to
// one context.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/base/Types.h"
#include "support/GLWindow.h"

namespace engine {
class Renderer;
}

namespace app_test {

class AppGLContext {
 public:
  AppGLContext(int width, int height);
  ~AppGLContext();
  AppGLContext(const AppGLContext&) = delete;
  AppGLContext& operator=(const AppGLContext&) = delete;

  bool ok() const { return _surface.ok(); }
  /// The renderer the director is given to draw its frames with.
  engine::Renderer* renderer() const { return _renderer.get(); }

 private:
  test_support::GLWindow _surface;
  std::unique_ptr<engine::Renderer> _renderer;
};

/// Framebuffer colour at pixel (x, y), y from the bottom.
engine::Color4B pixelAt(int x, int y);

}  // namespace app_test
