// The native host's entry points around GameApplication.
#include "app/NativeEntry.h"

#include <cstdint>
#include <memory>

#include "app/GameApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

/// A frame never covers more than this, so a stall does not jump the sea ahead.
constexpr uint64_t kLongestFrameMillis = 250;

struct NativeHost {
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<GameApplication> game;
  /// Clock reading at the last frame, when hadFrame.
  uint64_t lastFrameMillis = 0;
  bool hadFrame = false;
};

NativeHost& host() {
  static NativeHost state;
  return state;
}

}  // namespace

void nativeInit(int widthPx, int heightPx) {
  engine::Director* director = engine::Director::getInstance();
  NativeHost& state = host();
  if (engine::GLView* view = director->getOpenGLView()) {
    // A recreated surface: the old context took every GL object with it.
    view->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
    engine::reloadGraphicsAfterContextLoss(director->getRenderer());
    return;
  }

  engine::GLView* view = engine::GLView::create();
  view->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
  director->setOpenGLView(view);
  engine::applyDefaultGLState();
  engine::GLProgramCache::getInstance()->loadDefaultPrograms();
  state.renderer = std::make_unique<engine::Renderer>();
  director->setRenderer(state.renderer.get());
  state.hadFrame = false;

  state.game = std::make_unique<GameApplication>();
  state.game->applicationDidFinishLaunching();
}

void nativeResize(int widthPx, int heightPx) {
  if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView())
    view->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
}

bool nativeRender() {
  engine::Director* director = engine::Director::getInstance();
  NativeHost& state = host();
  const uint64_t now = engine::Clock::current().nowMillis();
  float dt = static_cast<float>(director->getAnimationInterval());
  if (state.hadFrame) {
    uint64_t elapsed = now >= state.lastFrameMillis ? now - state.lastFrameMillis : 0;
    if (elapsed > kLongestFrameMillis) elapsed = kLongestFrameMillis;
    dt = static_cast<float>(elapsed) / 1000.f;
  }
  state.lastFrameMillis = now;
  state.hadFrame = true;

  if (engine::GLView* view = director->getOpenGLView()) view->applyViewport();
  director->mainLoopStep(dt);
  if (!director->isEndRequested()) return true;
  // The game asked to end: the host closes after this frame.
  if (GameApplication* game = state.game.get()) game->applicationWillTerminate();
  return false;
}

void nativeOnPause() {
  engine::TouchInput::getInstance()->cancelAllTouches();
  if (GameApplication* game = host().game.get()) game->applicationDidEnterBackground();
}

void nativeOnResume() {
  // The time spent away is not game time: the next frame is a normal one.
  host().hadFrame = false;
  if (GameApplication* game = host().game.get()) game->applicationWillEnterForeground();
}

void nativeShutdown() {
  NativeHost& state = host();
  if (state.game) state.game->applicationWillTerminate();
  engine::Director::resetInstance();
  state.game.reset();
  state.renderer.reset();
  state.hadFrame = false;
  engine::AutoreleasePool::current()->clear();
}

}  // namespace app
