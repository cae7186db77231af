// Scroll view input on the director's frame clock: the drag threshold, the
// scroll direction, bouncing and springing back, the release glide, touches
// outside the view, and a row button handing its touch to the list on a drag.
#include "gex/ScrollView.h"

#include <cmath>
#include <vector>

#include "LayoutTestEnv.h"
#include "TouchProbe.h"
#include "engine/actions/ActionMove.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/GLView.h"
#include "gex/EventMgr.h"
#include "gex/ExNode.h"
#include "gex/Form.h"
#include "gex/SortNode.h"
#include "gex/TouchMgr.h"

namespace {

using gex_layout_test::LayoutTest;
using gex_test::moveTouch;
using gex_test::touchAt;

constexpr float kFrame = 1.f / 60.f;

/// A vertical 200 x 100 view at (100, 100) over 20 rows of 200 x 50 (content 1000 high).
class ScrollViewTest : public LayoutTest {
 protected:
  ScrollViewTest() {
    grid = gex::SortNode::createInst();
    scroll = gex::ScrollView::create(engine::Size(200, 100), grid);
    scroll->setPosition(100, 100);
    scroll->setDirection(gex::kScrollVertical);
    scene()->addChild(scroll);
    for (int i = 0; i < 20; ++i) {
      engine::Node* row = engine::Node::create();
      row->setContentSize(engine::Size(200, 50));
      scroll->addChild(row);
    }
    grid->updateView();
  }
  gex::TouchDelegate* delegate() const { return scroll; }
  float offsetY() const { return scroll->getContentOffset().y; }
  /// Presses at (x, y) and drags through `ys` (same x), one move each.
  engine::RefPtr<engine::Touch> dragThrough(float x, float y, const std::vector<float>& ys) {
    engine::RefPtr<engine::Touch> t(touchAt(x, y));
    EXPECT_TRUE(delegate()->onTouchBegan(t.get(), nullptr));
    for (float to : ys) {
      moveTouch(t.get(), x, to);
      delegate()->onTouchMoved(t.get(), nullptr);
    }
    return t;
  }

