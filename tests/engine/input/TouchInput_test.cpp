// The host's plain touch calls: screen pixels become design points once, as
// the touch enters, through the current view; without a view the numbers
// pass as they are. Cancelling everything ends each touch at its last place.
#include "engine/input/TouchInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/TargetedTouchHandler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLView.h"

namespace {

using namespace engine;

/// Claims every touch and keeps what it saw.
struct Recorder : TargetedTouchHandler {
  bool touchBegan(Touch* t, Event*) override {
    // Keeps the bare address without taking a reference, so a test can tell touches apart and read
    // one while it is active.
    touches.push_back(t);
    seen.push_back(t->getLocation());
    return true;
  }
  void touchMoved(Touch* t, Event*) override { seen.push_back(t->getLocation()); }
  void touchEnded(Touch* t, Event*) override { seen.push_back(t->getLocation()); }
  void touchCancelled(Touch* t, Event*) override {
    // Cancels add to `seen` like the other events, so its size counts all callbacks, not just the
    // successful ones.
    seen.push_back(t->getLocation());
    ++cancelled;
  }
  std::vector<Touch*> touches;
  std::vector<Vec2> seen;
  int cancelled = 0;
};

class TouchInputTest : public ::testing::Test {
 protected:
  // Registers the recorder with the dispatcher directly. No scene, director or frame is involved,
  // so tests read the results right after each input call.
  void SetUp() override { TouchDispatcher::getInstance()->addTargetedDelegate(&recorder, 0, true); }
  // Held touches are cancelled while the recorder is still registered. It is then removed, since
  // the dispatcher must not keep a pointer to a member about to be destroyed, and the current view
  // is reset before the pool goes.
  void TearDown() override {
    TouchInput::getInstance()->cancelAllTouches();
    TouchDispatcher::getInstance()->removeAllDelegates();
    GLView::setCurrent(nullptr);
  }
  AutoreleasePool pool;
  Recorder recorder;
};

TEST_F(TouchInputTest, ScreenPixelsBecomeDesignPointsThroughTheCurrentView) {
  struct Case {
    const char* name;
    Size frame;   ///< zero: no view
    Size design;
    Vec2 screen;
    Vec2 design_point;
  };
  // y is measured from the other edge and each axis has its own scale. In the exact fit case these
  // are 800 / 400 = 2 and 600 / 100 = 6, so (200, 300) becomes (200 / 2, (600 - 300) / 6) = (100,
  // 50).
  const Case cases[] = {
      {"same size: only y turns over", {960, 540}, {960, 540}, {100, 40}, {100, 500}},
      {"twice the pixels", {1920, 1080}, {960, 540}, {1920, 0}, {960, 540}},
      {"axes scale on their own (exact fit)", {800, 600}, {400, 100}, {200, 300}, {100, 50}},
      {"no view: taken as design points", {0, 0}, {0, 0}, {100, 40}, {100, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.frame.width > 0) {
      GLView* view = GLView::create();
      view->setFrameSize(c.frame.width, c.frame.height);
      view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ExactFit);
      GLView::setCurrent(view);
    } else {
      GLView::setCurrent(nullptr);
    }
    recorder.seen.clear();
    TouchInput::getInstance()->handleTouchBegin(2, c.screen.x, c.screen.y);
    // Ends the touch within the case, so the next case's press with the same id does not cancel a
    // leftover and add to `seen`.
    TouchInput::getInstance()->handleTouchEnd(2, c.screen.x, c.screen.y);
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0], c.design_point);
    EXPECT_EQ(recorder.seen[1], c.design_point);
  }
}

TEST_F(TouchInputTest, ATouchKeepsItsDesignPlaceWhenTheWindowChangesSize) {
  GLView* view = GLView::create();
  view->setFrameSize(960, 540);
  view->setDesignResolutionSize(960, 540, ResolutionPolicy::ExactFit);
  GLView::setCurrent(view);
  TouchInput* input = TouchInput::getInstance();
  input->handleTouchBegin(1, 100, 40);
  input->handleTouchMove(1, 110, 50);
  ASSERT_EQ(recorder.touches.size(), 1u);
  Touch* touch = recorder.touches[0];
  // Were pixels converted on reading, the last place (110, 50) would now come out as (55, 515).
  // The touch must keep the (110, 490) worked out when it entered.
  view->setFrameSize(1920, 1080);
  EXPECT_EQ(touch->getLocation(), Vec2(110, 490));
  EXPECT_EQ(touch->getPreviousLocation(), Vec2(100, 500));
  EXPECT_EQ(touch->getStartLocation(), Vec2(100, 500));
  EXPECT_EQ(touch->getDelta(), Vec2(10, -10));
  // The window lost focus: the touch is cancelled where it last was.
  input->cancelAllTouches();
  EXPECT_EQ(recorder.cancelled, 1);
  EXPECT_EQ(recorder.seen.back(), Vec2(110, 490));
  EXPECT_EQ(input->activeTouchCount(), 0u);
}

TEST_F(TouchInputTest, SecondPressWithoutReleaseCancelsTheFirst) {
  TouchInput* input = TouchInput::getInstance();
  input->handleTouchBegin(1, 10, 10);
  input->handleTouchBegin(1, 30, 30);
  EXPECT_EQ(recorder.cancelled, 1);
  ASSERT_EQ(recorder.touches.size(), 2u);
  // The second press gets a Touch of its own, so nothing of the first, such as its start location,
  // carries over.
  EXPECT_NE(recorder.touches[0], recorder.touches[1]);
  EXPECT_EQ(recorder.touches[1]->getStartLocation(), Vec2(30, 30));  // a new finger starts afresh
  EXPECT_EQ(input->activeTouchCount(), 1u);
  input->handleTouchMove(7, 0, 0);  // unknown ids are ignored
  input->handleTouchEnd(7, 0, 0);
  // Two begins and one cancel make three; the calls for id 7 must add nothing.
  EXPECT_EQ(recorder.seen.size(), 3u);
}

}  // namespace
