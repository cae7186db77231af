// The clickable node: its events for presses, drags, clicks, double clicks
// and long presses on a driven clock (including across the wrap of the
// 32-bit millisecond stamp), and its press feedback.
#include "gex/ExNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GexGLContext.h"
#include "TouchProbe.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLView.h"

namespace {

using gex::ExNode;
using gex_test::joined;
using gex_test::moveTouch;
using gex_test::touchAt;

// An id outside this list becomes "?", so it shows up in a compared log instead of vanishing.
const char* eventName(int id) {
  switch (id) {
    case gex::EVT_NODE_BEGAN: return "began";
    case gex::EVT_NODE_ENDED: return "ended";
    case gex::EVT_NODE_CANCELLED: return "cancelled";
    case gex::EVT_NODE_CLICK: return "click";
    case gex::EVT_NODE_DRAG_START: return "dragStart";
    case gex::EVT_NODE_DRAG: return "drag";
    case gex::EVT_NODE_DOUBLE_CLICK: return "double";
    case gex::EVT_NODE_LONG_PRESS: return "long";
    default: return "?";
  }
}

/// Listens to every event of one node and logs it (with the clock time for long presses).
class EventLog : public engine::Ref {
 public:
  // Registers one call-back per event on the node's own bus. They are separate methods because a
  // call-back receives only the argument and not the id it was posted under.
  explicit EventLog(ExNode* node, const engine::ManualClock* clock = nullptr) : _clock(clock) {
    gex::EventMgr* bus = node->sharedUIEventMgr();
    bus->addEvent(gex::EVT_NODE_BEGAN, this, GEX_EVENT_SELECTOR(EventLog::onBegan));
    bus->addEvent(gex::EVT_NODE_ENDED, this, GEX_EVENT_SELECTOR(EventLog::onEnded));
    bus->addEvent(gex::EVT_NODE_CANCELLED, this, GEX_EVENT_SELECTOR(EventLog::onCancelled));
    bus->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(EventLog::onClick));
    bus->addEvent(gex::EVT_NODE_DRAG_START, this, GEX_EVENT_SELECTOR(EventLog::onDragStart));
    bus->addEvent(gex::EVT_NODE_DRAG, this, GEX_EVENT_SELECTOR(EventLog::onDrag));
    bus->addEvent(gex::EVT_NODE_DOUBLE_CLICK, this, GEX_EVENT_SELECTOR(EventLog::onDouble));
    bus->addEvent(gex::EVT_NODE_LONG_PRESS, this, GEX_EVENT_SELECTOR(EventLog::onLong));
  }
  void onBegan(engine::Ref*) { add(gex::EVT_NODE_BEGAN); }
  void onEnded(engine::Ref*) { add(gex::EVT_NODE_ENDED); }
  void onCancelled(engine::Ref*) { add(gex::EVT_NODE_CANCELLED); }
  void onClick(engine::Ref*) { add(gex::EVT_NODE_CLICK); }
  void onDragStart(engine::Ref*) { add(gex::EVT_NODE_DRAG_START); }
  void onDrag(engine::Ref*) { add(gex::EVT_NODE_DRAG); }
  void onDouble(engine::Ref*) { add(gex::EVT_NODE_DOUBLE_CLICK); }
  void onLong(engine::Ref*) {
    add(gex::EVT_NODE_LONG_PRESS);
    // Times are kept only when a clock was passed in; otherwise longPressAt stays empty.
    if (_clock) longPressAt.push_back(_clock->nowMillis());
  }

  std::vector<std::string> events;
  std::vector<uint64_t> longPressAt;

 private:
  void add(int id) { events.push_back(eventName(id)); }
  const engine::ManualClock* _clock;
};

// Gives each test a 100 x 100 node and a current view of 960 x 540, and takes the view away again
// afterwards.
class ExNodeTest : public ::testing::Test {
 protected:
  ExNodeTest() : node(ExNode::createInst()) {
    node->setContentSize(engine::Size(100, 100));
    // The game's window: the tap distance follows its size.
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960.f, 540.f);
    // Design size and frame size are equal, so one point is one pixel and touch distances need no
    // conversion.
    view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
    engine::GLView::setCurrent(view);
  }
  ~ExNodeTest() override { engine::GLView::setCurrent(nullptr); }
  void click(engine::Touch* t) {
    node->onTouchBegan(t, nullptr);
    node->onTouchEnded(t, nullptr);
  }

  // Must stay above node: members are built in order, so the pool already exists when createInst
  // runs, and it is destroyed after node has let go.
  engine::AutoreleasePool pool;
  engine::RefPtr<ExNode> node;
};