  gex::SortNode* grid = nullptr;
  gex::ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, SmallFingerMovesScrollNothing) {
  scroll->setContentOffset(engine::Vec2(0, -300));
  // 7/160 inch is 7 points on this 160 dpi, unscaled view.
  engine::RefPtr<engine::Touch> t = dragThrough(200, 150, {154, 156.9f, 143.1f});
  EXPECT_FALSE(scroll->isTouchMoved());
  EXPECT_FLOAT_EQ(offsetY(), -300.f);
  delegate()->onTouchEnded(t.get(), nullptr);
  EXPECT_FALSE(scroll->isGliding());
  step(kFrame, 10);
  EXPECT_FLOAT_EQ(offsetY(), -300.f);
}

TEST_F(ScrollViewTest, FirstMovePastTheThresholdOnlyStartsTheDrag) {
  scroll->setContentOffset(engine::Vec2(0, -300));
  engine::RefPtr<engine::Touch> t = dragThrough(200, 150, {158});
  EXPECT_TRUE(scroll->isTouchMoved());
  EXPECT_FLOAT_EQ(offsetY(), -300.f);
  moveTouch(t.get(), 200, 170);
  delegate()->onTouchMoved(t.get(), nullptr);
  EXPECT_FLOAT_EQ(offsetY(), -288.f);
  delegate()->onTouchCancelled(t.get(), nullptr);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, VerticalViewIgnoresSidewaysMovement) {
  scroll->setContentOffset(engine::Vec2(0, -300));
  engine::RefPtr<engine::Touch> t(touchAt(150, 150));
  ASSERT_TRUE(delegate()->onTouchBegan(t.get(), nullptr));
  moveTouch(t.get(), 250, 150);  // 100 points sideways: not even a drag
  delegate()->onTouchMoved(t.get(), nullptr);
  EXPECT_FALSE(scroll->isTouchMoved());
  moveTouch(t.get(), 250, 160);
  delegate()->onTouchMoved(t.get(), nullptr);
  moveTouch(t.get(), 270, 180);
  delegate()->onTouchMoved(t.get(), nullptr);
  EXPECT_EQ(scroll->getContentOffset(), engine::Vec2(0, -280));
}

TEST_F(ScrollViewTest, HorizontalViewIgnoresUpAndDownMovement) {
  engine::Node* strip = engine::Node::create();
  strip->setContentSize(engine::Size(1000, 100));
  scroll->setContainer(strip);
  scroll->setContentSize(strip->getContentSize());
  scroll->setDirection(gex::kScrollHorizontal);
  engine::RefPtr<engine::Touch> t(touchAt(200, 150));
  ASSERT_TRUE(delegate()->onTouchBegan(t.get(), nullptr));
  struct Step {
    float x, y;
    bool dragging;
    float offsetX;
  };
  const Step steps[] = {
      {200, 180, false, 0},  // 30 points up: not even a drag
      {190, 180, true, 0},   // 10 to the left only starts it
      {170, 190, true, -20},
      {150, 120, true, -40},  // the 70 points down are dropped
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
    moveTouch(t.get(), s.x, s.y);
    delegate()->onTouchMoved(t.get(), nullptr);
    EXPECT_EQ(scroll->isTouchMoved(), s.dragging);
    EXPECT_EQ(scroll->getContentOffset(), engine::Vec2(s.offsetX, 0));
  }
}

// A glide that runs into the end stops there, at most a fifth of the view
// past it, and springs back.
TEST_F(ScrollViewTest, GlideIntoTheEndStopsAtTheBounceLimitAndSpringsBack) {
  scroll->setContentOffset(engine::Vec2(0, -850));
  engine::RefPtr<engine::Touch> t = dragThrough(200, 190, {180, 160, 140, 120});
  ASSERT_FLOAT_EQ(offsetY(), -910.f);
  delegate()->onTouchEnded(t.get(), nullptr);
  step(kFrame);
  EXPECT_FALSE(scroll->isGliding()) << "the 20 point step would pass the limit";
  EXPECT_GE(offsetY(), -920.f);
  EXPECT_LT(offsetY(), -900.f);
  step(kFrame, 10);
  EXPECT_FLOAT_EQ(offsetY(), -900.f);
}

// Pulled up from its end the content goes at most a fifth of the view past
// it, then springs back over 0.15 s once released.
TEST_F(ScrollViewTest, BounceablePullStopsAFifthPastTheEndAndSpringsBack) {
  engine::RefPtr<engine::Touch> t = dragThrough(200, 105, {115, 130, 150, 170, 195});
  EXPECT_FLOAT_EQ(offsetY(), 20.f);
  delegate()->onTouchEnded(t.get(), nullptr);
  step(kFrame, 3);
  EXPECT_GT(offsetY(), 0.f) << "springing back takes time";
  step(kFrame, 8);
  EXPECT_FLOAT_EQ(offsetY(), 0.f);
  EXPECT_FALSE(scroll->isGliding());
}

TEST_F(ScrollViewTest, NonBounceableViewNeverLeavesItsContent) {
  scroll->setBounceable(false);
  engine::RefPtr<engine::Touch> t = dragThrough(200, 105, {115, 130, 150, 170, 195});
  EXPECT_FLOAT_EQ(offsetY(), 0.f);
  delegate()->onTouchEnded(t.get(), nullptr);
  for (int i = 0; i < 20; ++i) {
    step(kFrame);
    EXPECT_FLOAT_EQ(offsetY(), 0.f);
  }
  scroll->setContentOffset(engine::Vec2(0, -5000));
  EXPECT_FLOAT_EQ(offsetY(), -900.f);
}

// After release the content keeps the last move as its speed, keeping 0.95 of
// it each frame, until the step is at most one point.
TEST_F(ScrollViewTest, ReleaseGlidesWithFallingSpeedThenStops) {
  scroll->setContentOffset(engine::Vec2(0, -300));
  engine::RefPtr<engine::Touch> t = dragThrough(200, 190, {180, 170, 160});
  ASSERT_FLOAT_EQ(offsetY(), -320.f);
  delegate()->onTouchEnded(t.get(), nullptr);
  EXPECT_TRUE(scroll->isGliding());
  step(kFrame);
  EXPECT_FLOAT_EQ(offsetY(), -330.f);
  step(kFrame);
  EXPECT_FLOAT_EQ(offsetY(), -339.5f);
  int frames = 2;
  while (scroll->isGliding() && frames < 200) {
    step(kFrame);
    ++frames;
  }
  EXPECT_LE(frames, 50);
  // The whole glide covers a bit less than 10 / (1 - 0.95) = 200 points.
  EXPECT_LT(offsetY(), -320.f - 170.f);
  EXPECT_GT(offsetY(), -320.f - 200.f);
}

TEST_F(ScrollViewTest, NewTouchStopsTheGlide) {
  scroll->setContentOffset(engine::Vec2(0, -300));
  engine::RefPtr<engine::Touch> t = dragThrough(200, 190, {180, 170, 160});
  delegate()->onTouchEnded(t.get(), nullptr);
  step(kFrame, 2);
  engine::RefPtr<engine::Touch> again(touchAt(200, 150, 2));
  ASSERT_TRUE(delegate()->onTouchBegan(again.get(), nullptr));
  const float held = offsetY();
  step(kFrame, 5);
  EXPECT_FLOAT_EQ(offsetY(), held);
  EXPECT_FALSE(scroll->isGliding());
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreRefused) {
  const engine::Vec2 outside[] = {{50, 150}, {350, 150}, {200, 90}, {200, 210}};
  for (const engine::Vec2& p : outside) {
    engine::RefPtr<engine::Touch> t(touchAt(p.x, p.y));
    EXPECT_FALSE(delegate()->onTouchBegan(t.get(), nullptr)) << p.x << "," << p.y;
  }
  scroll->setVisible(false);
  engine::RefPtr<engine::Touch> inside(touchAt(200, 150));
  EXPECT_FALSE(delegate()->onTouchBegan(inside.get(), nullptr));
}

TEST_F(ScrollViewTest, NodeVisibilityFollowsTheOffset) {
  scroll->setContentOffset(engine::Vec2(0, -900));  // the top: rows 0 and 1
  EXPECT_TRUE(scroll->isNodeVisible(grid->getNode(0)));
  EXPECT_TRUE(scroll->isNodeVisible(grid->getNode(1)));
  EXPECT_FALSE(scroll->isNodeVisible(grid->getNode(3)));
  EXPECT_FALSE(scroll->isNodeVisible(grid->getNode(19)));
  scroll->setContentOffset(engine::Vec2(0, 0));
  EXPECT_TRUE(scroll->isNodeVisible(grid->getNode(19)));
  EXPECT_FALSE(scroll->isNodeVisible(grid->getNode(0)));
}

TEST_F(ScrollViewTest, NewContainerTakesTheChildrenThatFollow) {
  engine::Node* replacement = engine::Node::create();
  replacement->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  replacement->setContentSize(engine::Size(200, 300));
  scroll->setContainer(replacement);
  EXPECT_EQ(scroll->getContainer(), replacement);
  ASSERT_EQ(scroll->getChildrenCount(), 1u);
  EXPECT_EQ(scroll->getChildren()[0], replacement);
  EXPECT_EQ(replacement->getAnchorPoint(), engine::Vec2(0, 0)) << "the offset is the content's lower-left corner";
  EXPECT_EQ(scroll->getContentSize(), engine::Size(200, 300));
  EXPECT_EQ(scroll->minContainerOffset(), engine::Vec2(0, -200));
  engine::Node* child = engine::Node::create();
  scroll->addChild(child);
  EXPECT_EQ(child->getParent(), replacement);
  scroll->setContainer(nullptr);
  EXPECT_EQ(scroll->getContainer(), replacement);
}

// A view inside another view draws only where both rectangles allow, and
// leaves the scissor as it found it.
TEST_F(ScrollViewTest, NestedViewsClipToTheOverlapOfBothRectangles) {
  ASSERT_TRUE(gl.ok());
  scroll->setVisible(false);
  gex::ScrollView* outer = gex::ScrollView::create(engine::Size(100, 100), nullptr);
  outer->setPosition(100, 100);
  scene()->addChild(outer);
  gex::ScrollView* inner = gex::ScrollView::create(engine::Size(200, 50), nullptr);
  inner->setPosition(50, 25);  // covers (150..350, 125..175) on screen
  outer->addChild(inner);
  inner->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 400, 400));
  gl.drawFrame(scene());
  EXPECT_FALSE(engine::Director::getInstance()->getOpenGLView()->isScissorEnabled());
  struct Probe {
    int x, y;
    bool red;
  };
  const Probe probes[] = {{175, 150, true}, {152, 127, true}, {250, 150, false}, {125, 150, false},
                          {175, 190, false}, {175, 110, false}};
  for (const Probe& p : probes) {
    const engine::Color4B c = gex_test::pixelAt(p.x, p.y);
    EXPECT_EQ(c.r > 200, p.red) << p.x << "," << p.y << " r=" << int(c.r);
  }
}

