// Touch delivery through a whole frame: SDL mouse and key events are pushed
// into SDL's queue, pumped into the engine's touch input as the desktop host
// does, and the director runs a frame; the log shows which layer got what.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

class RecordingLayer : public Layer {
 public:
  static RecordingLayer* create(const std::string& name, Log* log, int priority, bool swallows,
                                bool claims) {
    return engine::makeAutoreleased(new RecordingLayer(), [&](RecordingLayer& l) {
      l.init();
      l._label = name;
      l._log = log;
      l._claims = claims;
      l.setTouchPriority(priority);
      l.setSwallowsTouches(swallows);
      l.setTouchEnabled(true);
    });
  }
  bool onTouchBegan(Touch* t, Event*) override {
    _log->push_back(_label + " began");
    lastLocation = t->getLocation();
    if (onBegan) onBegan();
    return _claims;
  }
  void onTouchMoved(Touch* t, Event*) override {
    _log->push_back(_label + " moved");
    lastLocation = t->getLocation();
  }
  void onTouchEnded(Touch* t, Event*) override {
    _log->push_back(_label + " ended");
    lastLocation = t->getLocation();
    startLocation = t->getStartLocation();
    if (onEnded) onEnded();
  }
  void onTouchCancelled(Touch*, Event*) override { _log->push_back(_label + " cancelled"); }
  void onKeyBackClicked() override { _log->push_back(_label + " back"); }

  std::function<void()> onBegan;
  std::function<void()> onEnded;
  Vec2 lastLocation;
  Vec2 startLocation;

 private:
  std::string _label;
  Log* _log = nullptr;
  bool _claims = true;
};

class TouchDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    view = GLView::create();
    view->setFrameSize(960.f, 540.f);
    view->setDesignResolutionSize(960.f, 540.f, ResolutionPolicy::ExactFit);
    Director::getInstance()->setOpenGLView(view);
    scene = Scene::create();
  }
  void TearDown() override {
    TouchInput::getInstance()->cancelAllTouches();
    Director::resetInstance();
    TouchDispatcher::getInstance()->removeAllDelegates();
    pool.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  void start() { Director::getInstance()->runWithScene(scene); }

  /// Pushes the events, pumps SDL's queue into the engine and runs one frame.
  void frame(const std::vector<InputScript::Step>& steps) {
    for (const InputScript::Step& s : steps) {
      SDL_Event e = InputScript::toSdlEvent(s, *view, 0);
      SDL_PushEvent(&e);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) TouchInput::getInstance()->handleSdlEvent(e);
    Director::getInstance()->mainLoopStep(1.f / 60.f);
  }
  void press(Vec2 p) { frame({{0.0, InputScript::Kind::Down, p}}); }
  void move(Vec2 p) { frame({{0.0, InputScript::Kind::Move, p}}); }
  void release(Vec2 p) { frame({{0.0, InputScript::Kind::Up, p}}); }
  void drag() {
    press({100, 100});
    move({120, 100});
    release({140, 100});
  }

  AutoreleasePool pool;
  GLView* view = nullptr;
  Scene* scene = nullptr;
  Log log;
};

struct LayerSetup {
  std::string name;
  int priority;
  bool swallows;
  bool claims;
};

struct PriorityCase {
  std::string name;
  std::vector<LayerSetup> layers;  ///< in order of registration
  Log expected;                   ///< for press, move, release
};

TEST_F(TouchDeliveryTest, PrioritySwallowingAndClaimsDecideWhoGetsTheTouch) {
  const std::vector<PriorityCase> cases = {
      {"lower number first, claimer swallows",
       {{"A", 0, true, true}, {"B", -1, true, true}},
       {"B began", "B moved", "B ended"}},
      {"equal priority: the last registered first",
       {{"A", 0, true, true}, {"B", 0, true, true}},
       {"B began", "B moved", "B ended"}},
      {"a refused touch goes on; moves and end only to the claimer",
       {{"A", 0, true, true}, {"B", -1, true, false}},
       {"B began", "A began", "A moved", "A ended"}},
      {"a claimer that does not swallow shares the touch",
       {{"A", 0, true, true}, {"B", -1, false, true}},
       {"B began", "A began", "B moved", "A moved", "B ended", "A ended"}},
      {"nobody claims",
       {{"A", 0, true, false}, {"B", 5, true, false}},
       {"A began", "B began"}},
  };
  for (const PriorityCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh director and scene per case (balanced by the TearDown below)
    for (const LayerSetup& l : c.layers)
      scene->addChild(RecordingLayer::create(l.name, &log, l.priority, l.swallows, l.claims));
    start();
    drag();
    EXPECT_EQ(log, c.expected);
    TearDown();
    log.clear();
  }
}

