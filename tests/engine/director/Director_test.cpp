// The frame driver: scene switching at the end of a frame, object lifetimes
// across frames, the frame loop switches, and the order of work in a frame.
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Application.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/GLView.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/GLWindow.h"
#include "support/RenderContext.h"

namespace engine {
namespace {

// Passed to mainLoopStep so that each frame has the same length however fast the test runs.
constexpr float kFrame = 1.f / 60.f;

// A node that writes its life-cycle calls into a shared log.
class Probe : public Node {
 public:
  static Probe* create(std::vector<std::string>* log, std::string name) {
    return engine::makeAutoreleased(new Probe(log, std::move(name)), engine::noInit);
  }
  // The destructor writes to the log too, so the log must outlive each probe.
  ~Probe() override { _log->push_back(_name + ":destroyed"); }
  // The base class runs first in these overrides, so an entry means that its part of the call is
  // done.
  void onEnter() override {
    Node::onEnter();
    _log->push_back(_name + ":enter");
  }
  void onExit() override {
    Node::onExit();
    _log->push_back(_name + ":exit");
  }
  void cleanup() override {
    Node::cleanup();
    _log->push_back(_name + ":cleanup");
  }

 private:
  Probe(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  std::vector<std::string>* _log;
  std::string _name;
};

// Logs like Probe, except that cleanup is not noted; the expected lists for scenes therefore go
// from exit straight to destroyed.
class ProbeScene : public Scene {
 public:
  static ProbeScene* create(std::vector<std::string>* log, std::string name) {
    // The callable returns nothing, so the result of init() is not looked at and the scene counts
    // as made.
    return engine::makeAutoreleased(new ProbeScene(log, std::move(name)), [&](ProbeScene& scene) {
      scene.init();
    });
  }
  ~ProbeScene() override { _log->push_back(_name + ":destroyed"); }
  void onEnter() override {
    Scene::onEnter();
    _log->push_back(_name + ":enter");
  }
  void onExit() override {
    Scene::onExit();
    _log->push_back(_name + ":exit");
  }

 private:
  ProbeScene(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  std::vector<std::string>* _log;
  std::string _name;
};

// Never finishes; counts its steps.
class Forever : public ActionInterval {
 public:
  static Forever* create(int* steps) {
    return engine::makeAutoreleased(new Forever(steps), [&](Forever& action) {
      // A billion seconds, far beyond the few frames a test runs.
      action.initWithDuration(1e9f);
    });
  }
  // A clone counts into the same counter as its source.
  Forever* clone() const override { return create(_steps); }
  void step(float dt) override {
    ActionInterval::step(dt);
    ++*_steps;
  }