TEST_F(ScrollViewTest, ZoomKeepsTheViewCentreInPlaceWithinTheLimits) {
  scroll->setContentOffset(engine::Vec2(0, -300));
  const engine::Vec2 centre(200, 150);  // the view's middle on screen
  const engine::Vec2 under = grid->convertToNodeSpace(centre);
  scroll->setZoomScale(3.f);
  EXPECT_FLOAT_EQ(scroll->getZoomScale(), 1.f) << "both limits are 1 by default";
  scroll->setMaxScale(2.f);
  scroll->setZoomScale(3.f);
  EXPECT_FLOAT_EQ(scroll->getZoomScale(), 2.f);
  const engine::Vec2 now = grid->convertToWorldSpace(under);
  EXPECT_NEAR(now.x, centre.x, 1e-3f);
  EXPECT_NEAR(now.y, centre.y, 1e-3f);
}

TEST_F(ScrollViewTest, PauseHoldsTheContentsActionsUntilResumed) {
  engine::Node* row = grid->getNode(0);
  const float x = row->getPositionX();
  row->runAction(engine::MoveBy::create(1.f, engine::Vec2(60, 0)));
  grid->runAction(engine::MoveBy::create(1.f, engine::Vec2(0, 60)));
  scroll->pause(nullptr);
  step(kFrame, 30);
  EXPECT_FLOAT_EQ(row->getPositionX(), x);
  EXPECT_FLOAT_EQ(offsetY(), 0.f);
  scroll->resume(nullptr);
  step(kFrame, 30);
  EXPECT_NEAR(row->getPositionX(), x + 30.f, 1e-3f);
  EXPECT_NEAR(offsetY(), 30.f, 1e-3f);
}

