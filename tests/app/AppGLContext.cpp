/*
 * Prepares GL state, shader programs and a renderer on a hidden test window.
 */
#include "AppGLContext.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"

namespace app_test {

AppGLContext::AppGLContext(int width, int height) : _surface(width, height) {
  // Without a window renderer() stays null, so check ok() first.
  if (!_surface.ok()) return;
  engine::applyDefaultGLState();
  engine::GLProgramCache::getInstance()->loadDefaultPrograms();
  _renderer = std::make_unique<engine::Renderer>();
}

AppGLContext::~AppGLContext() {
  // GL objects go here, before _surface is destroyed after this body.
  _renderer.reset();
  test_support::dropGLCaches();
}

engine::Color4B pixelAt(int x, int y) { return test_support::readPixel(x, y); }

}  // namespace app_test
