// The one runtime on a driven clock without drawing: the time each frame
// covers, the life cycle with and without an application, a lost context
// that holds the frames back, the end of a run, and the surface sizes a
// host may hand in.
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Runtime;

/// Notes its handlers; its launch runs an empty scene.
class NotingApplication : public engine::Application {
 public:
  // Handler names in the order they ran. Tests compare the whole list, so an extra or repeated
  // call fails as surely as a missing one.
  std::vector<std::string> calls;
  bool launches = true;
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    // The scene is handed over before the result is returned, so a launch made to fail has already
    // reached the director.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return launches;
  }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    // With an application present the handler itself stops the animation; the run without one
    // expects the same stopped state with no handler to do it.
    engine::Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    engine::Director::getInstance()->startAnimation();
  }
  void applicationWillTerminate() override { calls.push_back("terminate"); }
};

// The director is a singleton that outlives a test body, so it is reset after each test. Runtimes
// are locals of the body and are therefore destroyed before that reset.
class RuntimeTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Director::resetInstance(); }

  // A fixedStep of 0 lets the frame clock decide the step; 0.02 makes every step 0.02 s.
  Runtime::Settings settings(double fixedStep = 0.0) {
    Runtime::Settings s;
    s.graphics = false;
    // Only the address is handed over. The clock is a fixture member, so it outlives the runtimes
    // made in a test body.
    s.frameClock = &_clock;
    s.fixedStep = fixedStep;
    s.designSize = engine::Size(960.f, 540.f);
    return s;
  }
  /// A frame after `ms` milliseconds of the frame clock; the time it covered.
  double frameAfter(Runtime& runtime, uint64_t ms) {
    // The clock has to move before nextStep reads it, or the time would count towards the
    // following frame.
    _clock.advance(ms);
    const double dt = runtime.nextStep();
    runtime.step(dt);
    return dt;
  }

  engine::ManualClock _clock{5000};
};

// The rows share one runtime and depend on their order. The first covers 1/60 s although 700 ms
// passed, since there is no earlier frame to measure from; then 16 ms gives 0.016, and 10000 ms is
// cut to kLongestStep.
TEST_F(RuntimeTest, AFrameCoversTheClocksTimeSinceTheLastOneAtMostAQuarterOfASecond) {
  Runtime runtime(settings());
  ASSERT_TRUE(runtime.start(480, 270, nullptr));
  const struct {
    const char* what;
    uint64_t elapsedMs;
    double dt;
  } cases[] = {
      {"the first frame: the frame interval", 700, 1.0 / 60.0},
      {"a short frame", 16, 0.016},
      {"a slow frame", 90, 0.09},
      {"after a stall", 10000, Runtime::kLongestStep},
      {"no time at all", 0, 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(frameAfter(runtime, c.elapsedMs), c.dt, 1e-9) << c.what;
  // The director saw the last row's step, which was 0.
  EXPECT_NEAR(engine::Director::getInstance()->getDeltaTime(), 0.f, 1e-6f);

  Runtime fixed(settings(0.02));
  EXPECT_EQ(fixed.nextStep(), 0.02) << "a fixed step whatever the clock";
  // Back on the clock with no frame measured yet, so the next one covers 1/60 s and not the 5 ms
  // that passed.
  fixed.setFixedStep(0.0);
  EXPECT_NEAR(frameAfter(fixed, 5), 1.0 / 60.0, 1e-9);
}

TEST_F(RuntimeTest, StartMakesTheViewAndLaunchesTheApplication) {
  NotingApplication app;
  Runtime runtime(settings());
  ASSERT_TRUE(runtime.start(480, 270, &app));
  EXPECT_TRUE(runtime.isStarted());
  EXPECT_EQ(runtime.renderer(), nullptr) << "a run without graphics makes no renderer";
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getFrameSize(), engine::Size(480.f, 270.f));
  EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(960.f, 540.f));
  EXPECT_EQ(app.calls, std::vector<std::string>{"launch"});
  EXPECT_FALSE(runtime.start(480, 270, &app)) << "started once";

  NotingApplication failing;
  failing.launches = false;
  // The first runtime is still in scope here; the reset gives the second one a director without
  // the first one's view and scene.
  engine::Director::resetInstance();
  Runtime second(settings());
  EXPECT_FALSE(second.start(480, 270, &failing)) << "a launch that fails is told";
}

