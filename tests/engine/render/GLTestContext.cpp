#include "GLTestContext.h"

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace testing_gl {

GLTestContext::GLTestContext(int width, int height, bool freshCaches)
    : _width(width), _height(height) {
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  _window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!_window) return;
  _context = SDL_GL_CreateContext(_window);
  if (!_context) return;
  SDL_GL_MakeCurrent(_window, _context);
  engine::GLStateCache::invalidate();
  if (freshCaches) {
    // Deleting the old GL names is harmless here: the new context has no objects yet.
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::GLProgramCache::destroyInstance();
  }
  glViewport(0, 0, width, height);
}

GLTestContext::~GLTestContext() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  engine::GLStateCache::invalidate();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Color4B pixelAt(int x, int y) {
  if (engine::Renderer* r = engine::Renderer::getCurrent()) r->flush();
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return engine::Color4B(p[0], p[1], p[2], p[3]);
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
  view = engine::GLView::create();
  view->setFrameSize(960.f, 540.f);
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  engine::Director::getInstance()->setOpenGLView(view);
  engine::applyDefaultGLState();
}

RenderTest::~RenderTest() {
  engine::Director::resetInstance();
  renderer.reset();
  pool.clear();
  engine::AnimationCache::destroyInstance();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::GLProgramCache::destroyInstance();
  pool.clear();
}

unsigned RenderTest::drawFrame(engine::Node* root) {
  renderer->beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
  root->visit(*renderer, engine::AffineTransform::identity(), true);
  renderer->endFrame();
  return renderer->getLastFrameDrawCalls();
}

}  // namespace testing_gl
