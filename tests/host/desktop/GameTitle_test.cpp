// The game's title scene through the desktop program, with the built content:
// a scripted drag over the water bends the picture where the finger went and
// leaves the rest of the scene exactly as a run without it shows it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

/// RGBA rows from the top of a PNG file; empty when unreadable.
std::vector<uint8_t> readRgba(const std::string& png, int* width) {
  std::vector<uint8_t> out;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return out;
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!img) return out;
  *width = img->w;
  for (int y = 0; y < img->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(img->pixels) + static_cast<size_t>(y) * img->pitch;
    out.insert(out.end(), row, row + img->w * 4);
  }
  SDL_FreeSurface(img);
  return out;
}

TEST(GameTitle, ADragOverTheWaterBendsThePictureWhereTheFingerWent) {
  TempDir dir;
  auto run = [&](const std::string& name, const std::string& script) {
    const std::string shot = dir.path(name + ".png");
    const std::string command = "XDG_DATA_HOME='" + dir.path("data") + "' \"" + GAME_PROGRAM +
                                "\" --headless --frames 30 " + script + " --screenshot '" + shot +
                                "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return shot;
  };
  int width = 0, calmWidth = 0;
  const std::vector<uint8_t> stirred =
      readRgba(run("stirred", "--input-script '" + std::string(GAME_FIXTURE_DIR) + "/title_drag.txt'"), &width);
  const std::vector<uint8_t> calm = readRgba(run("calm", ""), &calmWidth);
  ASSERT_EQ(width, 960);
  ASSERT_EQ(calmWidth, 960);
  ASSERT_EQ(stirred.size(), calm.size());
  // Screen rows from the top: the drag ran along design y 470..500, rows
  // 40..70, from x 80 to 400. The wave travels at most a grid cell (6 2/3
  // points) a step, so in the 24 steps since the finger went down it stays
  // within 24 + 5 cells of the drag.
  int bentNearDrag = 0, bentElsewhere = 0;
  for (size_t i = 0; i < calm.size(); i += 4) {
    const int x = static_cast<int>(i / 4) % width;
    const int y = static_cast<int>(i / 4) / width;
    const bool differs = calm[i] != stirred[i] || calm[i + 1] != stirred[i + 1] || calm[i + 2] != stirred[i + 2];
    const bool nearDrag = x < 400 + 200 && y < 70 + 200;
    if (differs && nearDrag) ++bentNearDrag;
    if (differs && !nearDrag) ++bentElsewhere;
  }
  EXPECT_GT(bentNearDrag, 2000) << "the water rings along the drag";
  EXPECT_EQ(bentElsewhere, 0) << "and nowhere else: runs with a fixed step repeat exactly";
}

}  // namespace
