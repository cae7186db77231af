// Touch delivery through a whole frame: presses, moves, releases and the back
// key enter the engine's touch input as a host hands them over (screen
// pixels), and the director runs a frame; the log shows which layer got what.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

// Feeds presses, moves, releases and the back key through the engine and checks which layers hear
// of them, and in what order. A recording layer writes a line to a shared log in each callback,
// answers a press with a fixed claim, and can run a hook that changes the scene in the middle of a
// dispatch. Tests put such layers into the fixture's scene, start the director, send input frame
// by frame and compare the log. The layers hold a bare pointer to the log, so it must outlive
// them.
class RecordingLayer : public Layer {
 public:
  static RecordingLayer* create(const std::string& name, Log* log, int priority, bool swallows,
                                bool claims) {
    // The setup function captures the arguments by reference, so it has to run before create()
    // returns. Priority and swallowing are therefore set before the layer joins a scene.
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
  bool touchBegan(Touch* t, Event*) override {
    _log->push_back(_label + " began");
    lastLocation = t->getLocation();
    // Runs after the log entry but before the claim is returned, so whatever the hook does to the
    // scene happens while the dispatcher is still waiting for this layer's answer.
    if (onBegan) onBegan();
    return _claims;
  }
  void touchMoved(Touch* t, Event*) override {
    _log->push_back(_label + " moved");
    lastLocation = t->getLocation();
  }
  void touchEnded(Touch* t, Event*) override {
    _log->push_back(_label + " ended");
    lastLocation = t->getLocation();
    startLocation = t->getStartLocation();
    if (onEnded) onEnded();
  }
  void touchCancelled(Touch*, Event*) override { _log->push_back(_label + " cancelled"); }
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

/// What the player does in one frame, at a design point.
enum class Kind { Down, Move, Up, Back };
struct Step {
  Kind kind;
  // Has no effect for Back: frame() converts it all the same, but the back key is passed on
  // without a position.
  Vec2 point;
};

class TouchDeliveryTest : public ::testing::Test {
 protected:
  // Frame and design have the same size, so one pixel is one design point and only y turns over.
  // Tests that need another scale change the frame size afterwards.
  void SetUp() override {
    view = GLView::create();
    view->setFrameSize(960.f, 540.f);
    view->setDesignResolutionSize(960.f, 540.f, ResolutionPolicy::ExactFit);
    Director::getInstance()->setOpenGLView(view);
    scene = Scene::create();
  }
  // Touches are cancelled first, while the layers can still be told, and the pool is cleared last,
  // once the director and the dispatcher have let go of the scene and its layers. The table tests
  // also call this by hand, so it must cope with running again on a state already reset.
  void TearDown() override {
    TouchInput::getInstance()->cancelAllTouches();
    Director::resetInstance();
    TouchDispatcher::getInstance()->removeAllDelegates();
    pool.clear();
  }
  void start() { Director::getInstance()->runWithScene(scene); }

  /// Hands the steps to the touch input in the view's screen pixels, as a
  /// host would, and runs one frame.
  void frame(const std::vector<Step>& steps) {
    TouchInput* input = TouchInput::getInstance();
    for (const Step& s : steps) {
      // The inverse of the conversion made as a touch enters: with the default sizes, design point
      // (100, 100) goes in as pixel (100, 440).
      const Vec2 px = view->convertDesignToScreen(s.point);
      // Every step uses pointer 0, so a second Down without an Up is the same finger pressing
      // again, not a second finger.
      if (s.kind == Kind::Down) input->handleTouchBegin(0, px.x, px.y);
      else if (s.kind == Kind::Move) input->handleTouchMove(0, px.x, px.y);
      else if (s.kind == Kind::Up) input->handleTouchEnd(0, px.x, px.y);
      else input->handleBackKey();
    }
    // One frame runs after all the steps, however many there are; an empty list just runs a frame.
    Director::getInstance()->mainLoopStep(1.f / 60.f);
  }
  void press(Vec2 p) { frame({{Kind::Down, p}}); }
  void move(Vec2 p) { frame({{Kind::Move, p}}); }
  void release(Vec2 p) { frame({{Kind::Up, p}}); }
  // Takes three frames. The release lies 20 points past the last move, yet the tests expect no
  // extra "moved" line for it, just "ended".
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

// Each case sends one drag and compares the whole log, so a line too many fails as surely as a
// missing one. Swallowing counts only together with a claim: in the third case B (-1) is asked
// first and swallows, but refuses, so A (0) is asked next and gets the rest.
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
    // The order of the list is the order of registration, which decides between equal priorities:
    // with A and B both at 0, B was added last and is asked first.
    for (const LayerSetup& l : c.layers)
      scene->addChild(RecordingLayer::create(l.name, &log, l.priority, l.swallows, l.claims));
    start();
    drag();
    EXPECT_EQ(log, c.expected);
    TearDown();
    // Cleared after TearDown, because cancelling a touch that is still held would add lines to the
    // log.
    log.clear();
  }
}

TEST_F(TouchDeliveryTest, TouchesArriveInDesignPointsOnAnyFrameSize) {
  view->setFrameSize(1920.f, 1080.f);
  auto* layer = RecordingLayer::create("A", &log, 0, true, true);
  scene->addChild(layer);
  start();
  // The top-right window corner is the design's top-right corner.
  TouchInput::getInstance()->handleTouchBegin(0, 1920.f, 0.f);
  frame({});
  EXPECT_EQ(layer->lastLocation, Vec2(960.f, 540.f));
  // The frame is twice the design: x = 960 / 2 = 480 and y = (1080 - 540) / 2 = 270.
  TouchInput::getInstance()->handleTouchMove(0, 960.f, 540.f);
  frame({});
  EXPECT_EQ(layer->lastLocation, Vec2(480.f, 270.f));
  // Goes through the helper, so the point makes the round trip: (100, 50) becomes pixel (200, 980)
  // and comes back. The start location must still be that of the press.
  release({100.f, 50.f});
  EXPECT_EQ(layer->lastLocation, Vec2(100.f, 50.f));
  EXPECT_EQ(layer->startLocation, Vec2(960.f, 540.f));
}

// A adds a dialog of higher precedence (-1) while it is being asked about a press. That touch
// stays with A to its end; the second press goes to the dialog, which claims and swallows it, so A
// hears nothing more.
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

// C (-2) and B (-1) refuse the touch, so it travels on to A although both swallow. The first press
// must log all three layers, the second only A, since the other two have left by then.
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
  // Enabled and first in precedence, but not added to the scene. If it were served, it would
  // swallow the press and A would log nothing.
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
  // Leaves no line at all: a layer switched off while holding a touch is told of neither an end
  // nor a cancel in the log.
  release({10, 10});
  EXPECT_EQ(log, (Log{"A began"}));
  (void)offStage;
}