struct ClickCase {
  const char* what;
  // With a clock start of 100, the gaps 0, 300, 300, 1200 put the clicks at 100, 400, 700 and
  // 1900.
  std::vector<uint64_t> gaps;  ///< ms before each click (the first gap is from the clock start)
  const char* expected;        ///< P plain click, D double click, per click
};

// Clock starts chosen so that some sequences cross the wrap of the stamp,
// both from the largest signed value to the smallest and from -1 to 0.
TEST_F(ExNodeTest, ClickAndDoubleClickTiming) {
  // The window depends on the click before. After a plain click 499 ms still counts as double and
  // 500 ms does not; after a double click 998 ms still counts and 1000 ms does not.
  const ClickCase cases[] = {
      {"300 ms apart: the second and third are double clicks, 1.2 s later plain again",
       {0, 300, 300, 1200}, "PDDP"},
      {"499 ms is still a double click", {0, 499}, "PD"},
      {"500 ms is a new plain click", {0, 500}, "PP"},
      {"within 999 ms of a double click is a double click again", {0, 300, 998}, "PDD"},
      {"1 s after a double click is plain", {0, 300, 1000}, "PDP"},
  };
  const uint64_t kWrap = uint64_t{1} << 32;
  const uint64_t kSignedWrap = uint64_t{1} << 31;
  // From kWrap - 400 with gaps of 300, the stamps read as signed 32-bit values are -400, -100 and
  // 200, and each gap must still count as 300. The start at 100 also checks that a node's first
  // click is plain although the clock itself reads less than 500.
  const uint64_t starts[] = {100, 50'000, kSignedWrap - 400, kSignedWrap - 1, kWrap - 400, kWrap - 1};
  for (const ClickCase& c : cases) {
    for (uint64_t start : starts) {
      SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(start));
      engine::ManualClock clock(start);
      engine::ScopedClock scoped(clock);
      // A new node for each run, so no click of an earlier run can turn the first one here into a
      // double click.
      engine::RefPtr<ExNode> button(ExNode::createInst());
      button->setContentSize(engine::Size(100, 100));
      EventLog log(button.get());
      std::string kinds;
      for (uint64_t gap : c.gaps) {
        // Advances before the click, so a first gap of 0 clicks exactly at the start time.
        clock.advance(gap);
        log.events.clear();
        engine::Touch* t = touchAt(50, 50);
        button->onTouchBegan(t, nullptr);
        button->onTouchEnded(t, nullptr);
        const std::string seen = joined(log.events);
        // A double click comes in addition to the plain one: the click event is still posted,
        // right after it.
        if (seen == "began double click ended") {
          kinds += 'D';
        } else if (seen == "began click ended") {
          kinds += 'P';
        } else {
          kinds += '?';
          ADD_FAILURE() << "events: " << seen;
        }
      }
      EXPECT_EQ(kinds, c.expected);
    }
  }
}

// Held 3.2 s at 60 frames a second: long presses at about 2.0, 2.5 and 3.0 s.
TEST_F(ExNodeTest, LongPressAfterTwoSecondsThenEveryHalfSecond) {
  const uint64_t kWrap = uint64_t{1} << 32;
  const uint64_t kSignedWrap = uint64_t{1} << 31;
  // With 2500 ms to go, the wrap falls between the first long press at 2016 ms and the second at
  // 2533 ms. With 10 ms to go, it falls before the first frame.
  for (uint64_t start : {uint64_t{1000}, kSignedWrap - 2500, kSignedWrap - 10, kWrap - 2500}) {
    SCOPED_TRACE("press at " + std::to_string(start));
    engine::ManualClock clock(start);
    engine::ScopedClock scoped(clock);
    engine::RefPtr<ExNode> button(ExNode::createInst());
    EventLog log(button.get(), &clock);
    engine::Touch* t = touchAt(50, 50);
    button->onTouchBegan(t, nullptr);
    for (int frame = 0; frame < 192; ++frame) {  // 192 x 16.67 ms = 3.2 s
      // Computed from the start each time, so the rounding does not add up: the frames fall at 16,
      // 33, 50 ms and so on, the last at 3200.
      clock.set(start + static_cast<uint64_t>((frame + 1) * 1000 / 60));
      button->update(1.f / 60.f);
    }
    ASSERT_EQ(log.longPressAt.size(), 3u) << joined(log.events);
    // Frames fall every 16 or 17 ms: the first frame past 2000 ms, then
    // each first frame more than 500 ms after the previous long press.
    const uint64_t expectedAt[] = {2016, 2533, 3050};
    // Frame 120 falls on exactly 2000 ms, which is not yet past it, so frame 121 at 2016 fires.
    // Then 2516 is just 500 later and does not count, so 2533 fires; in the same way 3033 is
    // passed over and 3050 fires.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(log.longPressAt[i] - start, expectedAt[i]) << "long press " << i;
    button->onTouchEnded(t, nullptr);
    EXPECT_EQ(log.events.back(), "ended");
    const size_t before = log.longPressAt.size();
    // Twice the repeat interval, so a timer still running after the release would fire in the next
    // update.
    clock.advance(1000);
    button->update(0.f);
    EXPECT_EQ(log.longPressAt.size(), before) << "released: no more long presses";
  }
}