/// A layer below the view in the dispatcher's order that counts the touches it is offered.
class CountingLayer : public engine::Layer {
 public:
  static CountingLayer* create() {
    return engine::makeAutoreleased(new CountingLayer(), [&](CountingLayer& layer) { layer.init(); });
  }
  bool touchBegan(engine::Touch*, engine::Event*) override {
    ++began;
    return true;
  }
  int began = 0;
};

// Engine touch is off after set-up; switched on, the view registers without
// swallowing, so handlers after it still see the touch.
TEST_F(ScrollViewTest, EngineTouchWhenSwitchedOnDoesNotSwallow) {
  engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
  auto* engineSide = static_cast<engine::TargetedTouchHandler*>(static_cast<engine::Layer*>(scroll));
  EXPECT_FALSE(scroll->isTouchEnabled());
  EXPECT_FALSE(dispatcher->isRegistered(engineSide));
  CountingLayer* below = CountingLayer::create();
  below->setTouchPriority(1);
  below->setTouchEnabled(true);
  scene()->addChild(below);
  scroll->setContentOffset(engine::Vec2(0, -300));
  scroll->setTouchEnabled(true);
  ASSERT_TRUE(dispatcher->isRegistered(engineSide));

  engine::RefPtr<engine::Touch> t(touchAt(200, 150));
  dispatcher->touchesBegan({t.get()});
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_EQ(below->began, 1);
  for (float y : {160.f, 175.f}) {
    moveTouch(t.get(), 200, y);
    dispatcher->touchesMoved({t.get()});
  }
  EXPECT_FLOAT_EQ(offsetY(), -285.f);
  scroll->setTouchEnabled(false);
  EXPECT_FALSE(dispatcher->isRegistered(engineSide));
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_FALSE(scroll->isTouchMoved());
  below->setTouchEnabled(false);
}