TEST_F(RuntimeTest, TheLifeCycleGoesToTheApplicationOrStopsTheFrames) {
  NotingApplication app;
  // The element type is spelled out because a braced list mixing a pointer and nullptr cannot be
  // deduced. Both rounds share `app`, so its list would also show a handler wrongly called in the
  // round without an application.
  for (engine::Application* application : std::vector<engine::Application*>{&app, nullptr}) {
    SCOPED_TRACE(application ? "with an application" : "without one");
    engine::Director::resetInstance();
    Runtime runtime(settings());
    ASSERT_TRUE(runtime.start(400, 300, application));
    engine::Director* director = engine::Director::getInstance();
    frameAfter(runtime, 16);
    engine::TouchInput::getInstance()->handleTouchBegin(3, 10.f, 10.f);

    runtime.enterBackground();
    EXPECT_EQ(engine::TouchInput::getInstance()->activeTouchCount(), 0u) << "touches still down are cancelled";
    EXPECT_FALSE(director->isAnimating());
    runtime.enterForeground();
    EXPECT_TRUE(director->isAnimating());
    // Measured as ordinary time, 60000 ms would give kLongestStep. Getting 1/60 s shows that
    // coming back starts the measuring afresh, as for a first frame.
    EXPECT_NEAR(frameAfter(runtime, 60000), 1.0 / 60.0, 1e-9) << "the time away is no game time";
  }
  // One entry each, all from the first round. Nothing in the loop calls finish or stop, so
  // "terminate" comes from the run being torn down. The extra parentheses keep the macro from
  // splitting the list at its commas.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground", "terminate"}));
}

TEST_F(RuntimeTest, ALostContextHoldsTheFramesBackUntilItIsRestored) {
  Runtime runtime(settings());
  ASSERT_TRUE(runtime.start(400, 300, nullptr));
  engine::Director* director = engine::Director::getInstance();
  director->runWithScene(engine::Scene::create());
  frameAfter(runtime, 16);
  const unsigned frames = director->getTotalFrames();
  runtime.contextLost();
  EXPECT_TRUE(runtime.isContextLost());
  // The step is still asked for and passed on; only the director's frame count shows that it was
  // held back.
  frameAfter(runtime, 16);
  EXPECT_EQ(director->getTotalFrames(), frames) << "no frame without a context";
  runtime.contextRestored(640, 360);
  EXPECT_FALSE(runtime.isContextLost());
  EXPECT_EQ(director->getOpenGLView()->getFrameSize(), engine::Size(640.f, 360.f));
  frameAfter(runtime, 16);
  // Exactly one more: the frame held back is not made up for later.
  EXPECT_EQ(director->getTotalFrames(), frames + 1);
}

TEST_F(RuntimeTest, TheEndWritesOnceAndStopTearsTheScenesDown) {
  NotingApplication app;
  Runtime runtime(settings());
  ASSERT_TRUE(runtime.start(400, 300, &app));
  EXPECT_TRUE(runtime.frame());
  // Ending is only a request here: the next frame() reports it by returning false, and the scenes
  // stay until stop().
  engine::Director::getInstance()->end();
  EXPECT_FALSE(runtime.frame()) << "the game asked to end";
  runtime.finish();
  // The second finish, and the stop after it, must not run the terminate handler again.
  runtime.finish();
  EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr) << "the scenes are still there after finish";
  runtime.stop();
  EXPECT_FALSE(runtime.isStarted());
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "terminate"})) << "the terminate handler runs once";
  runtime.step(1.0 / 60.0);  // nothing once stopped
}

// Each side is clamped on its own, without keeping the proportions: 16385 x 200 becomes 16384 x
// 200. One side of zero or less refuses the whole size, however good the other is.
TEST_F(RuntimeTest, SurfaceSizesOfNoneOrLessAreRefusedAndHugeOnesClamped) {
  const struct {
    int width, height;
    bool usable;
    int fitWidth, fitHeight;
  } cases[] = {
      {960, 540, true, 960, 540},
      {1, 1, true, 1, 1},
      {16384, 16384, true, 16384, 16384},
      {16385, 200, true, 16384, 200},
      {INT_MAX, INT_MAX, true, 16384, 16384},
      {0, 540, false, 0, 0},
      {960, 0, false, 0, 0},
      {-1, 540, false, 0, 0},
      {INT_MIN, INT_MIN, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Copies, because fitSurfaceSize changes its arguments in place. In refused rows the fit
    // columns are placeholders that are not compared.
    int w = c.width, h = c.height;
    ASSERT_EQ(Runtime::fitSurfaceSize(w, h), c.usable);
    if (!c.usable) continue;
    EXPECT_EQ(w, c.fitWidth);
    EXPECT_EQ(h, c.fitHeight);
  }
  Runtime runtime(settings());
  EXPECT_FALSE(runtime.start(0, 0, nullptr));
  EXPECT_FALSE(runtime.isStarted()) << "a refused size starts nothing";
  // The same runtime starts after the refusal, so a refused start must not use up its single
  // start.
  ASSERT_TRUE(runtime.start(300, 200, nullptr));
  // A refused resize leaves the earlier 300 x 200 in place, while an oversized one is clamped as
  // in the table.
  runtime.resize(-4, 100);
  runtime.resize(100, 0);
  EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize(), engine::Size(300.f, 200.f));
  runtime.resize(INT_MAX, 90);
  EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize(), engine::Size(16384.f, 90.f));
}

}  // namespace
