/*
 * Opens a GL window, sets the engine's default GL state and draws node trees through a renderer,
 * so that tests can read single pixels back. If the window cannot be made, no renderer exists and
 * drawing does nothing, so callers check ok() first. The solid textures and frames serve as input
 * with a known colour.
 */
#include "GexGLContext.h"

#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace gex_test {

GexGLContext::GexGLContext(int width, int height) : _surface(width, height) {
  if (!_surface.ok()) return;
  engine::applyDefaultGLState();
  _renderer = std::make_unique<engine::Renderer>();
  // Tests draw on the game's design area; a director with a view resets it per frame.
  _renderer->setDesignSize(engine::Size(960.f, 540.f));
}

GexGLContext::~GexGLContext() {
  // The destructor body runs before the members are destroyed, so the renderer and the cached GL
  // objects go while the window still exists.
  _renderer.reset();
  test_support::dropGLCaches();
}

void GexGLContext::drawFrame(engine::Node* root) {
  if (!_renderer) return;
  _renderer->beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
  root->visit(*_renderer, engine::AffineTransform::identity());
  _renderer->endFrame();
}

engine::Color4B pixelAt(int x, int y) { return test_support::readPixel(x, y); }

engine::Texture2D* solidTexture(const engine::Color4B& c, int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
  }
  return engine::Texture2D::createWithRGBA(px.data(), w, h);
}

engine::SpriteFrame* solidFrame(const engine::Color4B& c, int w, int h) {
  engine::Texture2D* t = solidTexture(c, w, h);
  if (!t) return nullptr;
  return engine::SpriteFrame::createWithTexture(t, engine::Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)));
}

}  // namespace gex_test
