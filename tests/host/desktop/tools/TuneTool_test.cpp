// Applying saved content sources while the game runs: a table goes through
// the checked reload, a layout is read from its new text from then on, and
// a file that does not parse or breaks a rule changes nothing; every case
// says so in the toast.
#include "host/desktop/tools/TuneTool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "gex/ConfigMgr.h"
#include "host/desktop/platform/DesktopSdkHost.h"
#include "host/desktop/platform/DesktopWindow.h"

namespace {

namespace fs = std::filesystem;

class TuneToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("tune_tool_" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir / "dat");
    fs::create_directories(_dir / "ui");
    write("dat/weapon.dat", "[{\"lv\": 1, \"coin\": 1, \"speed\": 12}]");
    write("dat/ini.dat", "{}");
    write("ui/box_set.gui", "{\"type\": \"Node\", \"name\": \"dialog\"}");
    engine::FileUtils::getInstance()->setSearchPaths({});
    gex::ConfigMgr::purgeConfigMgr();
    Config::_mapWeaponInfo.clear();
  }
  void TearDown() override {
    gex::ConfigMgr::purgeConfigMgr();
    fs::remove_all(_dir);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(_dir / name, std::ios::binary | std::ios::trunc) << text;
  }
  host::ContentWatch::Change change(const std::string& folder, const std::string& name) {
    return {(_dir / folder / name).string(), "gres/" + folder + "/" + name, name};
  }

  engine::AutoreleasePool _pool;
  fs::path _dir;
};

TEST_F(TuneToolTest, SavedSourcesAreAppliedOrRefusedWithTheirLine) {
  host::TuneTool tool(_dir.string(), true);
  EXPECT_EQ(tool.watchedFiles(), 3u);
  const struct {
    const char* folder;
    const char* name;
    const char* text;
    const char* toast;
    int coin;  ///< cannon 1's cost after it
  } steps[] = {
      {"dat", "weapon.dat", "[{\"lv\": 1, \"coin\": 4, \"speed\": 12}]", "weapon.dat reloaded", 4},
      {"dat", "weapon.dat", "[\n{\"lv\": 1, \"coin\": 9,\n \"speed\": 0}]", "weapon.dat line 3: speed is 0, less than 1", 4},
      {"dat", "weapon.dat", "[\n{\"lv\": 1 \"coin\": 9}]", "weapon.dat line 2: missing a comma", 4},
      {"dat", "ini.dat", "{\"plists\": []}", "ini.dat is read at the next start", 4},
      {"ui", "box_set.gui", "{\"type\": \"Node\",\n \"name\": }", "box_set.gui line 2: invalid value", 4},
      {"ui", "box_set.gui", "{\"type\": \"Sprite\", \"name\": \"dialog\"}", "box_set.gui reloaded", 4},
  };
  for (const auto& s : steps) {
    write(std::string(s.folder) + "/" + s.name, s.text);
    const std::string toast = tool.apply(change(s.folder, s.name));
    EXPECT_EQ(toast.rfind(s.toast, 0), 0u) << toast;
    EXPECT_EQ(Config::getWeaponInfo(1).coin, s.coin) << s.text;
  }
  // The layout is read from its saved text from now on, not from the game's files.
  const rapidjson::Value& layout = gex::ConfigMgr::sharedConfigMgr()->open("gres/ui/box_set.gui");
  ASSERT_TRUE(layout.IsObject());
  EXPECT_STREQ(layout["type"].GetString(), "Sprite");
}

TEST_F(TuneToolTest, F2ShowsAndHidesTheOverlay) {
  host::TuneTool tool(_dir.string(), true);
  host::DesktopWindow window;
  host::DesktopSdkHost bridge;
  host::ToolFrame frame{1, 0.0, window, bridge};
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F2;
  EXPECT_TRUE(tool.overlayShown());
  EXPECT_TRUE(tool.takeInput(key, frame));
  EXPECT_FALSE(tool.overlayShown());
  key.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(tool.takeInput(key, frame)) << "other keys go on to the game";
  key.key.keysym.sym = SDLK_F2;
  EXPECT_TRUE(tool.takeInput(key, frame));
  EXPECT_TRUE(tool.overlayShown());
}

}  // namespace
