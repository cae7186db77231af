// The sea demo as a player starts it ("fishgame --demo sea"): headless runs of
// a fixed step repeat exactly, the sea moves from frame to frame, and fish,
// nets, bullets and the cannon are drawn over the sea floor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/TempDir.h"

namespace {

using test_support::Picture;
using test_support::readPicture;

/// Share of the pixels in rows [top, bottom) whose colour differs by more than 40 in a channel.
double differing(const Picture& a, const Picture& b, int top, int bottom) {
  if (a.rgba.size() != b.rgba.size() || a.width == 0) return -1.0;
  int n = 0, all = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width; ++x, ++all) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      for (size_t k = 0; k < 3; ++k) {
        if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > 40) {
          ++n;
          break;
        }
      }
    }
  }
  return static_cast<double>(n) / all;
}

class SeaDemoTest : public ::testing::Test {
 protected:
  /// The sea demo headless at the design size; true when it exited with 0.
  bool run(const std::string& shot, const std::string& frames) {
    const std::string command = std::string("\"") + GAME_PROGRAM +
                                "\" --demo sea --headless --fixed-dt 0.0166667 --res-dir '" + GAME_RES_DIR +
                                "' --screenshot '" + shot + "' " + frames + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  TempDir dir;
};

TEST_F(SeaDemoTest, RunsRepeatExactlyAndTheSeaMoves) {
  const std::string frames = "--frames 30 --screenshot-frame 10 --screenshot-frame 30";
  ASSERT_TRUE(run(dir.path("a.png"), frames));
  ASSERT_TRUE(run(dir.path("b.png"), frames));
  const Picture a10 = readPicture(dir.path("a-10.png")), b10 = readPicture(dir.path("b-10.png"));
  const Picture a30 = readPicture(dir.path("a-30.png"));
  ASSERT_EQ(a10.width, 960);
  EXPECT_EQ(a10.rgba, b10.rgba);
  EXPECT_GT(differing(a10, a30, 0, 540), 0.01);
}

TEST_F(SeaDemoTest, TheSeaIsDrawnOverTheFloor) {
  ASSERT_TRUE(run(dir.path("sea.png"), "--frames 10"));
  const Picture sea = readPicture(dir.path("sea.png"));
  const Picture floor = readPicture(std::string(GAME_RES_DIR) + "/gres/map_bg_0.jpg");
  ASSERT_EQ(sea.width, 960);
  ASSERT_EQ(floor.width, 960);
  // Most of the floor shows, and fish, nets and bullets cover a good part of the water ...
  const double water = differing(sea, floor, 0, 420);
  EXPECT_GT(water, 0.03);
  EXPECT_LT(water, 0.6);
  // ... and the cannon stands on the bottom edge.
  EXPECT_GT(differing(sea, floor, 470, 540), 0.02);
}

}  // namespace
