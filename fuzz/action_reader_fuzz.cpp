// Arbitrary bytes as an action description: whatever the reader makes of the
// JSON (one action, or an array read as a sequence and as a spawn) runs on a
// sprite of a running scene for a few frames, short and long. No crash, no
// sanitizer report, and no frame that never ends (a repeat of a body that
// takes no time must not spin).
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Action.h"
#include "engine/scene/Scene.h"
#include "gex/EditorMgr.h"
#include "gex/JsonRead.h"

namespace {
engine::Scene* g_scene = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(g_scene);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AutoreleasePool pool;
  rapidjson::Document doc;
  // As the game reads its action files (through the document cache).
  if (!gex::json::parse(doc, reinterpret_cast<const char*>(data), size)) return 0;

  gex::EditorMgr* mgr = gex::EditorMgr::sharedEditorMgr();
  engine::Node* holder = engine::Node::create();
  g_scene->addChild(holder);
  auto run = [holder](engine::FiniteTimeAction* action) {
    if (!action) return;
    engine::Sprite* sprite = engine::Sprite::create();
    holder->addChild(sprite);
    sprite->runAction(action);
  };
  run(mgr->readAction(doc));
  run(mgr->readSequenceActions(doc));
  run(mgr->readSpawnActions(doc));

  engine::Director* director = engine::Director::getInstance();
  director->mainLoopStep(1.f / 60.f);
  director->mainLoopStep(0.f);
  director->mainLoopStep(1.f);
  holder->removeFromParent();
  return 0;
}
