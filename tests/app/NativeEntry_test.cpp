// The native host's entry points: the first surface launches the game on a
// view of the surface's size; a recreated surface (the old GL context
// destroyed, a new one made) rebuilds every GL resource while the same game
// and scene keep running and drawing; frames cover the clock's time between
// them; pausing cancels touches and stops the frame loop until resumed; a
// changed player record is written when the host leaves and when it ends the game.
#include "app/NativeEntry.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "GameSandbox.h"
#include "support/GLWindow.h"
#include "data/Config.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace {

using app_test::kPictureGreen;
using app_test::nearRGB;
using test_support::readPixel;

/// A one-colour texture made from raw pixels.
engine::Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(8 * 8 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return engine::Texture2D::createWithRGBA(px.data(), 8, 8);
}

class NativeEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _sandbox.writePack();
    openSurface(400, 400, /*dropCaches=*/true);
  }

  void TearDown() override {
    app::nativeShutdown();
    _surface.reset();
  }

  /// A new drawing surface with a context of its own, as the host makes one.
  void openSurface(int width, int height, bool dropCaches) {
    _surface.reset();
    _surface = std::make_unique<test_support::GLWindow>(width, height, dropCaches);
    ASSERT_TRUE(_surface->ok()) << SDL_GetError();
    _width = width;
    _height = height;
  }

  /// Pixel of a design point on the current surface (exact fit).
  engine::Color4B pixelAtDesign(float x, float y) const {
    return readPixel(static_cast<int>(x * _width / 960.f), static_cast<int>(y * _height / 540.f));
  }

  /// A frame after `ms` milliseconds of the clock.
  bool frameAfter(uint64_t ms) {
    _clock.advance(ms);
    return app::nativeRender();
  }

  app_test::GameSandbox _sandbox;
  std::unique_ptr<test_support::GLWindow> _surface;
  int _width = 0;
  int _height = 0;
  engine::ManualClock _clock{1000};
  engine::ScopedClock _useClock{_clock};
};

TEST_F(NativeEntryTest, TheFirstSurfaceLaunchesTheGameOnAViewOfItsSize) {
  openSurface(480, 320, true);
  app::nativeInit(480, 320);

  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getFrameSize().width, 480.f);
  EXPECT_EQ(view->getFrameSize().height, 320.f);
  EXPECT_EQ(view->getDesignResolutionSize().width, 960.f) << "the launch handler ran";
  ASSERT_NE(engine::Application::getInstance(), nullptr);
  ASSERT_NE(director->getRunningScene(), nullptr);
  EXPECT_NE(director->getRunningScene()->getChildByTag(110), nullptr) << "the title screen runs";

  EXPECT_TRUE(frameAfter(16));
  EXPECT_TRUE(frameAfter(16));
  EXPECT_TRUE(nearRGB(pixelAtDesign(480.f, 270.f), 255, 0, 0)) << "the title layout's panel";
  EXPECT_TRUE(nearRGB(pixelAtDesign(5.f, 5.f), 0, kPictureGreen, 0)) << "the title picture";

  // A size change that keeps the context only moves the frame.
  app::nativeResize(640, 360);
  EXPECT_EQ(view->getFrameSize().width, 640.f);
  EXPECT_EQ(view->getFrameSize().height, 360.f);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(110),
            director->getRunningScene()->getChildByTag(110));
}