 private:
  explicit Forever(int* steps) : _steps(steps) {}
  int* _steps;
};

class DirectorTest : public ::testing::Test {
 protected:
  // The order matters. Resetting the director lets go of its scene, then the pool drops what it
  // still holds, and both can make probes write to the log. Members are destroyed in reverse
  // order, so `log` goes before `pool`; leaving the drain to the pool's destructor would write to
  // a dead log.
  void TearDown() override {
    Director::resetInstance();
    pool.clear();
  }
  Director* director() { return Director::getInstance(); }
  AutoreleasePool pool;
  std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneFromInsideAFrameWaitsForTheFrameToEnd) {
  ProbeScene* first = ProbeScene::create(&log, "first");
  director()->runWithScene(first);
  // This frame drains the pool, which leaves the director as the scene's only holder. That is why
  // "first:destroyed" can follow directly on its exit below.
  director()->mainLoopStep(kFrame);
  ProbeScene* second = ProbeScene::create(&log, "second");
  bool stillRunningInsideCall = false;
  // As a click handler would do it: from a callback on the running scene.
  first->scheduleOnce([&](float) {
    director()->replaceScene(second);
    // Read inside the callback: the request is already made, yet the old scene must still be
    // current and running, because the rest of this frame works on it.
    stillRunningInsideCall = director()->getRunningScene() == first && first->isRunning();
    log.push_back("asked");
  }, 0.f, "switch");
  log.clear();
  director()->mainLoopStep(kFrame);
  EXPECT_TRUE(stillRunningInsideCall);
  // The old scene is gone before the new one enters, so the two are never on stage together.
  EXPECT_EQ(log, (std::vector<std::string>{"asked", "first:exit", "first:destroyed", "second:enter"}));
  EXPECT_EQ(director()->getRunningScene(), second);
  EXPECT_EQ(director()->getNextScene(), nullptr);
}

TEST_F(DirectorTest, LastRequestOfAFrameWins) {
  director()->runWithScene(ProbeScene::create(&log, "a"));
  director()->mainLoopStep(kFrame);
  director()->replaceScene(ProbeScene::create(&log, "b"));
  director()->replaceScene(ProbeScene::create(&log, "c"));
  log.clear();
  director()->mainLoopStep(kFrame);
  // "b" was replaced before the frame ended, so it never enters. Only the pool still holds it, and
  // its destruction comes last because the pool drains after the scene switch.
  EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "a:destroyed", "c:enter", "b:destroyed"}));
}

TEST_F(DirectorTest, TheFrameEndHookSeesTheSceneChangeAndRunsOnceMoreWhenTheDirectorGoes) {
  ProbeScene* first = ProbeScene::create(&log, "first");
  director()->runWithScene(first);
  director()->setFrameEndHook([this] { log.push_back("frame end"); });
  // runWithScene() has already let the first scene enter, so clearing here keeps "first:enter" out
  // of the expected list.
  log.clear();
  director()->mainLoopStep(kFrame);
  director()->replaceScene(ProbeScene::create(&log, "second"));
  director()->mainLoopStep(kFrame);
  director()->stopAnimation();
  director()->mainLoopStep(kFrame);  // no frame, no frame end
  Director::resetInstance();
  // The second "frame end" comes after "second:enter", so the hook sees the new scene. The stopped
  // frame adds nothing, and the last "frame end" comes from resetInstance(), after the scene is
  // destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"frame end", "first:exit", "first:destroyed", "second:enter", "frame end",
                                           "second:exit", "second:destroyed", "frame end"}));
  EXPECT_FALSE(director()->hasFrameEndHook()) << "a new director starts without it";
}

