/*
 * Carries one run from start-up to teardown around the shared director. Starting builds the view
 * and, with graphics on, the GL state, programs and renderer, hands them to the director and
 * launches the application last. Each frame then takes its length from nextStep and passes it to
 * step, which does nothing before a start or while the context is lost. Stopping takes the run
 * apart, after which start is accepted again.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Runtime::fitSurfaceSize(int& widthPx, int& heightPx) {
  // Both sides are checked before either is written, so a refused size leaves the caller's values
  // as they were.
  if (widthPx <= 0 || heightPx <= 0) return false;
  // Each side is clamped by itself, so the proportions can change: 20000 x 1080 becomes 16384 x
  // 1080.
  widthPx = std::min(widthPx, kLargestSurfaceSide);
  heightPx = std::min(heightPx, kLargestSurfaceSide);
  return true;
}

Runtime::Runtime(const Settings& settings) : _settings(settings) {}

Runtime::~Runtime() {
  if (_started) stop();
}

bool Runtime::start(int widthPx, int heightPx, Application* app) {
  if (_started || !fitSurfaceSize(widthPx, heightPx)) return false;
  AutoreleasePool::current();
  Director* director = Director::getInstance();
  GLView* view = GLView::create();
  view->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
  if (_settings.designSize.width > 0.f && _settings.designSize.height > 0.f)
    view->setDesignResolutionSize(_settings.designSize.width, _settings.designSize.height,
                                  ResolutionPolicy::ExactFit);
  view->setDpi(_settings.dpi);
  director->setOpenGLView(view);
  if (_settings.graphics) {
    applyDefaultGLState();
    GLProgramCache::getInstance()->loadDefaultPrograms();
    _renderer = std::make_unique<Renderer>();
  }
  director->setRenderer(_renderer.get());
  // Set before the launch, so after a failed one stop() still tears everything down, and start()
  // is refused until then.
  _started = true;
  _finished = false;
  _contextLost = false;
  _hadFrame = false;
  _app = app;
  return !app || app->applicationDidFinishLaunching();
}

void Runtime::resize(int widthPx, int heightPx) {
  if (!fitSurfaceSize(widthPx, heightPx)) return;
  if (GLView* view = Director::getInstance()->getOpenGLView())
    view->setFrameSize(static_cast<float>(widthPx), static_cast<float>(heightPx));
}

void Runtime::contextLost() { _contextLost = true; }

void Runtime::contextRestored(int widthPx, int heightPx) {
  resize(widthPx, heightPx);
  _contextLost = false;
  if (_settings.graphics) reloadGraphicsAfterContextLoss(_renderer.get());
}

void Runtime::enterBackground() {
  TouchInput::getInstance()->cancelAllTouches();
  if (_app) _app->applicationDidEnterBackground();
  else Director::getInstance()->stopAnimation();
}

void Runtime::enterForeground() {
  _hadFrame = false;
  if (_app) _app->applicationWillEnterForeground();
  else Director::getInstance()->startAnimation();
}

double Runtime::nextStep() {
  if (_settings.fixedStep > 0.0) return _settings.fixedStep;
  const Clock& clock = _settings.frameClock ? *_settings.frameClock : Clock::current();
  const uint64_t now = clock.nowMillis();
  double dt = Director::getInstance()->getAnimationInterval();
  if (_hadFrame) {
    // The subtraction is unsigned, so a clock that went back would wrap to a huge value; it counts
    // as 0 instead. From 1000, a reading of 1016 gives 0.016 s, and 1400 gives 0.4 s, cut to 0.25.
    const uint64_t elapsed = now >= _lastFrameMillis ? now - _lastFrameMillis : 0;
    dt = std::min(static_cast<double>(elapsed) / 1000.0, kLongestStep);
  }
  _lastFrameMillis = now;
  _hadFrame = true;
  return dt;
}

void Runtime::step(double dt) {
  if (!_started || _contextLost) return;
  Director* director = Director::getInstance();
  if (_settings.graphics) {
    if (GLView* view = director->getOpenGLView()) view->applyViewport();
  }
  director->mainLoopStep(static_cast<float>(dt));
}

bool Runtime::frame() {
  step(nextStep());
  return !isEndRequested();
}

bool Runtime::isEndRequested() const { return Director::getInstance()->isEndRequested(); }

void Runtime::finish() {
  if (!_started || _finished) return;
  // Set before the handler runs, so a nested finish() cannot call it twice.
  _finished = true;
  if (_app) _app->applicationWillTerminate();
}

void Runtime::stop() {
  if (!_started) return;
  finish();
  // The director holds a plain pointer to the renderer, so it is reset before the renderer is
  // destroyed.
  Director::resetInstance();
  _renderer.reset();
  AutoreleasePool::current()->clear();
  _app = nullptr;
  _started = false;
}

}  // namespace engine
