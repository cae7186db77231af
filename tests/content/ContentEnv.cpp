// The content checks' environment: GL context, director and the start-up
// sequence of the game on the built resource tree (GAME_RES_DIR).
#include "ContentEnv.h"

#include <SDL.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "data/Config.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "support/GLWindow.h"
#include "support/TempDir.h"

namespace content_test {
namespace {

// Starts the game once for the whole test program and takes it down afterwards; the free functions
// below are the lookups the checks use in between. gtest runs SetUp before the first test and
// TearDown after the last. The lookups answer from the caches and managers that the start-up
// fills, and loadLayout hangs its nodes under the environment's scene, so neither works before
// SetUp is done.
class ContentEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
    _surface = std::make_unique<test_support::GLWindow>(64, 64, false);
    // A fatal failure in here makes gtest skip the tests but still run TearDown, which may then
    // meet an empty _scene.
    ASSERT_TRUE(_surface->ok()) << SDL_GetError();
    engine::applyDefaultGLState();

    engine::FileUtils::getInstance()->setSearchPaths({GAME_RES_DIR});
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("gres/dat/ini.dat"))
        << "no resource tree at " << GAME_RES_DIR << " (build the game_res target)";
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960.f, 540.f);
    view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    _scene = engine::Scene::create();
    director->runWithScene(_scene);
    Config::initLoading();
  }

  void TearDown() override {
    _scene.reset();
    engine::Director::resetInstance();
    gex::EditorMgr::purgeEditorMgr();
    gex::ConfigMgr::purgeConfigMgr();
    engine::AutoreleasePool::current()->clear();
    engine::SpriteFrameCache::destroyInstance();
    // The window goes last, so that the GL context outlives the scene, the pool and the frame
    // cache with their textures.
    _surface.reset();
  }

  // Public because loadLayout reaches it through g_env.
  engine::RefPtr<engine::Scene> _scene;

 private:
  TempDir _dir;  ///< the store's folder, removed after the run
  std::unique_ptr<test_support::GLWindow> _surface;
};

// Registered during static initialisation, before main runs. gtest owns and deletes the object, so
// g_env only borrows it.
ContentEnvironment* g_env = static_cast<ContentEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new ContentEnvironment()));

}  // namespace

const rapidjson::Value& document(const std::string& path) {
  return gex::ConfigMgr::sharedConfigMgr()->open(path);
}

// Parses the text afresh instead of asking document(), whose null value carries no error position.
// `error` may be null.
bool parsesAsJson(const std::string& path, std::string* error) {
  const std::string body = engine::FileUtils::getInstance()->getStringFromFile(path);
  rapidjson::Document doc;
  doc.Parse(body.c_str(), body.size());
  if (!doc.HasParseError()) return true;
  if (error) *error = "parse error at byte " + std::to_string(doc.GetErrorOffset());
  return false;
}

// An empty name counts as missing, so a blank or non-text key fails like a wrong one.
bool fileExists(const std::string& path) {
  return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
}

bool frameExists(const std::string& name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

std::vector<std::string> listResources(const std::string& folder, const std::string& ending) {
  std::vector<std::string> out;
  const std::string dirPath = std::string(GAME_RES_DIR) + "/" + folder;
  if (DIR* dir = opendir(dirPath.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      // Compares the tail only: "box_set.gui" has 11 characters, so ".gui" is compared from
      // position 7. The strict size test leaves out a file named just ".gui".
      if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
        out.push_back(folder + "/" + name);
      }
    }
    closedir(dir);
  }
  // readdir promises no order; sorting keeps the reports the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

engine::Node* loadLayout(const std::string& path) {
  engine::Node* holder = engine::Node::create();
  g_env->_scene->addChild(holder);
  gex::EditorMgr::sharedEditorMgr()->loadUI(holder, path);
  return holder;
}

bool armatureHasMovement(const std::string& armature, const std::string& movement) {
  for (const std::string& m : engine::ArmatureDataManager::getInstance()->getMovementNames(armature)) {
    if (m == movement) return true;
  }
  return false;
}

std::string text(const rapidjson::Value& object, const char* key) {
  // FindMember may only be called on an object.
  if (!object.IsObject()) return "";
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

}  // namespace content_test
