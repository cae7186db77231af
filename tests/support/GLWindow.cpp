/*
 * Opens a hidden SDL window with a GL ES 2 context and reads back single pixels from it. A failed
 * step returns early from the constructor, leaving the context null, which ok() reports. Cache
 * teardown is a separate function, so RenderContext can also run it while its window still lives.
 */
#include "support/GLWindow.h"

#include "engine/render/AnimationCache.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace test_support {

GLWindow::GLWindow(int width, int height, bool dropCaches) {
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // Attributes affect only windows and contexts created afterwards, so they precede
  // SDL_CreateWindow.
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
  // A new context starts from GL defaults, so state remembered from an earlier one no longer
  // holds.
  engine::GLStateCache::invalidate();
  // Deleting the old GL names is harmless here: the new context has no objects yet.
  if (dropCaches) dropGLCaches();
  glViewport(0, 0, width, height);
}

GLWindow::~GLWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  engine::GLStateCache::invalidate();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void dropGLCaches() {
  engine::AnimationCache::destroyInstance();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::GLProgramCache::destroyInstance();
}

engine::Color4B readPixel(int x, int y) {
  // If glReadPixels fails, these zeros come back as transparent black.
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace test_support
