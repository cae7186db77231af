/*
 * Opens a hidden GL surface for a drawing test, resets what the engine cached for an earlier
 * context, and reads single pixels back. If the surface fails to open, the constructor returns
 * before touching caches or GL.
 */
#include "support/GLWindow.h"

#include "engine/render/AnimationCache.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace test_support {

GLWindow::GLWindow(int width, int height, bool dropCaches) : _surface(width, height) {
  if (!_surface.ok()) return;
  engine::GLStateCache::invalidate();
  // Deleting the old GL names is harmless here: the new context has no objects yet.
  if (dropCaches) dropGLCaches();
  glViewport(0, 0, width, height);
}

// Runs before _surface is destroyed, so GL state remembered for this context is not carried over
// to the next.
GLWindow::~GLWindow() { engine::GLStateCache::invalidate(); }

void dropGLCaches() {
  engine::AnimationCache::destroyInstance();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::GLProgramCache::destroyInstance();
}

engine::Color4B readPixel(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace test_support
