// A hidden GL ES 2 window with a renderer, for tests that run whole scenes
// through the director; pixels are read back with test_support::readPixel.
// Caches that hold GL objects are emptied on both ends, since those objects
// belong to one context.
#pragma once

#include <memory>

#include "engine/base/Types.h"
#include "support/GLWindow.h"

namespace engine {
class Renderer;
}

namespace test_support {

class RenderContext {
 public:
  RenderContext(int width, int height);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  bool ok() const { return _surface.ok(); }
  /// The renderer the director is given to draw its frames with.
  engine::Renderer* renderer() const { return _renderer.get(); }

 private:
  GLWindow _surface;
  std::unique_ptr<engine::Renderer> _renderer;
};

}  // namespace test_support
