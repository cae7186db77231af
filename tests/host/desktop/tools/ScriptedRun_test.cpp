// Scripted runs of the desktop program, as tests and benchmarks use it: the
// engine demo headless at a given window size for a fixed number of frames,
// screenshots after chosen frames, an input script whose taps and drags show
// up in the picture, fixed time steps that make runs repeat exactly, and a
// minimised window that holds the world still until it is restored.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/tools/ScriptedRun.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace {

using test_support::differingPixels;
using test_support::Picture;
using test_support::readPicture;

class ScriptedRunTest : public ::testing::Test {
 protected:
  /// Runs the demo headless in a 480 x 270 window; true when it exited with 0.
  bool run(const std::string& extraArgs) {
    const std::string command = std::string("\"") + GAME_PROGRAM +
                                "\" --demo --headless --size 480x270 " + extraArgs + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  std::string script() const { return std::string(GAME_FIXTURE_DIR) + "/tap_and_drag.txt"; }
  TempDir dir;
};

TEST_F(ScriptedRunTest, ScreenshotsAfterTheChosenFramesShowTheScriptedInput) {
  ASSERT_TRUE(run("--frames 4 --screenshot " + dir.path("plain.png") +
                  " --screenshot-frame 2 --screenshot-frame 4"));
  ASSERT_TRUE(run("--frames 4 --screenshot " + dir.path("input.png") +
                  " --screenshot-frame 2 --screenshot-frame 4 --input-script " + script()));
  // No screenshot for frames that were not asked for, nor under the plain name.
  EXPECT_FALSE(std::filesystem::exists(dir.path("plain.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.path("plain-3.png")));
  for (int frame : {2, 4}) {
    SCOPED_TRACE(frame);
    const Picture plain = readPicture(dir.path("plain-" + std::to_string(frame) + ".png"));
    const Picture input = readPicture(dir.path("input-" + std::to_string(frame) + ".png"));
    ASSERT_TRUE(plain.ok());
    ASSERT_TRUE(input.ok());
    EXPECT_EQ(plain.width, 480);
    EXPECT_EQ(plain.height, 270);
    // The tap at design (120, 400) is window pixel (60, 70); the drag ends at
    // design (860, 140), window pixel (430, 200). Bubbles brighten both.
    EXPECT_GT(input.brightestGainOver(plain, 60, 70, 12), 200);
    EXPECT_GT(input.brightestGainOver(plain, 430, 200, 12), 200);
    // Elsewhere the two runs agree: the script changed only what it touched.
    EXPECT_LE(input.brightestGainOver(plain, 240, 135, 12), 6);
    EXPECT_LE(input.brightestGainOver(plain, 390, 75, 12), 6);
  }
}

TEST_F(ScriptedRunTest, FixedStepsRepeatExactlyAndTheStepSetsTheTimeAFrameCovers) {
  const std::string common = " --frames 3 --input-script " + script() + " --screenshot ";
  ASSERT_TRUE(run(common + dir.path("a.png")));
  ASSERT_TRUE(run(common + dir.path("b.png")));
  ASSERT_TRUE(run("--fixed-dt 0.5" + common + dir.path("slow.png")));
  const Picture a = readPicture(dir.path("a.png"));
  const Picture b = readPicture(dir.path("b.png"));
  const Picture slow = readPicture(dir.path("slow.png"));
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  ASSERT_TRUE(slow.ok());
  EXPECT_EQ(differingPixels(a, b, 0), 0) << "two runs with the same options draw the same frame";
  // Half-second steps carry the swimming fish much further in three frames.
  EXPECT_GT(differingPixels(a, slow, 8), 480 * 270 / 50);
}

TEST_F(ScriptedRunTest, AMinimisedWindowStopsTheFrameLoopUntilItIsRestored) {
  // Down in frame 5 (0.06 s), back in frame 32 (0.51 s): 27 frames of 40 are
  // not run, so the world has moved as far as after 13 frames.
  const std::string script = std::string(GAME_FIXTURE_DIR) + "/minimise_restore.txt";
  ASSERT_TRUE(run("--frames 40 --input-script " + script + " --screenshot " + dir.path("away.png")));
  ASSERT_TRUE(run("--frames 13 --screenshot " + dir.path("13.png")));
  ASSERT_TRUE(run("--frames 40 --screenshot " + dir.path("40.png")));
  const Picture away = readPicture(dir.path("away.png"));
  const Picture thirteen = readPicture(dir.path("13.png"));
  const Picture forty = readPicture(dir.path("40.png"));
  ASSERT_TRUE(away.ok());
  ASSERT_TRUE(thirteen.ok());
  ASSERT_TRUE(forty.ok());
  EXPECT_EQ(differingPixels(away, thirteen, 0), 0);
  EXPECT_GT(differingPixels(away, forty, 8), 480 * 270 / 50);
}

TEST_F(ScriptedRunTest, ClosingTheWindowEndsTheProgramAtOnce) {
  // Closed in frame 13 (0.2 s): frame 5's picture is written, the picture
  // promised for frame 40 never is, and the program still exits cleanly.
  const std::string script = std::string(GAME_FIXTURE_DIR) + "/close.txt";
  ASSERT_TRUE(run("--frames 40 --input-script " + script + " --screenshot " + dir.path("shot.png") +
                  " --screenshot-frame 5 --screenshot-frame 40"));
  EXPECT_TRUE(std::filesystem::exists(dir.path("shot-5.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.path("shot-40.png")));
}

TEST_F(ScriptedRunTest, AMissingScriptOrAnUnwritableScreenshotIsReported) {
  EXPECT_FALSE(run("--frames 2 --input-script " + dir.path("no-such-script.txt")))
      << "a script that cannot be read would play a run without its input";
  EXPECT_FALSE(run("--frames 2 --screenshot " + dir.path("no/such/folder/shot.png")));
  EXPECT_FALSE(run("--frames x"));
}

TEST_F(ScriptedRunTest, AHeadlessRunWithAScreenshotEndsByItself) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
    int frames;        ///< the frames the run plays afterwards
    bool saysNoEnd;    ///< the run warns that it runs until stopped
  };
  const Case cases[] = {
      {{"--screenshot", "s.png"}, true, host::ScriptedRun::kDefaultScreenshotFrames, false},
      {{"--screenshot", "s.png", "--screenshot-frame", "30", "--screenshot-frame", "7"}, true, 30, false},
      {{"--screenshot", "s.png", "--frames", "5"}, true, 5, false},
      {{"--autoplay", "2"}, true, 120, false},
      {{}, true, 0, true},
      {{"--demo", "sea"}, true, 0, true},
      {{"--screenshot", "s.png"}, false, 0, false},  // a window: the player closes it
  };
  for (const Case& c : cases) {
    host::DesktopOptions o = host::parseDesktopOptions(c.args);
    ASSERT_EQ(o.error, "");
    o.headless = c.headless;
    const std::string note = host::ScriptedRun::boundHeadlessRun(o);
    EXPECT_EQ(o.frames, c.frames) << c.args.size();
    EXPECT_EQ(!note.empty(), c.saysNoEnd) << note;
    if (c.saysNoEnd) {
      EXPECT_NE(note.find("--frames"), std::string::npos) << "the note says how to bound the run";
    }
  }
  // From outside: the run ends and writes its picture.
  EXPECT_TRUE(run("--screenshot " + dir.path("by-itself.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.path("by-itself.png")));
}

}  // namespace
