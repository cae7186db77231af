// The desktop program's previewer, run as content makers run it: the dump
// lists what the layout loader registered in its order with each node's
// placement, and a headless screenshot shows the layout drawn over the sea.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"
#include "tools/ToolRun.h"

namespace {

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string previewArgs(const std::string& file, const std::string& rest) {
  return "--headless --res-dir '" + std::string(GAME_RES_DIR) + "' --preview '" + file + "' " + rest;
}

TEST(Preview, DumpListsRegisteredNamesInLoaderOrderWithPlacement) {
  TempDir dir;
  const std::string group = dir.path("group.gui");
  writeFile(group, R"([{"type": "Sprite", "name": "icon", "image": "error.png", "pos": [5, 6]}])");
  writeFile(dir.path("screen.gui"), R"({"type": "Node", "name": "root", "pos": [10, 20], "children": [
      {"type": "Sprite", "name": "first", "image": "error.png", "pos": [1, 2], "zorder": 3, "tag": 7,
       "visible": false, "scaleX": 5000, "scaleY": 20000, "rotation": 30},
      {"type": "Node", "name": "slot", "gui": ")" + group + R"("},
      {"type": "Gadget", "name": "nothing"},
      {"type": "Node", "name": "first"}]})");
  const ToolResult r = runTool("fishgame", previewArgs(dir.path("screen.gui"), "--dump"), "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  rapidjson::Document doc;
  doc.Parse(r.out.c_str());
  ASSERT_TRUE(doc.IsArray()) << r.out;

  // Children before their parent, an embedded file before its element and
  // under its prefix; the second "first" is not registered again.
  const char* order[] = {"first", "slot-icon", "slot", "nothing", "root"};
  ASSERT_EQ(doc.Size(), std::size(order)) << r.out;
  for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) EXPECT_STREQ(doc[i]["name"].GetString(), order[i]);

  const rapidjson::Value& first = doc[0];
  EXPECT_STREQ(first["type"].GetString(), "Sprite");
  EXPECT_DOUBLE_EQ(first["pos"][0].GetDouble(), 1.0);
  EXPECT_DOUBLE_EQ(first["pos"][1].GetDouble(), 2.0);
  EXPECT_EQ(first["z"].GetInt(), 3);
  EXPECT_EQ(first["tag"].GetInt(), 7);
  EXPECT_FALSE(first["visible"].GetBool());
  EXPECT_DOUBLE_EQ(first["scaleX"].GetDouble(), 0.5);
  EXPECT_DOUBLE_EQ(first["scaleY"].GetDouble(), 2.0);
  EXPECT_DOUBLE_EQ(first["rotation"].GetDouble(), 30.0);
  EXPECT_STREQ(first["parent"].GetString(), "root");
  EXPECT_STREQ(doc[1]["parent"].GetString(), "slot");
  // An element of an unknown kind is registered without a node.
  EXPECT_TRUE(doc[3]["type"].IsNull());
  EXPECT_FALSE(doc[3].HasMember("pos"));
  EXPECT_TRUE(doc[4]["parent"].IsNull());
}

TEST(Preview, ScreenshotShowsTheLayoutOverTheSea) {
  TempDir dir;
  writeFile(dir.path("panel.gui"),
            R"({"type": "LayerColor", "name": "panel", "color": [255, 0, 255], "opacity": 255,
                "size": [200, 100], "anchor": [5000, 5000], "pos": [480, 270]})");
  const std::string shot = dir.path("shot.png");
  const ToolResult r = runTool("fishgame", previewArgs(dir.path("panel.gui"), "--frames 3 --screenshot '" + shot + "'"),
                               "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  auto pixel = [&](int x, int yFromTop) {
    const auto* p = static_cast<const Uint8*>(image->pixels) + yFromTop * image->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The layout is centred on the screen; the corner shows the sea, not the panel.
  const int w = image->w, h = image->h;
  const auto centre = pixel(w / 2, h / 2);
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[1], 20);
  EXPECT_GT(centre[2], 240);
  const auto corner = pixel(w / 10, h / 10);
  EXPECT_FALSE(corner[0] > 240 && corner[1] < 20 && corner[2] > 240) << "the panel covers the corner";
  EXPECT_GT(corner[2], corner[0]) << "the corner is not sea water";
  SDL_FreeSurface(image);
}

}  // namespace