TEST_F(DirectorTest, ObjectLifetimesAcrossFrames) {
  struct Case {
    const char* name;
    // 0 is never added, 1 removed with cleanup, 2 removed without cleanup while an action runs, 3
    // removed with cleanup while an action runs, 4 removed with cleanup while a RefPtr holds the
    // node.
    int how;
    std::vector<std::string> afterCall;   // log right after the removal
    std::vector<std::string> afterFrame;  // log after the next frame
  } cases[] = {
      {"never added: gone at the end of the frame", 0, {}, {"n:destroyed"}},
      {"removed with cleanup: gone at once", 1, {"n:exit", "n:cleanup", "n:destroyed"}, {}},
      {"removed without cleanup but running an action: kept by it", 2, {"n:exit"}, {}},
      {"removed with cleanup while running an action: gone at once", 3,
       {"n:exit", "n:cleanup", "n:destroyed"}, {}},
      {"retained elsewhere: outlives its removal", 4, {"n:exit", "n:cleanup"}, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    director()->mainLoopStep(kFrame);
    Probe* node = Probe::create(&log, "n");
    int steps = 0;
    if (c.how != 0) {
      scene->addChild(node);
      if (c.how == 2 || c.how == 3) node->runAction(Forever::create(&steps));
      director()->mainLoopStep(kFrame);  // the pool lets go of it
      log.clear();
      // Null except in case 4. It lets go at the end of this block, after the comparisons, so the
      // node's destruction appears in neither expected list.
      RefPtr<Node> keep(c.how == 4 ? node : nullptr);
      node->removeFromParentAndCleanup(c.how != 2);
      EXPECT_EQ(log, c.afterCall) << c.name;
      log.clear();
      director()->mainLoopStep(kFrame);
      EXPECT_EQ(log, c.afterFrame) << c.name;
      if (c.how == 2) {
        // Off the tree its actions are paused, not stepped.
        int before = steps;
        director()->mainLoopStep(kFrame);
        EXPECT_EQ(steps, before) << c.name;
        // The action held the last reference, so the node is destroyed inside this call and `node`
        // must not be used afterwards.
        node->stopAllActions();
        EXPECT_EQ(log, (std::vector<std::string>{"n:destroyed"})) << c.name;
      }
      log.clear();
    } else {
      EXPECT_EQ(log, c.afterCall) << c.name;
      director()->mainLoopStep(kFrame);
      EXPECT_EQ(log, c.afterFrame) << c.name;
    }
    // A fresh director for each case, so that no scene, action or timer carries over to the next.
    Director::resetInstance();
  }
}

TEST_F(DirectorTest, NodeTakenOutAndPutBackKeepsItsWorkOnlyWithoutCleanup) {
  struct Case {
    const char* name;
    bool cleanup;
    int how;         // 0 removeChild, 1 removeFromParentAndCleanup, 2 by tag, 3 all children
    bool resumes;    // actions and timers go on once the node is back on stage
  } cases[] = {
      {"parent removes it with cleanup", true, 0, false},
      {"parent removes it without cleanup", false, 0, true},
      {"it leaves with cleanup", true, 1, false},
      {"it leaves without cleanup", false, 1, true},
      {"removed by tag with cleanup", true, 2, false},
      {"removed by tag without cleanup", false, 2, true},
      {"all children removed with cleanup", true, 3, false},
      {"all children removed without cleanup", false, 3, true},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    // Keeps the node alive while it is off the tree. With cleanup nothing else would hold it, and
    // it could not be put back.
    RefPtr<Node> fish(Node::create());
    scene->addChild(fish.get(), 0, 7);
    int steps = 0;
    int fires = 0;
    fish->runAction(Forever::create(&steps));
    fish->schedule([&](float) { ++fires; }, "swim");
    director()->mainLoopStep(kFrame);
    // The starting point: one frame gives one step and one timer call, so the later counts of 1 or
    // 2 tell stopped work from resumed work.
    ASSERT_EQ(steps, 1) << c.name;
    ASSERT_EQ(fires, 1) << c.name;
    // The four ways of removal must act alike; only the cleanup flag may decide whether the work
    // survives.
    switch (c.how) {
      case 0: scene->removeChild(fish.get(), c.cleanup); break;
      case 1: fish->removeFromParentAndCleanup(c.cleanup); break;
      case 2: scene->removeChildByTag(7, c.cleanup); break;
      default: scene->removeAllChildrenWithCleanup(c.cleanup); break;
    }
    EXPECT_EQ(fish->getParent(), nullptr) << c.name;
    EXPECT_FALSE(fish->isRunning()) << c.name;
    director()->mainLoopStep(kFrame);
    EXPECT_EQ(steps, 1) << c.name << ": off stage nothing runs";
    EXPECT_EQ(fires, 1) << c.name << ": off stage nothing runs";
    // Without cleanup the action and the timer stay registered but paused, which is why they can
    // go on after the node is added again.
    EXPECT_EQ(fish->getNumberOfRunningActions(), c.cleanup ? 0u : 1u) << c.name;
    EXPECT_EQ(fish->isScheduled("swim"), !c.cleanup) << c.name;
    scene->addChild(fish.get());
    director()->mainLoopStep(kFrame);
    EXPECT_EQ(steps, c.resumes ? 2 : 1) << c.name;
    EXPECT_EQ(fires, c.resumes ? 2 : 1) << c.name;
    fish->removeFromParent();
    // The action and the timer refer to this iteration's counters, so the node is let go before
    // those end.
    fish.reset();
    Director::resetInstance();
  }
}

TEST_F(DirectorTest, NodeThatRemovesItselfInItsOwnTimerDiesAfterTheCall) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  Probe* node = Probe::create(&log, "n");
  scene->addChild(node);
  // After this frame's drain the parent alone holds the node, so removing it destroys it at once.
  director()->mainLoopStep(kFrame);
  log.clear();
  // The node dies inside removeFromParent(), before the callback has finished. What follows uses
  // the captured fixture and not `node`, and the callback itself must outlast the node that
  // scheduled it.
  node->scheduleOnce([node, this](float) {
    node->removeFromParent();
    log.push_back("after removal");
  }, 0.f, "bye");
  director()->mainLoopStep(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"n:exit", "n:cleanup", "n:destroyed", "after removal"}));
}

TEST_F(DirectorTest, WorkStartedOffTheTreeWaitsUntilTheNodeEnters) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  RefPtr<Node> fish(Node::create());  // kept past the frames' pool drains
  int steps = 0;
  int fires = 0;
  fish->runAction(Forever::create(&steps));
  fish->schedule([&](float) { ++fires; }, "swim");
  for (int i = 0; i < 3; ++i) director()->mainLoopStep(kFrame);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(fires, 0);
  scene->addChild(fish.get());
  director()->mainLoopStep(kFrame);
  // One step, not four: the three frames spent off the tree are not made up for.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(fires, 1);
  // An explicit pause holds even for actions started after it.
  fish->pause();
  int laterSteps = 0;
  fish->runAction(Forever::create(&laterSteps));
  director()->mainLoopStep(kFrame);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(laterSteps, 0);
  fish->resume();
  director()->mainLoopStep(kFrame);
  // Both actions go on from where they stood, one step each: from 1 to 2 and from 0 to 1.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(laterSteps, 1);
}

