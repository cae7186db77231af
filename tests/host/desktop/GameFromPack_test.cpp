// The desktop program starting the game itself: the title layout comes from
// the pack in the folder given by --pack-dir (built from a small tree the way
// the pack builder does) before the loose resource folder of --res-dir, which
// serves when there is no pack; and the list of the resources a run read.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <BuildSettings.h>

#include "engine/platform/ResourcePack.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// RGB of pixel (x, y), y from the top, of a PNG file; {-1, -1, -1} when unreadable.
std::vector<int> pixelOf(const std::string& png, int x, int y) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return {-1, -1, -1};
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!img) return {-1, -1, -1};
  const uint8_t* p = static_cast<const uint8_t*>(img->pixels) + static_cast<size_t>(y) * img->pitch + x * 4;
  std::vector<int> rgb = {p[0], p[1], p[2]};
  SDL_FreeSurface(img);
  return rgb;
}

/// Seals every file of the fixture tree into `packFile`.
void writePack(const std::string& packFile) {
  const fs::path root = fs::path(GAME_FIXTURE_DIR) / "packtree";
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(fs::relative(entry.path(), root).generic_string(),
                       std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
  const std::vector<uint8_t> stored =
      engine::ResourcePack::seal(files, build_settings::kPackKey, build_settings::kPackMask);
  std::ofstream(packFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
}

/// The fixture layout with its panel in red, as a loose file would hold it.
std::string redLayout() {
  std::ifstream in(fs::path(GAME_FIXTURE_DIR) / "packtree/gres/ui/form_menu.gui");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string blue = "[0, 0, 255]";
  text.replace(text.find(blue), blue.size(), "[255, 0, 0]");
  return text;
}

TEST(GameFromPack, TheTitleLayoutComesFromThePackFolderBeforeTheLooseFiles) {
  const struct {
    const char* name;
    bool withPack;
    bool looseCopy;           ///< a red copy of the layout in the loose folder
    std::vector<int> centre;  ///< colour of the layout's panel in the middle
  } cases[] = {
      {"pack only", true, false, {0, 0, 255}},
      {"pack and a loose copy: the packed one wins", true, true, {0, 0, 255}},
      {"loose copy only", false, true, {255, 0, 0}},
      {"neither", false, false, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directories(dir.path("pack"));
    fs::create_directories(dir.path("loose"));
    if (c.withPack) writePack(dir.path("pack/zuka_res"));
    if (c.looseCopy) dir.write("loose/gres/ui/form_menu.gui", redLayout());
    const std::string shot = dir.path("title.png");
    // The store and the writable folder go to the scratch folder, away from the user's own.
    const std::string command = "XDG_DATA_HOME='" + dir.path("data") + "' \"" + GAME_PROGRAM +
                                "\" --headless --size 480x270 --frames 3 --pack-dir '" + dir.path("pack") +
                                "' --res-dir '" + dir.path("loose") + "' --screenshot '" + shot +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(pixelOf(shot, 240, 135), c.centre) << "centre";
    EXPECT_EQ(pixelOf(shot, 20, 20), (std::vector<int>{0, 0, 0})) << "outside the panel";
  }
}

TEST(GameFromPack, TheListOfReadsNamesEachResourceTheRunReadOnceByItsOwnName) {
  TempDir dir;
  fs::create_directories(dir.path("pack"));
  fs::create_directories(dir.path("loose"));
  writePack(dir.path("pack/zuka_res"));
  dir.write("loose/gres/dat/ini.dat", "{}");
  const std::string list = dir.path("reads.txt");
  const std::string command = "XDG_DATA_HOME='" + dir.path("data") + "' \"" + GAME_PROGRAM +
                              "\" --headless --size 480x270 --frames 3 --pack-dir '" + dir.path("pack") +
                              "' --res-dir '" + dir.path("loose") + "' --list-reads '" + list + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(list);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) names.push_back(line);
  // The layout from the pack, the start-up file from the loose folder; the
  // tables the small tree lacks were never read.
  EXPECT_EQ(names, (std::vector<std::string>{"gres/dat/ini.dat", "gres/ui/form_menu.gui"}));
}

}  // namespace
