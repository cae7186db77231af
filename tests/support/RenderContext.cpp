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
  // Tests draw on the game's design area; a director with a view resets it per frame.
  _renderer->setDesignSize(engine::Size(960.f, 540.f));
}

RenderContext::~RenderContext() {
  _renderer.reset();
  test_support::dropGLCaches();
}

}  // namespace test_support