TEST_F(NativeEntryTest, ARecreatedSurfaceKeepsTheSameGameRunningAndDrawsItAgain) {
  app::nativeInit(400, 400);
  engine::Director* director = engine::Director::getInstance();
  engine::Application* game = engine::Application::getInstance();
  engine::Scene* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);
  engine::Node* form = scene->getChildByTag(110);

  // A blue square crossing the sea at 200 points a second.
  engine::Sprite* mover = engine::Sprite::createWithTexture(solidTexture(0, 0, 255));
  mover->setScale(5.f);
  mover->setPosition(200.f, 400.f);
  scene->addChild(mover, 5);
  mover->runAction(engine::MoveBy::create(4.f, engine::Vec2(800.f, 0.f)));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(frameAfter(100));
  const float xBefore = mover->getPositionX();
  EXPECT_GT(xBefore, 250.f);
  EXPECT_TRUE(nearRGB(pixelAtDesign(xBefore, 400.f), 0, 0, 255));
  const unsigned framesBefore = director->getTotalFrames();

  int comeToForeground = 0;
  int observer = 0;
  engine::NotificationCenter::getInstance()->addObserver(
      &observer, [&comeToForeground](engine::Ref*) { ++comeToForeground; },
      engine::kEventComeToForeground);

  // The old context goes with every GL object in it; the new surface has
  // another size. Caches are kept: they are what must be rebuilt.
  openSurface(480, 270, /*dropCaches=*/false);
  app::nativeInit(480, 270);
  engine::NotificationCenter::getInstance()->removeObserver(&observer, engine::kEventComeToForeground);
  EXPECT_EQ(comeToForeground, 1);
  EXPECT_EQ(engine::Application::getInstance(), game) << "no second application";
  EXPECT_EQ(director->getRunningScene(), scene) << "the scene was not restarted";
  EXPECT_EQ(scene->getChildByTag(110), form);
  EXPECT_EQ(director->getOpenGLView()->getFrameSize().width, 480.f);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(frameAfter(100));
  EXPECT_EQ(director->getTotalFrames(), framesBefore + 3);
  const float xAfter = mover->getPositionX();
  EXPECT_NEAR(xAfter, xBefore + 60.f, 0.5f) << "the square went on from where it was";
  const struct {
    const char* what;
    float x, y;
    int r, g, b;
  } cases[] = {
      {"moving square (texture from raw pixels)", xAfter, 400.f, 0, 0, 255},
      {"title panel (layout)", 480.f, 270.f, 255, 0, 0},
      {"title picture (image file read again from the pack)", 5.f, 5.f, 0, kPictureGreen, 0},
      {"title picture, top right corner", 955.f, 535.f, 0, kPictureGreen, 0},
  };
  for (const auto& c : cases) {
    const engine::Color4B got = pixelAtDesign(c.x, c.y);
    EXPECT_TRUE(nearRGB(got, c.r, c.g, c.b))
        << c.what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST_F(NativeEntryTest, EachFrameCoversTheClocksTimeSinceTheLastOne) {
  app::nativeInit(400, 400);
  engine::Director* director = engine::Director::getInstance();
  const struct {
    const char* what;
    uint64_t elapsedMs;
    float dt;
  } cases[] = {
      {"first frame: the frame interval", 500, 1.f / 60.f},
      {"a short frame", 16, 0.016f},
      {"a slow frame", 90, 0.09f},
      {"after a stall: a quarter of a second", 10000, 0.25f},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(frameAfter(c.elapsedMs)) << c.what;
    EXPECT_NEAR(director->getDeltaTime(), c.dt, 1e-4f) << c.what;
  }
  director->end();
  EXPECT_FALSE(frameAfter(16)) << "the host closes once the game has asked to end";
}

TEST_F(NativeEntryTest, PauseCancelsTouchesAndStopsFramesUntilResumed) {
  app::nativeInit(400, 400);
  engine::Director* director = engine::Director::getInstance();
  frameAfter(16);
  engine::TouchInput::getInstance()->handleTouchBegin(1, 200.f, 200.f);
  ASSERT_EQ(engine::TouchInput::getInstance()->activeTouchCount(), 1u);

  app::nativeOnPause();
  EXPECT_EQ(engine::TouchInput::getInstance()->activeTouchCount(), 0u);
  EXPECT_FALSE(director->isAnimating());
  const unsigned frames = director->getTotalFrames();
  frameAfter(16);
  EXPECT_EQ(director->getTotalFrames(), frames) << "no frame runs while paused";

  _clock.advance(60000);
  app::nativeOnResume();
  EXPECT_TRUE(director->isAnimating());
  frameAfter(0);
  EXPECT_EQ(director->getTotalFrames(), frames + 1);
  EXPECT_NEAR(director->getDeltaTime(), 1.f / 60.f, 1e-4f) << "the time away is not game time";
}

TEST_F(NativeEntryTest, AChangedRecordIsWrittenWhenTheHostLeavesAndWhenItEnds) {
  app::nativeInit(400, 400);
  frameAfter(16);
  app_test::win(30);
  app::nativeOnPause();
  EXPECT_EQ(app_test::storedCoins(), Config::_userInfo.getCoin()) << "written on leaving the screen";
  app::nativeOnResume();

  app_test::win(12);
  const int coins = Config::_userInfo.getCoin();
  app::nativeShutdown();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_EQ(app_test::storedCoins(), coins) << "written before the game is torn down";
}

TEST_F(NativeEntryTest, SurfaceSizesOfNoneOrLessAreRefusedAndHugeOnesClamped) {
  // A surface of no size starts nothing; the next real one starts the game.
  app::nativeInit(0, 0);
  app::nativeInit(-3, 400);
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  EXPECT_TRUE(frameAfter(16)) << "a frame before any usable surface keeps the host running";
  app::nativeInit(400, 400);
  ASSERT_NE(engine::Application::getInstance(), nullptr);
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();

  const struct {
    int width, height;
    float expectWidth, expectHeight;
  } cases[] = {
      {INT_MAX, INT_MAX, 16384.f, 16384.f},  // clamped: a viewport cannot be larger
      {0, 300, 16384.f, 16384.f},            // refused: the size stays
      {-5, -5, 16384.f, 16384.f},
      {640, INT_MIN, 16384.f, 16384.f},
      {640, 360, 640.f, 360.f},
      {100000, 20, 16384.f, 20.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    app::nativeResize(c.width, c.height);
    EXPECT_EQ(view->getFrameSize().width, c.expectWidth);
    EXPECT_EQ(view->getFrameSize().height, c.expectHeight);
    // The frame puts the size into GL (out of its range, the conversion would be undefined).
    EXPECT_TRUE(frameAfter(16));
  }
  // A recreated surface of a huge size is clamped too.
  openSurface(400, 400, /*dropCaches=*/false);
  app::nativeInit(INT_MAX, 400);
  EXPECT_EQ(view->getFrameSize().width, 16384.f);
  EXPECT_TRUE(frameAfter(16));
}

}  // namespace
