// Input scripts: steps read in time order with bad lines skipped (unknown
// key names too), and each step turned into the SDL event a player would
// cause on the view's frame.
#include "host/desktop/tools/InputScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"

namespace {

using host::InputScript;
using engine::Vec2;

// Covers one script of thirteen lines: the comment line is passed over silently, four lines become
// problems, and the other eight expand to thirteen steps, because a tap makes two steps and this
// drag makes five.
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
      "1.1 minimise\n"
      "1.4 key return\n"
      "1.5 key nosuchkey\n"
      "1.6 key\n"
      "1.7 key q\n");
  using K = InputScript::Kind;
  struct Want {
    double time;
    K kind;
    Vec2 p;
  };
  // A tap releases 0.05 s after its press. The drag moves once per sixtieth of a second: 0.05 s
  // gives 3 moves, each 30 / 3 = 10 points on, and its release shares the time and place of the
  // last move, so it must come after it.
  const std::vector<Want> want = {{0.5, K::Down, {10, 20}}, {0.55, K::Up, {10, 20}},
                                  {0.7, K::Down, {0, 0}},   {0.717, K::Move, {10, 0}},
                                  {0.733, K::Move, {20, 0}}, {0.75, K::Move, {30, 0}},
                                  {0.75, K::Up, {30, 0}},   {1.0, K::Back, {}},
                                  {1.1, K::Minimise, {}},   {1.2, K::Restore, {}},
                                  {1.3, K::Close, {}},      {1.4, K::Key, {}},
                                  {1.7, K::Key, {}}};
  // Each skipped line is named with what is wrong with it.
  const std::vector<std::string> problems = {"line 4: 'nonsense' is not a time in seconds", "line 6: move needs X Y",
                                             "line 11: unknown key 'nosuchkey'", "line 12: key needs a key name"};
  // The sizes are asserted before the loops, since a short list would otherwise be indexed past
  // its end.
  ASSERT_EQ(s.problems().size(), problems.size());
  // Only the start of each message is compared, so a problem may say more after the expected
  // words.
  for (size_t i = 0; i < problems.size(); ++i)
    EXPECT_EQ(s.problems()[i].rfind(problems[i], 0), 0u) << s.problems()[i];
  ASSERT_EQ(s.steps().size(), want.size());
  // Want has no column for the key, so the two key steps, at 1.4 and 1.7 s, are checked by their
  // index.
  EXPECT_EQ(s.steps()[11].key, SDLK_RETURN);
  EXPECT_EQ(s.steps()[12].key, SDLK_q);
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    // The expected times are rounded to milliseconds (0.7 + 1/60 = 0.71667 stands as 0.717). The
    // tolerance absorbs that, yet stays far below the 0.0167 s between moves.
    EXPECT_NEAR(s.steps()[i].time, want[i].time, 0.002);
    EXPECT_EQ(s.steps()[i].kind, want[i].kind);
    EXPECT_NEAR(s.steps()[i].point.x, want[i].p.x, 1e-3);
    EXPECT_NEAR(s.steps()[i].point.y, want[i].p.y, 1e-3);
  }
}

// Lines out of order, several of one time: the steps come in time order and
// those of one time in the order of their lines.
TEST(InputScriptTest, StepsOfOneTimeKeepTheOrderOfTheirLines) {
  InputScript s = InputScript::parse(
      "2 down 1 1\n"
      "3 back\n"
      "1 drag 0 0 60 0 1\n"
      "2 up 2 2\n"
      "0.5 tap 9 9\n"
      "2 move 3 3\n"
      "2 minimise\n");
  using K = InputScript::Kind;
  std::vector<std::pair<double, K>> got;
  for (const InputScript::Step& step : s.steps()) got.emplace_back(step.time, step.kind);
  std::vector<std::pair<double, K>> want = {{0.5, K::Down}, {0.55, K::Up}, {1.0, K::Down}};
  // The drag lasts 1 s and so has 60 moves. The loop stops at 59 because the sixtieth lands on 2.0
  // s and belongs to the tied group below.
  for (int i = 1; i < 60; ++i) want.emplace_back(1.0 + i / 60.0, K::Move);
  // At 2 s: the first line's press, the drag's last move and its release, then lines 4, 6 and 7.
  want.insert(want.end(), {{2.0, K::Down}, {2.0, K::Move}, {2.0, K::Up}, {2.0, K::Up}, {2.0, K::Move},
                           {2.0, K::Minimise}, {3.0, K::Back}});
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    // The tolerance forgives rounding in the time, but the order does not: a last drag move
    // computed slightly under 2.0 would sort ahead of the first line's press and fail the kind
    // check.
    EXPECT_NEAR(got[i].first, want[i].first, 1e-6);
    EXPECT_EQ(got[i].second, want[i].second);
  }
}

// Each case holds one bad line, so exactly one problem is expected for it, and the good tap before
// it must survive.
TEST(InputScriptTest, EveryMistakeOfALineIsNamed) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"1.0 jump 3 4", "unknown step 'jump'"},     {"x tap 1 2", "'x' is not a time in seconds"},
      {"1.0 tap 100", "tap needs X Y"},            {"1.0 tap 1 2 3", "tap needs X Y"},
      {"1.0 key notakey", "unknown key 'notakey'"}, {"1.0", "a time without a step"},
      {"-1 back", "outside 0 to 86400"},           {"1.0 back now", "back takes nothing"},
      {"1 drag 0 0 1", "drag needs X0 Y0 X1 Y1 DURATION"},
  };
  for (const auto& c : cases) {
    // The bad line is the fourth: the comment and the blank line count towards the number reported
    // but cause no problem themselves. The two steps are the tap's press and release.
    const InputScript s = InputScript::parse(std::string("# fine\n\n0.5 tap 1 1\n") + c.line + "\n");
    EXPECT_EQ(s.steps().size(), 2u) << c.line;
    ASSERT_EQ(s.problems().size(), 1u) << c.line;
    EXPECT_NE(s.problems()[0].find(c.problem), std::string::npos) << s.problems()[0];
    EXPECT_EQ(s.problems()[0].rfind("line 4: ", 0), 0u) << s.problems()[0];
  }
  // A file that cannot be read yields a problem without a line number.
  EXPECT_EQ(InputScript::load("/no/such/script.txt").problems(), std::vector<std::string>{"cannot be read"});
}