// All three layers take touches, but only A and B turn the keypad on. Unlike a touch, the key is
// not used up by the first layer that gets it, so B and then A log it.
TEST_F(TouchDeliveryTest, BackKeyReachesEveryKeypadLayerLastRegisteredFirst) {
  auto* a = RecordingLayer::create("A", &log, 0, true, true);
  auto* b = RecordingLayer::create("B", &log, 0, true, true);
  auto* quiet = RecordingLayer::create("Quiet", &log, 0, true, true);
  a->setKeypadEnabled(true);
  b->setKeypadEnabled(true);
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(quiet);
  start();
  frame({{Kind::Back, {}}});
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
      // Pointer 0 is still down, so its first touch is cancelled before the new one begins. The
      // layer that refused the first touch gets no cancel, but is asked afresh about the second.
      press({30, 30});
    } else {
      TouchInput::getInstance()->cancelAllTouches();
    }
    // After cancelling everything, pointer 0 has no touch left, so this move and the release must
    // leave no line. After a second press they belong to the new touch.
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
    // Only requests the change. The checks below it, still inside the handler, would fail if the
    // running scene were swapped at once.
    Director::getInstance()->replaceScene(next);
    // The handler goes on with its own scene and node still in place.
    unchangedInsideHandler = Director::getInstance()->getRunningScene() == scene &&
                             scene->isRunning() && button->isRunning() && button->getParent() == scene;
  };
  press({10, 10});
  // Taken after the press, so the difference covers just the frame of the release, which must tick
  // the old scene exactly once.
  const int framesBefore = oldSceneFrames;
  release({10, 10});
  EXPECT_TRUE(unchangedInsideHandler);
  EXPECT_EQ(oldSceneFrames, framesBefore + 1) << "the old scene still runs the frame of the click";
  // Stops the test if the handler did not run, because `other` would then be null and is
  // dereferenced below.
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
  EXPECT_TRUE(other->isRunning());
  // The same point as before, now answered by the new scene's layer alone: the old button must no
  // longer be served.
  press({10, 10});
  release({10, 10});
  EXPECT_EQ(log, (Log{"Button began", "Button ended", "Next began", "Next ended"}));
}

}  // namespace
