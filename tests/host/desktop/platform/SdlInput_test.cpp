// The desktop input backend: SDL mouse, finger and key events reach the
// engine's touch dispatcher as touches in design points and the back key.
#include "host/desktop/platform/SdlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestEvents.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/TargetedTouchHandler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"

namespace {

using engine::Vec2;
using sdl_test::finger;
using sdl_test::key;
using sdl_test::mouse;

// Logs each callback as text and each touch's location in a parallel list, so a test can compare a
// whole event sequence at once. Back key presses add to the log only, so the two lists can differ
// in length.
struct Recorder : engine::TargetedTouchHandler, engine::KeypadDelegate {
  bool touchBegan(engine::Touch* t, engine::Event*) override { return note("began", t); }
  void touchMoved(engine::Touch* t, engine::Event*) override { note("moved", t); }
  void touchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }
  void onKeyBackClicked() override { log.push_back("back"); }
  // Its true result becomes the answer of touchBegan; the moved and ended callbacks discard it.
  // The location is stored by value, so it can still be compared after the touch has ended.
  bool note(const char* what, engine::Touch* t) {
    log.push_back(std::string(what) + " " + std::to_string(t->getID()));
    places.push_back(t->getLocation());
    return true;
  }
  std::vector<std::string> log;
  std::vector<Vec2> places;
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(1920.f, 1080.f);
    // The frame is exactly twice the design size on both axes, so a pixel position halves into
    // design points.
    view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
    engine::GLView::setCurrent(view);
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(&recorder, 0, true);
    engine::KeypadDispatcher::getInstance()->addDelegate(&recorder);
  }
  void TearDown() override {
    // Runs while the recorder is still registered. The dispatchers hold its address, so it must be
    // unregistered before the fixture is destroyed.
    engine::TouchInput::getInstance()->cancelAllTouches();
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    engine::KeypadDispatcher::getInstance()->removeDelegate(&recorder);
    engine::GLView::setCurrent(nullptr);
  }
  // Constructed with the fixture, so a pool already exists when SetUp creates the view, and it
  // lasts past TearDown.
  engine::AutoreleasePool pool;
  Recorder recorder;
};

TEST_F(SdlInputTest, MouseIsTouchZeroInWindowUnitsTimesTheDensity) {
  // A high-density window: 960 x 540 window units over 1920 x 1080 pixels.
  EXPECT_TRUE(host::handleSdlInput(mouse(SDL_MOUSEBUTTONDOWN, 960, 0), 2.f));
  EXPECT_TRUE(host::handleSdlInput(mouse(SDL_MOUSEMOTION, 480, 270), 2.f));
  EXPECT_TRUE(host::handleSdlInput(mouse(SDL_MOUSEBUTTONUP, 100, 490), 2.f));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"began 0", "moved 0", "ended 0"}));
  // Design y counts up from the bottom. The release at (100, 490) times density 2 is pixel (200,
  // 980), which halves to (100, 490) and flips to y = 540 - 490 = 50.
  EXPECT_EQ(recorder.places, (std::vector<Vec2>{{960, 540}, {480, 270}, {100, 50}}));
}

TEST_F(SdlInputTest, FingersAndTheAndroidBackKeyArriveLikeTheMouseAndEscape) {
  EXPECT_TRUE(host::handleSdlInput(finger(SDL_FINGERDOWN, 0.25f, 0.5f)));
  EXPECT_TRUE(host::handleSdlInput(finger(SDL_FINGERMOTION, 1.f, 0.f)));
  EXPECT_TRUE(host::handleSdlInput(finger(SDL_FINGERUP, 0.5f, 1.f)));
  EXPECT_TRUE(host::handleSdlInput(key(SDLK_AC_BACK)));
  EXPECT_TRUE(host::handleSdlInput(key(SDLK_ESCAPE)));
  // The helper's finger id 3 arrives as touch 4, which keeps it apart from the mouse's touch 0.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"began 4", "moved 4", "ended 4", "back", "back"}));
  // Fractions scale by the frame size, so no density is passed: (0.25, 0.5) is pixel (480, 540),
  // then design point (240, 270).
  EXPECT_EQ(recorder.places, (std::vector<Vec2>{{240, 270}, {960, 540}, {480, 0}}));
}

TEST_F(SdlInputTest, OtherEventsAreNotInput) {
  SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // The helper always fills in the left button, so it is overwritten here.
  right.button.button = SDL_BUTTON_RIGHT;
  SDL_Event quit;
  SDL_zero(quit);
  quit.type = SDL_QUIT;
  const SDL_Event ignored[] = {
      right,
      mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),  // a finger already seen as a finger
      mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID),
      key(SDLK_ESCAPE, KMOD_NONE, 1),  // a held key repeats
      key(SDLK_a),
      quit,
  };
  for (const SDL_Event& e : ignored) EXPECT_FALSE(host::handleSdlInput(e)) << e.type;
  // A false return alone would not show that nothing was dispatched on the way.
  EXPECT_TRUE(recorder.log.empty());
}

}  // namespace
