// Scenes: full-screen roots placed by their bottom-left corner.
#include "engine/scene/Scene.h"

#include "engine/render/GLView.h"

namespace engine {

Scene* Scene::create() {
  return makeAutoreleased(new Scene());
}

Scene::Scene() {
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
  setContentSize(GLView::getCurrentDesignSize());
  return true;
}

}  // namespace engine
