// The director: frame step, scene switching, global scheduler and action
// manager, window size and touch conversion.
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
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

void Director::resetInstance() {
  if (!s_director) return;
  Director* old = s_director;
  old->purge();
  s_director = nullptr;
  delete old;
}

Director::Director() {
  _scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
  _actionManager = RefPtr<ActionManager>::adopt(new ActionManager());
  // Actions move before any other per-frame work of the frame sees the nodes.
  _scheduler->scheduleUpdate(_actionManager.get(), kPrioritySystem, false);
}

Director::~Director() = default;

void Director::purge() {
  if (_runningScene) {
    _runningScene->onExitTransitionDidStart();
    _runningScene->onExit();
    _runningScene->cleanup();
    _runningScene.reset();
  }
  _nextScene.reset();
  // Objects made during the last frame may still hold the scheduler and manager.
  AutoreleasePool::current()->clear();
  _scheduler->unscheduleAll();
  _actionManager->removeAllActions();
  _actionManager.reset();
  _scheduler.reset();
  _view.reset();
  _renderer = nullptr;
}

void Director::setScheduler(Scheduler* scheduler) {
  if (!scheduler || scheduler == _scheduler) return;
  _scheduler->unscheduleUpdate(_actionManager);
  _scheduler = scheduler;
  _scheduler->scheduleUpdate(_actionManager.get(), kPrioritySystem, false);
}

void Director::setActionManager(ActionManager* manager) {
  if (!manager || manager == _actionManager) return;
  _scheduler->unscheduleUpdate(_actionManager);
  _actionManager = manager;
  _scheduler->scheduleUpdate(_actionManager.get(), kPrioritySystem, false);
}

// [SECTION] Scenes

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (_runningScene) {
    replaceScene(scene);
    return;
  }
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
  _nextScene = scene;
}

void Director::setNextScene() {
  RefPtr<Scene> next = std::move(_nextScene);
  if (next == _runningScene) return;  // asked to replace a scene by itself: nothing changes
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
  _scheduler->update(dt);
  if (_renderer && _runningScene) {
    _renderer->beginFrame();
    _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
  }
  if (_nextScene) setNextScene();
  ++_totalFrames;
  AutoreleasePool::current()->clear();
}

void Director::mainLoopStep(float dt) {
  if (_animating) {
    drawScene(dt);
  } else {
    AutoreleasePool::current()->clear();
  }
}

// [SECTION] Window

void Director::setOpenGLView(GLView* view) {
  _view = view;
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : _winSize; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : _winSize; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(); }

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
  if (_view) return _view->convertScreenToDesign(viewPoint);
  return Vec2(viewPoint.x, _winSize.height - viewPoint.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
  if (_view) return _view->convertDesignToScreen(glPoint);
  return Vec2(glPoint.x, _winSize.height - glPoint.y);
}

}  // namespace engine