TEST_F(TouchDeliveryTest, TouchesArriveInDesignPointsOnAnyFrameSize) {
  view->setFrameSize(1920.f, 1080.f);
  auto* layer = RecordingLayer::create("A", &log, 0, true, true);
  scene->addChild(layer);
  start();
  // The top-right window corner is the design's top-right corner.
  SDL_Event down;
  SDL_zero(down);
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 1920;
  down.button.y = 0;
  SDL_PushEvent(&down);
  frame({});
  EXPECT_EQ(layer->lastLocation, Vec2(960.f, 540.f));
  frame({{0.0, InputScript::Kind::Move, {480.f, 270.f}}});
  EXPECT_EQ(layer->lastLocation, Vec2(480.f, 270.f));
  release({100.f, 50.f});
  EXPECT_EQ(layer->lastLocation, Vec2(100.f, 50.f));
  EXPECT_EQ(layer->startLocation, Vec2(960.f, 540.f));
}

TEST_F(TouchDeliveryTest, LayerAddedDuringADispatchServesFromTheNextTouch) {
  auto* a = RecordingLayer::create("A", &log, 0, true, true);
  scene->addChild(a);
  start();
  a->onBegan = [this, a] {
    a->onBegan = nullptr;
    scene->addChild(RecordingLayer::create("Dialog", &log, -1, true, true));
  };
  press({10, 10});
  release({10, 10});
  press({10, 10});
  release({10, 10});
  EXPECT_EQ(log, (Log{"A began", "A ended", "Dialog began", "Dialog ended"}));
}

TEST_F(TouchDeliveryTest, LayerRemovedDuringADispatchStaysAliveAndLeavesAfterIt) {
  auto* a = RecordingLayer::create("A", &log, 0, true, true);
  auto* b = RecordingLayer::create("B", &log, -1, true, false);
  auto* c = RecordingLayer::create("C", &log, -2, true, false);
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(c);
  start();
  // C removes B (its last owner) and itself: both are still served this time.
  c->onBegan = [b, c] {
    b->removeFromParent();
    c->removeFromParent();
  };
  press({10, 10});
  release({10, 10});
  press({10, 10});
  release({10, 10});
  EXPECT_EQ(log, (Log{"C began", "B began", "A began", "A ended", "A began", "A ended"}));
}

TEST_F(TouchDeliveryTest, LayersThatAreNotRunningOrNotEnabledGetNothing) {
  auto* offStage = RecordingLayer::create("Off", &log, -1, true, true);
  auto* disabled = RecordingLayer::create("Disabled", &log, -1, true, true);
  disabled->setTouchEnabled(false);
  auto* a = RecordingLayer::create("A", &log, 0, true, true);
  scene->addChild(disabled);
  scene->addChild(a);
  start();
  press({10, 10});
  // Switching off while holding the touch: no more events for it.
  a->setTouchEnabled(false);
  release({10, 10});
  EXPECT_EQ(log, (Log{"A began"}));
  (void)offStage;
}

TEST_F(TouchDeliveryTest, EscapeIsTheBackKeyForEveryKeypadLayer) {
  auto* a = RecordingLayer::create("A", &log, 0, true, true);
  auto* b = RecordingLayer::create("B", &log, 0, true, true);
  auto* quiet = RecordingLayer::create("Quiet", &log, 0, true, true);
  a->setKeypadEnabled(true);
  b->setKeypadEnabled(true);
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(quiet);
  start();
  frame({{0.0, InputScript::Kind::Back, {}}});
  EXPECT_EQ(log, (Log{"B back", "A back"}));
}

