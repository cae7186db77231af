/*
 * Gives effect tests the game's real tables and sheets, a GL window of a chosen size and direct
 * control over time and touches. The constructor builds everything in dependency order and the
 * destructor takes it down with the GL context last. In between, scene() supplies a running scene,
 * frame() advances it by the time the test passes in, and saveShot() writes the picture to a file.
 * A touch lives from touchDown() to touchUp(), so the two must be paired.
 */
#include "EffectTestEnv.h"

#include <filesystem>

#include "data/Config.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "host/desktop/platform/Screenshot.h"

namespace effect_test {
namespace {

/// The sheets the title, the coin bursts and the level-up display draw from.
const char* const kSheets[] = {"gres/ui/ui_title.plist", "gres/ui/ui_main.plist", "gres/ui/ui_panel.plist",
                               "gres/ui/ui_item.plist", "gres/effect/coin.plist", "gres/effect/floor.plist"};

}  // namespace

// A failure to create the directory is not reported by itself; it shows as a failed save. The
// picture is of what has been drawn so far, so run a frame first.
bool saveShot(const std::string& name, int width, int height) {
  const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "shots" / "ui";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return host::saveScreenshot((dir / (name + ".png")).string(), width, height);
}

// Red grows from left to right and green from bottom to top, so a flipped or mirrored drawing can
// be told from the colours. With w = 5 the reds are 0, 63, 127, 191 and 255. Both sides must be at
// least 2, because the steps divide by w - 1 and h - 1.
engine::Texture2D* gradientTexture(int w, int h, uint8_t blue) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>((h - 1 - y) * 255 / (h - 1));  // the data's first row is the top
      p[2] = blue;
      p[3] = 255;
    }
  return engine::Texture2D::createWithRGBA(px.data(), w, h);
}

// Compares exactly, without tolerance. {1, 2, 3} against {1, 5, 3} gives 1; lists of different
// length count as wholly different, so {1, 2, 3} against {1, 2} gives 3.
size_t countDifferences(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) ++n;
  return n;
}

ContentTest::ContentTest(int width, int height) : _width(width), _height(height) {
  engine::Director::resetInstance();
  engine::FileUtils::destroyInstance();
  gex::ConfigMgr::purgeConfigMgr();
  gex::EditorMgr::purgeEditorMgr();
  _gl = std::make_unique<test_support::RenderContext>(width, height);
  engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(_dir.path("writable"));
  files->setSearchPaths({GAME_RES_DIR});
  // Needs the search path to find the sheets and the GL context to hold their textures.
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  Config::loadTables();
  Config::readUserData();

  _view = engine::GLView::create();
  _view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  // The design size stays 960 x 540 whatever the window size, so positions in tests do not change;
  // in a 480 x 270 window one pixel spans two design points each way.
  _view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  resetDirector();
}

// The running scene goes with the old director, so the next scene() call starts an empty one. The
// fixture holds the view and the GL context, which the new director takes over.
void ContentTest::resetDirector() {
  engine::Director::resetInstance();
  engine::Director* director = engine::Director::getInstance();
  director->setOpenGLView(_view.get());
  director->setRenderer(_gl->renderer());
}

ContentTest::~ContentTest() {
  engine::Director::resetInstance();
  engine::TouchDispatcher::getInstance()->removeAllDelegates();
  _pool.clear();
  engine::AutoreleasePool::current()->clear();
  gex::EventMgr::purgeEventMgr();
  gex::AudioMgr::purgeAudioMgr();
  gex::EditorMgr::purgeEditorMgr();
  gex::ConfigMgr::purgeConfigMgr();
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
  engine::FileUtils::destroyInstance();
  _gl.reset();
}

engine::Scene* ContentTest::scene() {
  engine::Director* director = engine::Director::getInstance();
  if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
  return director->getRunningScene();
}

// The time step is passed on unchanged, so 0 runs a frame in which the clock stands still.
void ContentTest::frame(float dt) {
  _view->applyViewport();
  engine::Director::getInstance()->mainLoopStep(dt);
}

void ContentTest::frames(int count, float dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

engine::Touch* ContentTest::touchDown(float x, float y) {
  engine::Touch* touch = engine::Touch::create();
  // Keeps the touch alive across the frames a test may run before touchUp(), which gives this
  // reference back. The pointer must not be used after that.
  touch->retain();
  touch->setLocation(1, engine::Vec2(x, y));  // design points
  engine::TouchDispatcher::getInstance()->touchesBegan({touch});
  return touch;
}

void ContentTest::touchMove(engine::Touch* touch, float x, float y) {
  touch->setLocation(1, engine::Vec2(x, y));  // design points
  engine::TouchDispatcher::getInstance()->touchesMoved({touch});
}

void ContentTest::touchUp(engine::Touch* touch) {
  engine::TouchDispatcher::getInstance()->touchesEnded({touch});
  touch->release();
}

}  // namespace effect_test