TEST_F(ExNodeTest, DragBeyondTheTapDistanceStopsTheLongPress) {
  engine::ManualClock clock(5000);
  engine::ScopedClock scoped(clock);
  EventLog log(node.get());
  engine::Touch* t = touchAt(50, 50);
  node->onTouchBegan(t, nullptr);
  // Moves 11.9 points from the start, just inside the limit; the move to 63 below makes 13 and
  // starts the drag.
  moveTouch(t, 61.9f, 50);  // the tap distance on 960 x 540 is 12 points
  EXPECT_TRUE(node->onTouchMoved(t, nullptr)) << "a tap wobble keeps the touch";
  moveTouch(t, 63, 50);
  EXPECT_FALSE(node->onTouchMoved(t, nullptr)) << "a drag offers the touch to others";
  // Back at the starting point the distance is 0, yet the answer stays false: once begun, a drag
  // lasts until the touch ends.
  moveTouch(t, 50, 50);
  EXPECT_FALSE(node->onTouchMoved(t, nullptr));
  // Well past the 2 s of a long press, so its absence from the log is due to the drag and not to a
  // short hold.
  clock.advance(3000);
  node->update(0.f);
  node->onTouchEnded(t, nullptr);
  EXPECT_EQ(joined(log.events), "began dragStart drag drag click ended")
      << "back inside and released: still a click, and no long press after the drag";
}

TEST_F(ExNodeTest, CancelledPressPostsNoClick) {
  EventLog log(node.get());
  engine::Touch* t = touchAt(50, 50);
  node->onTouchBegan(t, nullptr);
  node->onTouchCancelled(t, nullptr);
  // An end that follows a cancel still posts the ended event, but no click.
  node->onTouchEnded(t, nullptr);
  EXPECT_EQ(joined(log.events), "began cancelled ended");
  EXPECT_FALSE(node->getIsPressed());
}

/// Removes a node from its parent when called.
class Remover : public engine::Ref {
 public:
  // The click event passes the node itself as its argument, and the unchecked cast relies on that.
  void onClick(engine::Ref* node) { static_cast<engine::Node*>(node)->removeFromParent(); }
};

// The click listener drops the node's last owner; the node still finishes
// its end (posting EVT_NODE_ENDED) before it goes.
TEST_F(ExNodeTest, NodeRemovedByItsClickListenerStillPostsItsEnd) {
  engine::RefPtr<engine::Node> parent(engine::Node::create());
  ExNode* button = ExNode::createInst();
  parent->addChild(button);
  Remover remover;
  // Registered before the remover, so the click is logged before the node is taken out of its
  // parent.
  EventLog log(button);
  button->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, &remover, GEX_EVENT_SELECTOR(Remover::onClick));
  // Drops the pool's references, which leaves the parent as the button's only owner. Without this
  // the pool would keep the button alive and the test would prove nothing.
  pool.clear();
  // Held here because the touch has to stay valid for both calls.
  engine::RefPtr<engine::Touch> t(touchAt(10, 10));
  button->onTouchBegan(t.get(), nullptr);
  // The button may be gone once this returns, so the checks below use only the log and the parent.
  button->onTouchEnded(t.get(), nullptr);
  EXPECT_EQ(joined(log.events), "began click ended");
  EXPECT_TRUE(parent->getChildren().empty());
}

struct ScaleCase {
  const char* what;
  bool withBack;
  float scaleX, scaleY;
  float changeDuringPressX;  ///< 0: leave alone
  float endX, endY;
};

