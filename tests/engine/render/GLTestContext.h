// A hidden SDL window with a GL ES 2 context (stencil included) for drawing
// tests, plus pixel read-back helpers and a fixture that also sets up the
// director, a renderer and an autorelease pool. Tests run on SDL's offscreen driver.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Types.h"
#include "support/GLWindow.h"

namespace engine {
class GLView;
class Node;
class Renderer;
class Texture2D;
}  // namespace engine

namespace testing_gl {

class GLTestContext {
 public:
  /// Opens a width x height surface and makes its context current. With
  /// `freshCaches` the texture, frame, animation and program caches are
  /// emptied first: whatever an earlier test left in them belonged to a GL
  /// context that is gone.
  GLTestContext(int width = 960, int height = 540, bool freshCaches = true);
  GLTestContext(const GLTestContext&) = delete;
  GLTestContext& operator=(const GLTestContext&) = delete;

  bool ok() const { return _surface.ok(); }
  SDL_Window* window() const { return _surface.window(); }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  test_support::GLWindow _surface;
  int _width;
  int _height;
};

/// Colour of one framebuffer pixel (x from the left, y from the bottom).
engine::Color4B pixelAt(int x, int y);
/// True when every channel differs by at most `tolerance` (alpha ignored).
bool nearRGB(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3);

/// A texture of w x h texels filled by `texel(x, y)` (y from the top), nearest filtering.
template <typename F>
engine::Texture2D* makeTexture(int w, int h, F texel);

/// A 4 x 4 texture with one colour per 2 x 2 quadrant: top-left red, top-right
/// green, bottom-left blue, bottom-right white.
engine::Texture2D* makeQuadrantTexture();
engine::Texture2D* makeSolidTexture(const engine::Color4B& c, int w = 4, int h = 4);

/// Context + director with a 960 x 540 exact-fit view + renderer + pool.
/// Caches are emptied before the context goes.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest();
  ~RenderTest() override;
  /// Draws one frame of `root` (cleared to black) and returns the draw calls.
  unsigned drawFrame(engine::Node* root);

  GLTestContext context;
  engine::AutoreleasePool pool;
  std::unique_ptr<engine::Renderer> renderer;
  engine::GLView* view = nullptr;
};

}  // namespace testing_gl

#include "engine/render/Texture2D.h"

template <typename F>
engine::Texture2D* testing_gl::makeTexture(int w, int h, F texel) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      engine::Color4B c = texel(x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  engine::Texture2D* t = engine::Texture2D::createWithRGBA(px.data(), w, h);
  if (t) t->setAliasTexParameters();
  return t;
}
