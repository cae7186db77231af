// Scene flow: the factories of the screens and the scenes that hold them.
#include "ui/SceneFlow.h"

#include <map>
#include <utility>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "gex/Form.h"

namespace ui {
namespace {

std::map<SceneKind, SceneFlow::FormFactory>& factories() {
  static std::map<SceneKind, SceneFlow::FormFactory> table;
  return table;
}

}  // namespace

void SceneFlow::registerForm(SceneKind kind, FormFactory factory) {
  if (factory) {
    factories()[kind] = std::move(factory);
  } else {
    factories().erase(kind);
  }
}

bool SceneFlow::hasForm(SceneKind kind) { return factories().count(kind) != 0; }

engine::Scene* SceneFlow::createScene(SceneKind kind) {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  auto it = factories().find(kind);
  if (it == factories().end()) return scene;
  // A factory may itself change the table (a screen registering the next
  // one), so call a copy.
  const FormFactory factory = it->second;
  if (gex::Form* form = factory()) scene->addChild(form, kFormZOrder, kFormTag);
  return scene;
}

void SceneFlow::runScene(SceneKind kind) {
  engine::Scene* scene = createScene(kind);
  if (!scene) return;
  engine::Director* director = engine::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
}

void SceneFlow::clear() { factories().clear(); }

}  // namespace ui
