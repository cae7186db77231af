#include "support/RenderContext.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"

namespace test_support {

RenderContext::RenderContext(int width, int height) : _surface(width, height) {
  if (!_surface.ok()) return;
  engine::applyDefaultGLState();
  engine::GLProgramCache::getInstance()->loadDefaultPrograms();
  _renderer = std::make_unique<engine::Renderer>();
}

RenderContext::~RenderContext() {
  _renderer.reset();
  test_support::dropGLCaches();
}

}  // namespace test_support
