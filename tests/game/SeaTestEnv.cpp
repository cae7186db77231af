/*
 * Gives the sea tests one shared drawing surface and a small sea of their own. A global
 * environment opens the window, the renderer and the tables once for the whole run and adds a few
 * test fish kinds. Each SeaTest then builds a root node on a private scheduler and action manager,
 * which move only when run() steps them, so no director is needed. Drawing is a separate step into
 * the shared renderer and moves no time on.
 */
#include "SeaTestEnv.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "data/Config.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Fish.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "host/desktop/platform/Screenshot.h"
#include "support/GLWindow.h"
#include "support/TempDir.h"

namespace sea_test {
namespace {

/// A w x h frame: the left half (the head) `head`, the right half `tail`.
engine::SpriteFrame* fishFrame(const engine::Color4B& head, const engine::Color4B& tail, int w, int h) {
  // Four bytes a pixel, row after row: pixel (x, y) starts at byte (y * w + x) * 4. The cast comes
  // first so that the product is worked out in size_t.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The halves come from whole-number division, so an odd width gives its spare column to the
      // tail: of 5 columns, 2 are head and 3 are tail.
      const engine::Color4B& c = x < w / 2 ? head : tail;
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  engine::Texture2D* texture = engine::Texture2D::createWithRGBA(px.data(), w, h);
  return engine::SpriteFrame::createWithTexture(
      texture, engine::Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)));
}

void addAnimation(const std::string& name, const std::vector<engine::SpriteFrame*>& frames) {
  engine::AnimationCache::getInstance()->addAnimation(engine::Animation::create(frames, 0.1f), name);
}

stFishInfo fishKind(int lv, const std::string& ani, const std::string& aniCatch, int att) {
  stFishInfo info;
  info.lv = lv;
  info.coin = 2;
  info.ani = ani;
  info.ani_catch = aniCatch;
  info.att = att;
  return info;
}

/// The test kinds: red heads and blue tails, so that a drawing shows which
/// way a fish faces; the caught animation is green.
void addTestFishKinds() {
  // The frames are made at exactly the size the tests calculate with, so places worked out from
  // kFishW match what is drawn.
  const int w = static_cast<int>(kFishW), h = static_cast<int>(kFishH);
  const engine::Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255);
  addAnimation("test_swim_", {fishFrame(red, blue, w, h), fishFrame(red, blue, w, h)});
  addAnimation("test_catch_", {fishFrame(green, green, w, h)});
  // An animation that exists but holds no frames, for the kind that tests how a fish copes without
  // a picture.
  addAnimation("test_empty_", {});
  Config::_mapFishInfo[kTestFish] = fishKind(kTestFish, "test_swim_", "test_catch_", 0);
  Config::_mapFishInfo[kTestFishNoCatch] = fishKind(kTestFishNoCatch, "test_swim_", "", 0);
  Config::_mapFishInfo[kTestFishNoFrames] = fishKind(kTestFishNoFrames, "test_empty_", "", 0);
  Config::_mapFishInfo[kTestFishFaster] = fishKind(kTestFishFaster, "test_swim_", "test_catch_", 1);
}

class SeaEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Set before anything opens the store, so what the tests save lands in the temporary folder
    // and not in a player's record.
    engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
    // Comes before the programs, the renderer and the fish textures, which all need its GL
    // context. A failed assertion leaves the rest of the set-up undone.
    _surface = std::make_unique<test_support::GLWindow>(960, 540, false);
    ASSERT_TRUE(_surface->ok()) << SDL_GetError();
    engine::applyDefaultGLState();
    engine::GLProgramCache::getInstance()->loadDefaultPrograms();
    _renderer = std::make_unique<engine::Renderer>();
    _renderer->setDesignSize(engine::Size(960.f, 540.f));
    engine::FileUtils::getInstance()->setSearchPaths({GAME_FIXTURE_DIR, GAME_RES_DIR});
    // Checked before the tables load, so that a tree that was not built gives this message instead
    // of a later, less clear failure.
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("gres/dat/ini.dat"))
        << "no resource tree at " << GAME_RES_DIR << " (build the game_res target)";
    Config::initLoading();
    // Added after the tables are loaded, so the test kinds go on top of them.
    addTestFishKinds();
  }

  void TearDown() override {
    // Roughly the set-up backwards: whatever may hold textures or programs is let go while the GL
    // context still exists, and the window closes after that. The store is destroyed before its
    // path is changed.
    engine::Director::resetInstance();
    gex::EditorMgr::purgeEditorMgr();
    gex::ConfigMgr::purgeConfigMgr();
    engine::AutoreleasePool::current()->clear();
    _renderer.reset();
    test_support::dropGLCaches();
    _surface.reset();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStorePath("");
  }

  std::unique_ptr<engine::Renderer> _renderer;

 private:
  TempDir _dir;
  std::unique_ptr<test_support::GLWindow> _surface;
};

