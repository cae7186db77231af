// The director: frame step, scene switching, and the window size and touch
// conversion of the current view.
#include "engine/director/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DefaultClocks.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
Director* s_director = nullptr;
}  // namespace

Director* Director::getInstance() {
  if (!s_director) s_director = new Director();
  return s_director;
}

// Does nothing if no director was made. The pointer is cleared only after purge, so a scene
// callback that asks for the director during shutdown gets this one and does not create a second.
void Director::resetInstance() {
  if (!s_director) return;
  Director* old = s_director;
  old->purge();
  s_director = nullptr;
  delete old;
}

Director::Director() = default;

Director::~Director() = default;

void Director::purge() {
  if (_runningScene) {
    _runningScene->onExitTransitionDidStart();
    _runningScene->onExit();
    _runningScene->cleanup();
    _runningScene.reset();
  }
  _nextScene.reset();
  if (_frameEndHook) {
    // The director's last frame end; the hook goes with it.
    std::function<void()> hook = std::move(_frameEndHook);
    _frameEndHook = nullptr;
    hook();
  }
  // Objects made during the last frame may still hold the scheduler and manager.
  AutoreleasePool::current()->clear();
  DefaultClocks::reset();
  GLView::setCurrent(nullptr);
  _renderer = nullptr;
}

Scheduler* Director::getScheduler() const { return DefaultClocks::getScheduler(); }

void Director::setScheduler(Scheduler* scheduler) { DefaultClocks::setScheduler(scheduler); }

ActionManager* Director::getActionManager() const { return DefaultClocks::getActionManager(); }

void Director::setActionManager(ActionManager* manager) { DefaultClocks::setActionManager(manager); }

// [SECTION] Scenes

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (_runningScene) {
    replaceScene(scene);
    return;
  }
  // Set before onEnter, so a replaceScene call made inside the callback finds a running scene and
  // queues its own for the end of a frame.
  _runningScene = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!_runningScene) {
    runWithScene(scene);
    return;
  }
  // Only noted here; drawScene makes the switch after drawing. A second call in the same frame
  // overwrites the first, whose scene is then never entered.
  _nextScene = scene;
}

void Director::setNextScene() {
  // Moving out empties _nextScene first, so a scene requested from one of the callbacks below is
  // kept for the next frame.
  RefPtr<Scene> next = std::move(_nextScene);
  if (next == _runningScene) return;  // asked to replace a scene by itself: nothing changes
  // `old` keeps the leaving scene alive through its callbacks and lets go at the end of this
  // block, before the next scene enters.
  if (RefPtr<Scene> old = std::move(_runningScene)) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  _runningScene = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

// [SECTION] Frames

void Director::drawScene(float dt) {
  _deltaTime = dt;
  DefaultClocks::getScheduler()->update(dt);
  if (_renderer && _runningScene) {
    // The picture covers the view's design area, whatever size the game chose.
    if (GLView* view = GLView::getCurrent()) _renderer->setDesignSize(view->getDesignResolutionSize());
    _renderer->beginFrame();
    _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
  }
  if (_nextScene) setNextScene();
  if (_frameEndHook) _frameEndHook();
  ++_totalFrames;
  AutoreleasePool::current()->clear();
}

void Director::mainLoopStep(float dt) {
  if (_animating) {
    drawScene(dt);
  } else {
    // While animation is off, time stands still and a queued scene keeps waiting, but the pool is
    // still drained so that temporary objects do not pile up.
    AutoreleasePool::current()->clear();
  }
}

// [SECTION] Window

void Director::setOpenGLView(GLView* view) { GLView::setCurrent(view); }

GLView* Director::getOpenGLView() const { return GLView::getCurrent(); }

Size Director::getWinSize() const { return GLView::getCurrentDesignSize(); }

Size Director::getVisibleSize() const {
  GLView* view = GLView::getCurrent();
  return view ? view->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
  GLView* view = GLView::getCurrent();
  return view ? view->getVisibleOrigin() : Vec2();
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const { return GLView::convertToDesign(viewPoint); }


}  // namespace engine