TEST_F(ExNodeTest, PressFeedbackGrowsNodesWithABack) {
  // In the first case the scale goes from 1 and 0.5 to 1.2 and 0.6, then back. In the last, x is
  // set to 3 during the press and keeps it, while y, still at its grown 1.2, returns to 1: each
  // axis is restored on its own.
  const ScaleCase cases[] = {
      {"with a back: 1.2 times while pressed, then back", true, 1.f, 0.5f, 0.f, 1.f, 0.5f},
      {"without a back: never scales", false, 1.f, 1.f, 0.f, 1.f, 1.f},
      {"a scale changed during the press is left alone", true, 1.f, 1.f, 3.f, 3.f, 1.f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::RefPtr<ExNode> button(ExNode::createInst());
    if (c.withBack) {
      engine::Node* back = engine::Node::create();
      back->setContentSize(engine::Size(80, 40));
      back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      button->addBack(back);
      // addBack gives the node the size of its back, so the centre checked next is half of 80 x
      // 40.
      EXPECT_EQ(button->getContentSize(), engine::Size(80, 40));
      EXPECT_EQ(back->getPosition(), engine::Vec2(40, 20)) << "the back is centred";
      // Below the default order of 0, so the back is drawn beneath children added without an
      // order.
      EXPECT_EQ(back->getLocalZOrder(), -1);
    }
    button->setScale(c.scaleX, c.scaleY);
    engine::Touch* t = touchAt(10, 10);
    button->onTouchBegan(t, nullptr);
    const float grow = c.withBack ? 1.2f : 1.f;
    EXPECT_FLOAT_EQ(button->getScaleX(), c.scaleX * grow);
    EXPECT_FLOAT_EQ(button->getScaleY(), c.scaleY * grow);
    // Stands for other code that sets the scale while the finger is down.
    if (c.changeDuringPressX != 0.f) button->setScaleX(c.changeDuringPressX);
    button->onTouchEnded(t, nullptr);
    EXPECT_FLOAT_EQ(button->getScaleX(), c.endX);
    EXPECT_FLOAT_EQ(button->getScaleY(), c.endY);
  }
}

}  // namespace

namespace {

// Grey mode reaches every sprite of the node's subtree, also sprites added
// later through any addChild form, and is drawn as luma grey.
class ExNodeGrayTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test draws without a working
  // context.
  void SetUp() override { ASSERT_TRUE(gl.ok()); }
  // An 8 x 8 frame at scale 4 covers 32 x 32 points, large enough to sample a pixel away from its
  // edges.
  engine::Sprite* redSprite() {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrame(gex_test::solidFrame(engine::Color4B(255, 0, 0, 255), 8, 8));
    s->setScale(4.f);
    return s;
  }
  // Declared before the pool, so the context outlives the sprites that the pool releases on its
  // way out.
  gex_test::GexGLContext gl;
  engine::AutoreleasePool pool;
};

TEST_F(ExNodeGrayTest, GreyReachesTheWholeSubtreeAndLaterChildren) {
  ExNode* button = ExNode::createInst(gex_test::solidFrame(engine::Color4B(255, 0, 0, 255), 8, 8));
  ASSERT_NE(button->getBack(), nullptr);
  engine::Node* group = engine::Node::create();
  engine::Sprite* deep = redSprite();
  // Puts the sprite two levels down, under a plain node, so the grey setting has to pass through a
  // node that is no sprite itself.
  group->addChild(deep);
  button->addChild(group);
  button->setIsGray(true);
  EXPECT_TRUE(button->getIsGray());
  EXPECT_TRUE(gex::getSpriteIsGray(static_cast<engine::Sprite*>(button->getBack())));
  EXPECT_TRUE(gex::getSpriteIsGray(deep));

  engine::Sprite* one = redSprite();
  engine::Sprite* two = redSprite();
  engine::Sprite* three = redSprite();
  // Each of the three addChild forms needs its own check, since a form that skipped the grey
  // setting would leave its sprite in colour.
  button->addChild(one);
  button->addChild(two, 3);
  button->addChild(three, 4, 77);
  for (engine::Sprite* s : {one, two, three}) EXPECT_TRUE(gex::getSpriteIsGray(s));

  button->setIsGray(false);
  // Switching grey off must also reach the sprites that were added while it was on.
  for (engine::Sprite* s : {deep, one, two, three}) EXPECT_FALSE(gex::getSpriteIsGray(s));
}

TEST_F(ExNodeGrayTest, GreySpritesDrawAsLuma) {
  engine::RefPtr<engine::Node> root(engine::Node::create());
  ExNode* button = ExNode::createInst();
  engine::Sprite* sprite = redSprite();
  sprite->setPosition(100, 100);
  button->addChild(sprite);
  root->addChild(button);
  gl.drawFrame(root.get());
  // Shows that the sprite covers this pixel and is red to begin with; otherwise the grey check
  // could be reading something else.
  EXPECT_TRUE(gex_test::pixelAt(100, 100).r > 250);
  button->setIsGray(true);
  gl.drawFrame(root.get());
  const engine::Color4B grey = gex_test::pixelAt(100, 100);
  // Pure red contributes only its own weight: 0.299 x 255 is about 76.2, and all three channels
  // get that same value.
  EXPECT_NEAR(grey.r, 76, 2) << "0.299 x 255";
  EXPECT_NEAR(grey.g, 76, 2);
  EXPECT_NEAR(grey.b, 76, 2);
}

}  // namespace
