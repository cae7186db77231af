// Scenes: full-screen roots placed by their bottom-left corner.
#include "engine/scene/Scene.h"

#include "engine/render/GLView.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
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
