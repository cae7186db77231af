// Forms and boxes with the engine's touch dispatcher: which form gets a touch
// (priority, claiming, modal boxes), what they draw, and a dialog that closes
// itself from its own button's click.
#include "gex/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GexGLContext.h"
#include "TouchProbe.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "gex/Box.h"
#include "gex/ExNode.h"

namespace {

using gex_test::joined;
using gex_test::TouchProbe;
using gex_test::touchAt;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gl.ok()); }
  void TearDown() override {
    for (auto& f : entered) f->onExit();
    entered.clear();
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    pool.clear();
  }
  /// Puts `form` on the stage (registers it with the dispatcher) with a
  /// full-screen probe called `name` inside.
  template <typename F>
  F* enter(F* form, const std::string& name) {
    form->addChild(TouchProbe::create(name, &log, 0, 0, 960, 540));
    form->onEnter();
    entered.emplace_back(form);
    return form;
  }
  void tap(float x, float y) {
    engine::Touch* t = touchAt(x, y);
    engine::TouchDispatcher::getInstance()->touchesBegan({t});
    engine::TouchDispatcher::getInstance()->touchesEnded({t});
  }

  gex_test::GexGLContext gl;
  engine::AutoreleasePool pool;
  std::vector<engine::RefPtr<gex::Form>> entered;
  std::vector<std::string> log;
};

TEST_F(FormTest, ABoxTakesTouchesBeforeTheFormBeneath) {
  enter(gex::Form::createInst(), "form");
  enter(gex::Box::createInst(), "box");
  tap(100, 100);
  EXPECT_EQ(joined(log), "box:began box:ended");
}

TEST_F(FormTest, AtEqualPriorityTheLastRegisteredBoxComesFirst) {
  enter(gex::Box::createInst(), "first");
  enter(gex::Box::createInst(), "second");
  tap(100, 100);
  EXPECT_EQ(joined(log), "second:began second:ended");
}

TEST_F(FormTest, ABoxThatDealsNoTouchesStillSwallowsThem) {
  enter(gex::Form::createInst(), "form");
  gex::Box* box = enter(gex::Box::createInst(), "box");
  box->setIsTouchDeal(false);
  tap(100, 100);
  EXPECT_EQ(joined(log), "") << "neither the box's buttons nor the screen beneath react";
}

struct ClaimCase {
  const char* what;
  bool claimHitOnly;
  bool nodeUnderFinger;
  const char* expected;
};

// The upper form (registered last at the same priority) is asked first.
TEST_F(FormTest, ClaimingATouchNoNodeTook) {
  const ClaimCase cases[] = {
      {"claims every touch", false, false, ""},
      {"claims only hits: the touch goes on", true, false, "lower:began lower:ended"},
      {"claims a hit", true, true, "upper:began upper:ended"},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.what);
    enter(gex::Form::createInst(), "lower");
    gex::Form* upper = gex::Form::createInst();
    upper->setIsClaimHitOnly(c.claimHitOnly);
    upper->onEnter();
    entered.emplace_back(upper);
    if (c.nodeUnderFinger) upper->addChild(TouchProbe::create("upper", &log, 0, 0, 200, 200));
    log.clear();
    tap(100, 100);
    EXPECT_EQ(joined(log), c.expected);
    TearDown();
  }
}

TEST_F(FormTest, APlainFormDrawsNothingABoxDimsTheScreen) {
  engine::RefPtr<engine::Node> root(engine::Node::create());
  root->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 960, 540));
  gex::Form* form = gex::Form::createInst();
  root->addChild(form);
  gl.drawFrame(root.get());
  EXPECT_TRUE(engine::Color4B(255, 0, 0, 255) == gex_test::pixelAt(480, 270));
  gex::Box* box = gex::Box::createInst();
  root->addChild(box);
  gl.drawFrame(root.get());
  const engine::Color4B dimmed = gex_test::pixelAt(480, 270);
  EXPECT_NEAR(dimmed.r, 55, 2) << "black at alpha 200 over red";
  EXPECT_EQ(dimmed.g, 0);
  const engine::Color4B corner = gex_test::pixelAt(959, 539);
  EXPECT_NEAR(corner.r, 55, 2) << "the veil covers the whole design area";
}

/// A dialog that tells whether it is still alive.
class FlagBox : public gex::Box {
 public:
  static FlagBox* createInst(bool* alive) {
    return engine::makeAutoreleased(new FlagBox(alive), [&](FlagBox& b) { b.init(); });
  }
  ~FlagBox() override { *_alive = false; }
  /// The dialog's return handler: report the close, then leave.
  void onReturn(engine::Ref*) {
    sharedUIEventMgr()->postEvent(gex::EVT_BOX_CLOSE, this);
    removeFromParent();
  }

