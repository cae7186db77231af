#include "GexGLContext.h"

#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace gex_test {

namespace {
void dropGLCaches() {
  engine::AnimationCache::destroyInstance();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::GLProgramCache::destroyInstance();
}
}  // namespace

GexGLContext::GexGLContext(int width, int height) {
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  _window = SDL_CreateWindow("gex", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!_window) return;
  _context = SDL_GL_CreateContext(_window);
  if (!_context) return;
  SDL_GL_MakeCurrent(_window, _context);
  engine::GLStateCache::invalidate();
  dropGLCaches();
  glViewport(0, 0, width, height);
  engine::applyDefaultGLState();
  _renderer = std::make_unique<engine::Renderer>();
}

GexGLContext::~GexGLContext() {
  _renderer.reset();
  dropGLCaches();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  engine::GLStateCache::invalidate();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GexGLContext::drawFrame(engine::Node* root) {
  if (!_renderer) return;
  _renderer->beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
  root->visit(*_renderer, engine::AffineTransform::identity(), true);
  _renderer->endFrame();
}

engine::Color4B pixelAt(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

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