TEST_F(TouchDeliveryTest, CancelledTouchesReachOnlyTheirClaimerAndEndThere) {
  struct Case {
    std::string name;
    bool pressAgain;  ///< else every touch is cancelled, as when the window goes away
    Log expected;
  };
  const std::vector<Case> cases = {
      {"the window goes away mid-press", false,
       {"Claimer began", "Other began", "Claimer cancelled"}},
      {"a second press without a release", true,
       {"Claimer began", "Other began", "Claimer cancelled", "Claimer began", "Other began",
        "Claimer moved", "Claimer ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    scene->addChild(RecordingLayer::create("Other", &log, 0, true, false));
    // Asked first; it shares the touch, so the refusing layer is asked too.
    scene->addChild(RecordingLayer::create("Claimer", &log, -1, false, true));
    start();
    press({10, 10});
    if (c.pressAgain) {
      press({30, 30});
    } else {
      TouchInput::getInstance()->cancelAllTouches();
    }
    move({20, 20});
    release({20, 20});
    EXPECT_EQ(log, c.expected);
    TearDown();
    log.clear();
  }
}

TEST_F(TouchDeliveryTest, SceneReplacedFromAClickSwitchesAfterThatFrame) {
  auto* button = RecordingLayer::create("Button", &log, 0, true, true);
  scene->addChild(button);
  start();
  Scene* next = nullptr;
  RecordingLayer* other = nullptr;
  int oldSceneFrames = 0;
  scene->schedule([&](float) { ++oldSceneFrames; }, "frames");
  bool unchangedInsideHandler = false;
  button->onEnded = [&] {
    // As a button does it: a new scene made in the handler replaces this one.
    next = Scene::create();
    other = RecordingLayer::create("Next", &log, 0, true, true);
    next->addChild(other);
    Director::getInstance()->replaceScene(next);
    // The handler goes on with its own scene and node still in place.
    unchangedInsideHandler = Director::getInstance()->getRunningScene() == scene &&
                             scene->isRunning() && button->isRunning() && button->getParent() == scene;
  };
  press({10, 10});
  const int framesBefore = oldSceneFrames;
  release({10, 10});
  EXPECT_TRUE(unchangedInsideHandler);
  EXPECT_EQ(oldSceneFrames, framesBefore + 1) << "the old scene still runs the frame of the click";
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
  EXPECT_TRUE(other->isRunning());
  press({10, 10});
  release({10, 10});
  EXPECT_EQ(log, (Log{"Button began", "Button ended", "Next began", "Next ended"}));
}

TEST_F(TouchDeliveryTest, FingersAndTheAndroidBackKeyArriveLikeTheMouseAndEscape) {
  view->setFrameSize(1920.f, 1080.f);
  auto* layer = RecordingLayer::create("A", &log, 0, true, true);
  layer->setKeypadEnabled(true);
  scene->addChild(layer);
  start();
  auto finger = [](Uint32 type, float fx, float fy) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = fx;  // fractions of the window, from its top left
    e.tfinger.y = fy;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 0.25f, 0.5f);
  frame({});
  EXPECT_EQ(layer->lastLocation, Vec2(240.f, 270.f));
  finger(SDL_FINGERMOTION, 1.f, 0.f);
  frame({});
  EXPECT_EQ(layer->lastLocation, Vec2(960.f, 540.f));
  finger(SDL_FINGERUP, 0.5f, 1.f);
  frame({});
  EXPECT_EQ(layer->lastLocation, Vec2(480.f, 0.f));
  EXPECT_EQ(layer->startLocation, Vec2(240.f, 270.f));
  SDL_Event back;
  SDL_zero(back);
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&back);
  frame({});
  EXPECT_EQ(log, (Log{"A began", "A moved", "A ended", "A back"}));
}

TEST(InputScriptTest, StepsAreReadInTimeOrderAndBadLinesSkipped) {
  InputScript s = InputScript::parse(
      "# a comment\n"
      "1.0 back\n"
      "0.5 tap 10 20\n"
      "nonsense\n"
      "0.7 drag 0 0 30 0 0.05\n"
      "0.9 move 5\n"
      "1.2 restore\n"
      "1.3 close\n"
      "1.1 minimise\n");
  using K = InputScript::Kind;
  struct Want {
    double time;
    K kind;
    Vec2 p;
  };
  const std::vector<Want> want = {{0.5, K::Down, {10, 20}}, {0.55, K::Up, {10, 20}},
                                  {0.7, K::Down, {0, 0}},   {0.717, K::Move, {10, 0}},
                                  {0.733, K::Move, {20, 0}}, {0.75, K::Move, {30, 0}},
                                  {0.75, K::Up, {30, 0}},   {1.0, K::Back, {}},
                                  {1.1, K::Minimise, {}},   {1.2, K::Restore, {}},
                                  {1.3, K::Close, {}}};
  ASSERT_EQ(s.steps().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(s.steps()[i].time, want[i].time, 0.002);
    EXPECT_EQ(s.steps()[i].kind, want[i].kind);
    EXPECT_NEAR(s.steps()[i].point.x, want[i].p.x, 1e-3);
    EXPECT_NEAR(s.steps()[i].point.y, want[i].p.y, 1e-3);
  }
}

}  // namespace
