/*
 * Rebuilds the engine and editor singletons around each test, so that none starts with documents,
 * widgets or armatures of the one before. The constructor starts a scene in a director with a
 * view; loadIntoScene then fills a new node in that scene, the lookups find widgets by name, and
 * step drives the frames.
 */
#include "LayoutTestEnv.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "gex/ConfigMgr.h"

namespace gex_layout_test {

LayoutTest::LayoutTest() {
  engine::FileUtils::destroyInstance();
  // The path is set on the new instance, so this has to follow the destroy call.
  engine::FileUtils::getInstance()->setSearchPaths({GAME_FIXTURE_DIR});
  gex::ConfigMgr::purgeConfigMgr();
  gex::EditorMgr::purgeEditorMgr();
  engine::ArmatureDataManager::destroyInstance();
  engine::Director::resetInstance();
  engine::Director* director = engine::Director::getInstance();
  view = engine::GLView::create();
  view->setFrameSize(960.f, 540.f);
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  director->setOpenGLView(view);
  _scene = engine::Scene::create();
  director->runWithScene(_scene);
  mgr = gex::EditorMgr::sharedEditorMgr();
}

LayoutTest::~LayoutTest() {
  engine::Director::resetInstance();
  gex::EditorMgr::purgeEditorMgr();
  gex::ConfigMgr::purgeConfigMgr();
  // Emptied by hand, since the pool member itself would be destroyed after the armature and file
  // singletons below are gone.
  pool.clear();
  engine::ArmatureDataManager::destroyInstance();
  engine::FileUtils::destroyInstance();
}

void LayoutTest::step(float dt, int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoopStep(dt);
}

engine::Node* LayoutTest::loadIntoScene(const std::string& path) {
  engine::Node* holder = engine::Node::create();
  _scene->addChild(holder);
  mgr->loadUI(holder, path);
  return holder;
}

engine::Node* LayoutTest::widget(const std::string& name) const { return mgr->getWidget(name).getNode(); }

bool LayoutTest::registered(const std::string& name) const { return mgr->getWidgets().count(name) != 0; }

}  // namespace gex_layout_test