// Registered while statics are initialised, before the tests start. The test framework owns the
// environment and deletes it, so this pointer must not be deleted here.
SeaEnvironment* g_env =
    static_cast<SeaEnvironment*>(::testing::AddGlobalTestEnvironment(new SeaEnvironment()));

}  // namespace

// Null before the environment's SetUp and after its TearDown, so fetch it inside a test and do not
// keep it in a static.
engine::Renderer* renderer() { return g_env->_renderer.get(); }

stPathInfo segment(engine::Vec2 start, engine::Vec2 con1, engine::Vec2 con2, engine::Vec2 end, int type,
                   int param) {
  stPathInfo s;
  s.start = start;
  s.con1 = con1;
  s.con2 = con2;
  s.end = end;
  s.type = type;
  s.param = param;
  return s;
}

void addPath(const std::string& name, const std::vector<stPathInfo>& segments) {
  Config::_mapPathInfo[name] = segments;
}

stMoveInfo moveInfo(int kind, float speed, const std::string& path, int type, int index, float time) {
  stMoveInfo info;
  info.fish_lv = kind;
  info.speed = speed;
  info.path = path;
  info.type = type;
  info.index = index;
  info.time = time;
  return info;
}

// The order matters: the sea takes the fish first and so keeps it alive, the move info is in place
// before the fish is born, and only a born fish is set swimming.
Fish* SeaTest::bornFish(const stMoveInfo& info, bool start) {
  Fish* fish = Fish::createInst();
  _sea->addChild(fish);
  fish->setMoveInfo(info);
  fish->setState(FISH_STATE_BORN);
  if (start) fish->setState(FISH_STATE_MOVE);
  return fish;
}

SeaTest::SeaTest() {
  // A new scheduler already carries one reference; adopt takes that one over without adding
  // another, which would leak.
  _clock = engine::RefPtr<engine::Scheduler>::adopt(new engine::Scheduler());
  _actions = engine::ActionManager::create();
  // Lets the clock drive the actions. Without it run() would update nodes while their actions
  // stood still.
  _clock->scheduleUpdate(_actions.get(), 0, false);
  // Code that asks EditorMgr for its scheduler or action manager gets the same pair as the sea, so
  // everything keeps one time.
  gex::EditorMgr::sharedEditorMgr()->setScheduler(_clock);
  gex::EditorMgr::sharedEditorMgr()->setActionManager(_actions);
  _sea = engine::Node::create();
  _sea->setScheduler(_clock);
  _sea->setActionManager(_actions);
  // Called by hand because no director runs this node as a scene. The destructor makes the
  // matching onExit call.
  _sea->onEnter();
}

SeaTest::~SeaTest() {
  _sea->onExit();
  _sea->cleanup();
  _sea->removeAllChildren();
  _sea.reset();
  // EditorMgr lets go of the pair before it is released below, so that nothing later reaches a
  // clock of a finished test.
  gex::EditorMgr::sharedEditorMgr()->setScheduler(nullptr);
  gex::EditorMgr::sharedEditorMgr()->setActionManager(nullptr);
  // Objects waiting in the pool go while the clock and actions still exist, as their clean-up may
  // turn to either.
  _pool.clear();
  _clock->unscheduleAll();
  _actions->removeAllActions();
  _actions.reset();
  _clock.reset();
}

// Steps only the private clock; nothing is drawn and the director is not involved. The last step
// takes what is left, and a remainder under a millionth of a second is dropped.
void SeaTest::run(float seconds, float dt) {
  float left = seconds;
  while (left > 1e-6f) {
    const float step = left < dt ? left : dt;
    _clock->update(step);
    left -= step;
  }
}

void SeaTest::draw(engine::Node* root) { drawRoot(root); }

void drawRoot(engine::Node* root) {
  engine::Renderer& renderer = *g_env->_renderer;
  // Each drawing starts from opaque black, so any light a test reads back comes from the given
  // root.
  renderer.beginFrame(engine::Color4F(0.f, 0.f, 0.f, 1.f));
  root->visit(renderer, engine::AffineTransform::identity());
  renderer.endFrame();
}

bool saveShot(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "shots" / "game";
  std::error_code ec;
  // The error code form does not throw, and a folder that already exists is no error. The name
  // sea_depth ends up as shots/game/sea_depth.png under the build folder.
  std::filesystem::create_directories(dir, ec);
  return host::saveScreenshot((dir / (name + ".png")).string(), 960, 540);
}

}  // namespace sea_test