TEST_F(DirectorTest, ActionsMoveBeforeOtherPerFrameWork) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  int steps = 0;
  // Starts at -1 to tell an update that never ran from one that ran before the action's step,
  // which would see 0.
  int stepsSeenByUpdate = -1;
  scene->runAction(Forever::create(&steps));
  // Only its address matters: it identifies the registration so that it can be taken out again.
  int target = 0;
  director()->getScheduler()->schedulePerFrame([&](float) { stepsSeenByUpdate = steps; }, &target,
                                               -1000, false);
  director()->mainLoopStep(kFrame);
  EXPECT_EQ(stepsSeenByUpdate, 1);
  // The callback writes to locals of this test, so it is taken out before they go.
  director()->getScheduler()->unscheduleUpdate(&target);
}

TEST_F(DirectorTest, StoppedAnimationSkipsFramesAndEndIsAFlag) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  int fires = 0;
  scene->schedule([&](float) { ++fires; }, "tick");
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
  director()->stopAnimation();
  // Called without a time step here; the timer is counted per frame, so the time that really
  // passed does not matter.
  director()->mainLoopStep();
  EXPECT_EQ(fires, 0);
  director()->startAnimation();
  director()->mainLoopStep();
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(director()->isEndRequested());
  director()->end();
  EXPECT_TRUE(director()->isEndRequested());
}

class CountingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override {
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
  }
  int background = 0;
};

TEST_F(DirectorTest, ApplicationIsReachableAndForegroundIsANotification) {
  // The instance is there only while an Application object lives: null before the block, `app`
  // inside it, and null again after it.
  EXPECT_EQ(Application::getInstance(), nullptr);
  {
    CountingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    int heard = 0;
    // Listens by the literal text while the application posts by the constant, so a change to the
    // constant's value fails here.
    NotificationCenter::getInstance()->addObserver(this, [&](Ref*) { ++heard; }, "event_come_to_foreground");
    Application::getInstance()->applicationWillEnterForeground();
    EXPECT_EQ(heard, 1);
    // The observer refers to `heard`, so it must be gone before that variable is.
    NotificationCenter::getInstance()->removeAllObservers(this);
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
}


// The engine has no window size of its own: scenes, layers and the picture
// take whatever design size the game gives the current view.
TEST(DirectorDesignSizeTest, ScenesAndThePictureFollowTheViewsDesignSize) {
  // This test does not use the fixture, so it brings its own pool and resets the director itself.
  AutoreleasePool pool;
  EXPECT_EQ(Scene::create()->getContentSize(), Size()) << "no view, no size";
  test_support::RenderContext gl(200, 100);
  ASSERT_TRUE(gl.ok());
  struct Case {
    Size design;
    Rect red;  ///< design points
  };
  // Each case paints the left half of its design area red on the same 200 x 100 frame.
  const Case cases[] = {{{960, 540}, {0, 0, 480, 540}}, {{400, 100}, {0, 0, 200, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design.width);
    Director* director = Director::getInstance();
    GLView* view = GLView::create();
    view->setFrameSize(200, 100);
    // ExactFit stretches each axis by itself: 960 x 540 is scaled by 200/960 across and 100/540
    // up, so the design area fills the frame although the proportions differ.
    view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    director->setRenderer(gl.renderer());
    // The view has to be in place first, because the scene and the layers take their size from it
    // when they are created.
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), c.design);
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 255))->getContentSize(), c.design);
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), c.red.size.width, c.red.size.height));
    director->runWithScene(scene);
    view->applyViewport();
    director->mainLoopStep(kFrame);
    // The red edge falls on pixel column 100 in both cases: 480/960 x 200 and 200/400 x 200.
    // Column 50 is therefore red and column 150 is not.
    EXPECT_EQ(test_support::readPixel(50, 50).r, 255);
    EXPECT_EQ(test_support::readPixel(150, 50).r, 0);
    // Lets go of this case's scene and view before the next case sets its own, and while the GL
    // context still exists.
    Director::resetInstance();
  }
}

}  // namespace
}  // namespace engine