/// Counts the events of one button's bus.
class ButtonLog : public engine::Ref {
 public:
  void listen(gex::ExNode* node) {
    gex::EventMgr* bus = node->sharedUIEventMgr();
    bus->addEvent(gex::EVT_NODE_BEGAN, this, GEX_EVENT_SELECTOR(ButtonLog::onBegan));
    bus->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(ButtonLog::onClick));
    bus->addEvent(gex::EVT_NODE_CANCELLED, this, GEX_EVENT_SELECTOR(ButtonLog::onCancelled));
  }
  void onBegan(engine::Ref*) { ++began; }
  void onClick(engine::Ref*) { ++clicks; }
  void onCancelled(engine::Ref*) { ++cancelled; }
  int began = 0;
  int clicks = 0;
  int cancelled = 0;
};

/// The six-row list of scroll_list.gui inside a form, as the dialogs build it.
class ScrollListFormTest : public LayoutTest {
 protected:
  ScrollListFormTest() {
    form = gex::Form::createInst();
    scene()->addChild(form);
    mgr->loadUI(form, "gres/ui/scroll_list.gui");
    list = mgr->getWidget("list").asScrollView();
    gl.drawFrame(scene());  // the grid lays its rows out before drawing
  }
  gex::ExNode* row(int i) const { return mgr->getWidget("row_" + std::to_string(i)).asExNode(); }

  gex::Form* form = nullptr;
  gex::ScrollView* list = nullptr;
};

// With the content at offset 0 the view shows rows 4 (y 150..200) and 5 (100..150).
TEST_F(ScrollListFormTest, RowButtonHandsItsTouchToTheListOnADrag) {
  ASSERT_NE(list, nullptr);
  ASSERT_NE(row(4), nullptr);
  engine::RefPtr<ButtonLog> log(new ButtonLog());
  log->release();
  log->listen(row(4));

  engine::RefPtr<engine::Touch> t(touchAt(200, 175));
  form->touchBegan(t.get(), nullptr);
  EXPECT_EQ(form->getTouchMgr()->getCurNode(), row(4));
  moveTouch(t.get(), 200, 171);  // within the tap distance: still the button's
  form->touchMoved(t.get(), nullptr);
  EXPECT_EQ(form->getTouchMgr()->getCurNode(), row(4));

  moveTouch(t.get(), 200, 160);
  form->touchMoved(t.get(), nullptr);
  EXPECT_EQ(form->getTouchMgr()->getCurNode(), list);
  EXPECT_EQ(log->cancelled, 1);
  for (float y : {150.f, 140.f, 130.f}) {
    moveTouch(t.get(), 200, y);
    form->touchMoved(t.get(), nullptr);
  }
  EXPECT_FLOAT_EQ(list->getContentOffset().y, -20.f);
  form->touchEnded(t.get(), nullptr);
  EXPECT_EQ(log->began, 1);
  EXPECT_EQ(log->clicks, 0);
  EXPECT_EQ(form->getTouchMgr()->getCurNode(), nullptr);
}

TEST_F(ScrollListFormTest, RowsScrolledOutOfTheViewCannotBePressed) {
  ASSERT_NE(list, nullptr);
  list->setContentOffset(engine::Vec2(0, -200));  // shows rows 0 and 1; row 2 lies below the view
  engine::RefPtr<ButtonLog> below(new ButtonLog());
  below->release();
  below->listen(row(2));
  engine::RefPtr<ButtonLog> shown(new ButtonLog());
  shown->release();
  shown->listen(row(1));

  engine::RefPtr<engine::Touch> t(touchAt(200, 75));
  form->touchBegan(t.get(), nullptr);
  form->touchEnded(t.get(), nullptr);
  EXPECT_EQ(below->began, 0);

  engine::RefPtr<engine::Touch> tap(touchAt(200, 125));
  form->touchBegan(tap.get(), nullptr);
  form->touchEnded(tap.get(), nullptr);
  EXPECT_EQ(shown->clicks, 1);
}

}  // namespace
