// A hidden GL ES 2 window for the gex tests that need sprites, layers or
// shader programs, with one-pixel read-back. Caches that hold GL objects are
// emptied on both ends, since their objects belong to one context.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/base/Types.h"
#include "support/GLWindow.h"

namespace engine {
class Node;
class Renderer;
class Texture2D;
class SpriteFrame;
}  // namespace engine

namespace gex_test {

class GexGLContext {
 public:
  explicit GexGLContext(int width = 960, int height = 540);
  ~GexGLContext();
  GexGLContext(const GexGLContext&) = delete;
  GexGLContext& operator=(const GexGLContext&) = delete;

  bool ok() const { return _surface.ok(); }
  /// Clears to black, draws `root` in design points and leaves the frame for reading.
  void drawFrame(engine::Node* root);

 private:
  test_support::GLWindow _surface;
  std::unique_ptr<engine::Renderer> _renderer;
};

/// Framebuffer colour at (x, y), y from the bottom.
engine::Color4B pixelAt(int x, int y);
/// A w x h texture of one colour (autoreleased).
engine::Texture2D* solidTexture(const engine::Color4B& colour, int w, int h);
/// A frame covering a whole solid texture (autoreleased).
engine::SpriteFrame* solidFrame(const engine::Color4B& colour, int w, int h);

}  // namespace gex_test