 private:
  explicit FlagBox(bool* alive) : _alive(alive) { *_alive = true; }
  bool* _alive;
};

class Opener : public engine::Ref {
 public:
  void onClose(engine::Ref*) { closes++; }
  void onEnded(engine::Ref*) { endsAfterClose += closes; }
  int closes = 0;
  int endsAfterClose = 0;
};

// The return button's click removes the dialog (its last owner) while the
// button, the dialog and its touch manager are all still at work; the button
// then posts its end event. Delivered by the engine's dispatcher and, as a
// host without that dispatcher would, straight to the dialog's handlers.
// Under the sanitizers this is the use-after-free check.
TEST_F(FormTest, DialogClosingItselfFromItsButtonsClick) {
  for (bool throughDispatcher : {true, false}) {
    SCOPED_TRACE(throughDispatcher ? "through the dispatcher" : "straight to the dialog");
    engine::RefPtr<engine::Node> screen(engine::Node::create());
    bool alive = false;
    FlagBox* box = FlagBox::createInst(&alive);
    gex::ExNode* back = gex::ExNode::createInst();
    back->setContentSize(engine::Size(100, 50));
    back->setPosition(400, 200);
    box->addChild(back);
    Opener opener;
    box->sharedUIEventMgr()->addEvent(gex::EVT_BOX_CLOSE, &opener, GEX_EVENT_SELECTOR(Opener::onClose));
    back->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, box, GEX_EVENT_SELECTOR(FlagBox::onReturn));
    back->sharedUIEventMgr()->addEvent(gex::EVT_NODE_ENDED, &opener, GEX_EVENT_SELECTOR(Opener::onEnded));
    screen->addChild(box, 100);
    box->onEnter();
    pool.clear();  // from here the screen is the dialog's only owner
    ASSERT_EQ(box->getReferenceCount(), 1u) << "the screen is its only owner";

    if (throughDispatcher) {
      tap(450, 225);
    } else {
      engine::RefPtr<engine::Touch> t(touchAt(450, 225));
      ASSERT_TRUE(box->touchBegan(t.get(), nullptr));
      box->touchEnded(t.get(), nullptr);
    }
    EXPECT_EQ(opener.closes, 1);
    EXPECT_EQ(opener.endsAfterClose, 1) << "the end event came after the close, on a live button";
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_FALSE(alive) << "the dialog is gone once the touch is delivered";
  }
}

/// Counts the events of one button.
class Counter : public engine::Ref {
 public:
  void onClick(engine::Ref*) { ++clicks; }
  void onLong(engine::Ref*) { ++longPresses; }
  int clicks = 0;
  int longPresses = 0;
};

// The whole path on a running scene: the dispatcher hands the touch to the
// form, the form's manager to the button; the director's frames drive the
// button's long-press timer on a manual clock.
TEST_F(FormTest, ButtonOnARunningSceneClicksAndLongPresses) {
  engine::ManualClock clock(100000);
  engine::ScopedClock scoped(clock);
  struct ResetDirector {
    ~ResetDirector() { engine::Director::resetInstance(); }
  } resetAfterwards;
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  gex::Form* form = gex::Form::createInst();
  form->setIsClaimHitOnly(true);
  scene->addChild(form, 1, 110);
  gex::ExNode* button = gex::ExNode::createInst();
  button->setContentSize(engine::Size(120, 60));
  button->setPosition(420, 240);
  form->addChild(button);
  Counter counter;
  button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, &counter, GEX_EVENT_SELECTOR(Counter::onClick));
  button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_LONG_PRESS, &counter, GEX_EVENT_SELECTOR(Counter::onLong));
  director->runWithScene(scene);
  director->mainLoopStep(1.f / 60.f);
  ASSERT_TRUE(form->isRunning());

  tap(480, 270);
  EXPECT_EQ(counter.clicks, 1);
  tap(10, 10);
  EXPECT_EQ(counter.clicks, 1) << "beside the button: nothing";

  engine::RefPtr<engine::Touch> held(touchAt(480, 270));  // frames drain the autorelease pool
  engine::Touch* t = held.get();
  engine::TouchDispatcher::getInstance()->touchesBegan({t});
  for (int frame = 0; frame < 150; ++frame) {  // 150 frames of 16 ms: 2.4 s
    clock.advance(1000 / 60);
    director->mainLoopStep(1.f / 60.f);
  }
  engine::TouchDispatcher::getInstance()->touchesEnded({t});
  EXPECT_EQ(counter.longPresses, 1) << "one at 2 s, the next would come after 2.5 s";
  EXPECT_EQ(counter.clicks, 2) << "a long press still ends in a click";
}

}  // namespace
