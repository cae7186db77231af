// The drawing shortcuts leave the picture as it was: the busy sea, every sea
// floor and the title, each drawn twice from the same moment on the game's
// real content, once the plain way (shortcuts off) and once with them, and
// the two pictures compared pixel by pixel. Both pictures come from this run,
// so new art changes both alike. The pictures are kept under
// <build>/shots/drawing/ for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/PlayDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "host/desktop/platform/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/FormMap.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "support/GLWindow.h"
#include "support/TempDir.h"
#include "ui/FormMenu.h"
#include "ui/SceneFlow.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
/// Largest difference of a channel that still counts as the same colour
/// (the same triangles may round a texture coordinate differently).
constexpr int kChannelTolerance = 2;

struct Drawn {
  std::vector<uint8_t> rgba;
  unsigned drawCalls = 0;
};

class DrawingShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_window.ok());
    engine::Director::resetInstance();
    engine::FileUtils::destroyInstance();
    ui::SceneFlow::clear();
    engine::FileUtils::getInstance()->setWritablePath(_dir.path("writable"));
    engine::applyDefaultGLState();
    engine::GLProgramCache::getInstance()->loadDefaultPrograms();
  }
  void TearDown() override {
    engine::Renderer::setShortcutsEnabled(true);
    _driver.reset();
    engine::AutoreleasePool::current()->clear();
    gex::AudioMgr::purgeAudioMgr();
    gex::ConfigMgr::sharedConfigMgr()->purgeAll();
    engine::FileUtils::destroyInstance();
    ui::SceneFlow::clear();
  }

  /// The play scene on the real content, drawn every frame, the automatic player firing.
  bool startSea(uint32_t seed) {
    app::PlayDriver::Options o;
    o.resDir = GAME_RES_DIR;
    o.seed = seed;
    o.draw = true;
    _driver = std::make_unique<app::PlayDriver>(o);
    _driver->setPlayer(&_player);
    if (!_driver->start()) return false;
    _renderer = _driver->renderer();
    return _renderer != nullptr;
  }

  /// Plays `frames` frames without drawing them (only the moments compared are drawn).
  void advance(int frames) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    _driver->run(frames);
    director->setRenderer(_renderer);
  }

  /// The running scene drawn once, as it stands, with the shortcuts on or off.
  Drawn draw(bool shortcuts) {
    engine::Renderer::setShortcutsEnabled(shortcuts);
    Drawn d;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return d;
    _renderer->beginFrame();
    scene->visit(*_renderer, engine::AffineTransform::identity());
    _renderer->endFrame();
    d.drawCalls = _renderer->getLastFrameDrawCalls();
    d.rgba = engine::readFramebuffer(0, 0, kWidth, kHeight);
    engine::Renderer::setShortcutsEnabled(true);
    return d;
  }

  /// Draws the moment both ways, keeps both pictures and checks that they agree.
  void expectSamePicture(const std::string& name) {
    const Drawn plain = draw(false);
    keep(name + "_plain");
    const Drawn quick = draw(true);
    keep(name);
    ASSERT_EQ(plain.rgba.size(), quick.rgba.size());
    ASSERT_FALSE(plain.rgba.empty());
    size_t differing = 0;
    int worst = 0;
    for (size_t i = 0; i < plain.rgba.size(); i += 4) {
      int pixelWorst = 0;
      for (int c = 0; c < 3; ++c) pixelWorst = std::max(pixelWorst, std::abs(plain.rgba[i + c] - quick.rgba[i + c]));
      worst = std::max(worst, pixelWorst);
      if (pixelWorst > kChannelTolerance) ++differing;
    }
    EXPECT_EQ(differing, 0u) << name << ": pixels differ by up to " << worst << " in a channel";
    EXPECT_LE(quick.drawCalls, plain.drawCalls) << name;
    _lastPlainCalls = plain.drawCalls;
    _lastQuickCalls = quick.drawCalls;
  }

  /// The picture now in the frame buffer, as <build>/shots/drawing/<name>.png.
  static void keep(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "shots" / "drawing";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    host::saveScreenshot((dir / (name + ".png")).string(), kWidth, kHeight);
  }

  test_support::GLWindow _window{kWidth, kHeight};
  engine::Renderer* _renderer = nullptr;  ///< the driver's
  TempDir _dir;
  app::NearestFishPlayer _player;
  std::unique_ptr<app::PlayDriver> _driver;
  unsigned _lastPlainCalls = 0;
  unsigned _lastQuickCalls = 0;
};

TEST_F(DrawingShortcutsTest, TheBusySeaLooksTheSame) {
  ASSERT_TRUE(startSea(11));
  FormMap* form = _driver->form();
  ASSERT_NE(form, nullptr);
  // Twenty seconds of continuous fire: fish, bullets, nets and coins on the way.
  form->randomShoal(40);
  advance(1200);
  expectSamePicture("busy_sea");
}

TEST_F(DrawingShortcutsTest, EverySeaFloorLooksTheSame) {
  ASSERT_TRUE(startSea(5));
  FormMap* form = _driver->form();
  ASSERT_NE(form, nullptr);
  std::set<int> seen;
  // Each change picks another floor; it has faded in whole after 2 s.
  for (int change = 0; change < 40 && seen.size() < 4; ++change) {
    if (seen.insert(form->getMapIndex()).second) {
      SCOPED_TRACE("floor " + std::to_string(form->getMapIndex()));
      expectSamePicture("floor_" + std::to_string(form->getMapIndex()));
    }
    form->setChangeMapTime(0.f);
    advance(150);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(DrawingShortcutsTest, TheTitleLooksTheSameInFewerDraws) {
  ASSERT_TRUE(startSea(3));
  ui::SceneFlow::registerForm(ui::SceneKind::Title, [] { return FormMenu::createInst(); });
  ui::SceneFlow::runScene(ui::SceneKind::Title);
  // A second of the water moving after the ripple that greets the player.
  advance(60);
  ASSERT_NE(dynamic_cast<FormMenu*>(engine::Director::getInstance()->getRunningScene()->getChildByTag(
                ui::SceneFlow::kFormTag)),
            nullptr);
  expectSamePicture("title");
  // The water's strips go in one draw instead of one a strip.
  EXPECT_LT(_lastQuickCalls + 50, _lastPlainCalls);
}

}  // namespace
