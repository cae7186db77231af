/*
 * Builds what a drawing test needs and takes it down again. The fixture opens a GL context,
 * connects a renderer, view and director to it, and sends a node tree through one frame at a time,
 * while the helpers make small textures and read pixels back. Drawing, texture creation and
 * read-back all need a current context.
 */
#include "GLTestContext.h"

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace testing_gl {

GLTestContext::GLTestContext(int width, int height, bool freshCaches)
    : _surface(width, height, freshCaches), _width(width), _height(height) {}

engine::Color4B pixelAt(int x, int y) {
  // Draws still queued in the renderer would be missing from the framebuffer. Without a current
  // renderer the pixel is read as it is.
  if (engine::Renderer* r = engine::Renderer::getCurrent()) r->flush();
  return test_support::readPixel(x, y);
}

bool nearRGB(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

engine::Texture2D* makeQuadrantTexture() {
  return makeTexture(4, 4, [](int x, int y) {
    if (y < 2) return x < 2 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 255, 0, 255);
    return x < 2 ? engine::Color4B(0, 0, 255, 255) : engine::Color4B(255, 255, 255, 255);
  });
}

engine::Texture2D* makeSolidTexture(const engine::Color4B& c, int w, int h) {
  return makeTexture(w, h, [c](int, int) { return c; });
}

RenderTest::RenderTest() : context(960, 540) {
  renderer = std::make_unique<engine::Renderer>();
  renderer->setDesignSize(engine::Size(960.f, 540.f));
  view = engine::GLView::create();
  view->setFrameSize(960.f, 540.f);
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  engine::Director::getInstance()->setOpenGLView(view);
  engine::applyDefaultGLState();
}

RenderTest::~RenderTest() {
  // This runs in the body because the context member is destroyed only later, so GL objects can
  // still be released here. The pool is cleared again after the caches are dropped.
  engine::Director::resetInstance();
  renderer.reset();
  pool.clear();
  test_support::dropGLCaches();
  pool.clear();
}

unsigned RenderTest::drawFrame(engine::Node* root) {
  renderer->beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
  root->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  return renderer->getLastFrameDrawCalls();
}

}  // namespace testing_gl