TEST(InputScriptTest, ScriptsOutOfAllMeasureStayBounded) {
  // A drag of a thousand days, times past a day, a drag longer than a day.
  const InputScript s = InputScript::parse(
      "0 drag 0 0 100 0 86400\n"
      "90000 tap 1 1\n"
      "1 drag 0 0 1 1 1e300\n"
      "1e300 back\n");
  // Only the first line survives, as 86400 s is still within the limit. At sixty moves a second it
  // would need 5,184,000 of them, so the count is capped; the 2 are its press and release.
  ASSERT_EQ(s.steps().size(), static_cast<size_t>(InputScript::kMostMovesPerDrag) + 2);
  EXPECT_EQ(s.steps().front().kind, InputScript::Kind::Down);
  EXPECT_EQ(s.steps().back().kind, InputScript::Kind::Up);
  // The cap thins out the moves without shortening the drag: the release keeps its full time and
  // end point.
  EXPECT_DOUBLE_EQ(s.steps().back().time, 86400.0);
  EXPECT_NEAR(s.steps().back().point.x, 100.f, 1e-3);
}

TEST(InputScriptTest, StepsBecomeEventsInTheFramesPixels) {
  engine::AutoreleasePool pool;
  engine::GLView* view = engine::GLView::create();
  view->setFrameSize(1920.f, 1080.f);
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  // The frame is twice the design size, and design y runs up while window y runs down. The top
  // right design corner (960, 540) therefore becomes pixel (1920, 0).
  const SDL_Event down = InputScript::toSdlEvent({0.0, InputScript::Kind::Down, {960, 540}}, *view, 7);
  EXPECT_EQ(down.type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
  EXPECT_EQ(down.button.windowID, 7u);
  EXPECT_EQ(down.button.x, 1920);
  EXPECT_EQ(down.button.y, 0);
  const SDL_Event move = InputScript::toSdlEvent({0.0, InputScript::Kind::Move, {100, 50}}, *view, 7);
  EXPECT_EQ(move.type, static_cast<Uint32>(SDL_MOUSEMOTION));
  EXPECT_EQ(move.motion.x, 200);
  // 50 design points from the bottom are 100 pixels, and 1080 - 100 = 980.
  EXPECT_EQ(move.motion.y, 980);
  const SDL_Event back = InputScript::toSdlEvent({0.0, InputScript::Kind::Back, {}}, *view, 7);
  EXPECT_EQ(back.key.keysym.sym, SDLK_ESCAPE);
  InputScript::Step tab{0.0, InputScript::Kind::Key, {}, SDLK_TAB};
  const SDL_Event key = InputScript::toSdlEvent(tab, *view, 7);
  EXPECT_EQ(key.type, static_cast<Uint32>(SDL_KEYDOWN));
  EXPECT_EQ(key.key.keysym.sym, SDLK_TAB);
  // Far off the window, and as far as a float goes: still a place off the window.
  const SDL_Event far = InputScript::toSdlEvent({0.0, InputScript::Kind::Down, {3e38f, -3e38f}}, *view, 7);
  // Doubling 3e38 exceeds the largest float, about 3.4e38, and converting an out-of-range value to
  // an integer is undefined, so the place must be bounded first. The sign must survive too: a far
  // negative design y lies below the window.
  EXPECT_GT(far.button.x, 1920);
  EXPECT_GT(far.button.y, 1080);
}

TEST(InputScriptTest, PlacesBetweenPixelsGoToTheNearestAndFingersBecomeFingerEvents) {
  engine::AutoreleasePool pool;
  engine::GLView* view = engine::GLView::create();
  view->setFrameSize(1280.f, 720.f);
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  // A pixel taken to design points (a recorded session) comes back to that pixel.
  for (int px : {0, 1, 479, 641, 1279}) {
    // The scale is 4/3 here, so pixel 641 becomes design x 480.75. Scaling back may land just
    // under 641, where cutting off the fraction would give 640.
    const engine::Vec2 design = view->convertScreenToDesign(engine::Vec2(static_cast<float>(px), 7.f));
    const SDL_Event e = InputScript::toSdlEvent({0.0, InputScript::Kind::Down, design}, *view, 1);
    EXPECT_EQ(e.button.x, px);
    EXPECT_EQ(e.button.y, 7);
  }
  InputScript::Step finger{0.0, InputScript::Kind::Move, {480, 135}};
  // Setting the touch number turns the step from a mouse event into a finger event.
  finger.touch = 3;
  const SDL_Event e = InputScript::toSdlEvent(finger, *view, 1);
  EXPECT_EQ(e.type, static_cast<Uint32>(SDL_FINGERMOTION));
  EXPECT_EQ(e.tfinger.fingerId, 2) << "the backend knows finger k - 1 as touch k";
  // SDL gives finger places as shares of the window, with y from the top: 480 / 960 = 0.5 and 1 -
  // 135 / 540 = 0.75.
  EXPECT_FLOAT_EQ(e.tfinger.x, 0.5f);
  EXPECT_FLOAT_EQ(e.tfinger.y, 0.75f);
}

}  // namespace
