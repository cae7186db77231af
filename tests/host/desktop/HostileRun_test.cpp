// The desktop program against what a hostile or careless user hands it:
// host data that is a folder, an unreadable file or too large, a store path
// that is a folder, a recording path that cannot be written, steps and
// densities that are no numbers, packs that do not open, and a store that
// refuses every save. Each is said at once with a message and a non-zero
// exit, and nothing of the user's is moved or lost; a refused save is said
// once while the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ResourcePack.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "tools/ToolRun.h"

#include <BuildSettings.h>

namespace {

namespace fs = std::filesystem;

class HostileRun : public ::testing::Test {
 protected:
  ToolResult run(const std::string& args) {
    return runTool("fishgame", "--headless --frames 3 " + args, "", _dir.path());
  }
  TempDir _dir;
};

TEST_F(HostileRun, OptionsThatCannotBeUsedAreRefusedAtOnce) {
  _dir.write("folder/inside.txt", "kept");
  _dir.write("store/keep.txt", "the folder's own file");
  _dir.write("huge.json", "{\"info\":[\"" + std::string(300 * 1024, '7') + "\"]}");
  const struct {
    const char* what;
    std::string args;
    const char* message;
  } cases[] = {
      {"host data from a folder", "--sdk-data '" + _dir.path("folder") + "'", "not a plain file"},
      {"host data from the process's memory", "--sdk-data /proc/self/mem", "cannot be read"},
      {"host data larger than the game takes", "--sdk-data '" + _dir.path("huge.json") + "'",
       "larger than the 262144 bytes"},
      {"a folder for the store", "--store '" + _dir.path("store") + "'", "not a store file"},
      {"a recording nobody can write", "--record '" + _dir.path("no/such/folder/s.json") + "'",
       "cannot be written"},
      {"a recording over a folder", "--record '" + _dir.path("folder") + "'", "cannot be written"},
      {"a step that is no number", "--fixed-dt nan", "bad --fixed-dt"},
      {"an endless step", "--fixed-dt inf", "bad --fixed-dt"},
      {"a step of ages", "--autoplay 2 --fixed-dt 1e300", "bad --fixed-dt"},
      {"a density that is no number", "--dpi nan", "bad --dpi"},
      {"an endless density", "--dpi inf", "bad --dpi"},
  };
  for (const auto& c : cases) {
    const ToolResult r = run("--store '" + _dir.path("own.xml") + "' " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(r.out.find("first frame drawn"), std::string::npos) << c.what << ": no frame was run";
  }
  EXPECT_EQ(_dir.read("store/keep.txt"), "the folder's own file") << "the folder is never moved";
  EXPECT_FALSE(fs::exists(_dir.path("store.damaged-1")));
  EXPECT_EQ(_dir.read("folder/inside.txt"), "kept");
  EXPECT_FALSE(fs::exists(_dir.path("own.xml"))) << "no run started, so no store was written";
}

TEST_F(HostileRun, APackThatDoesNotOpenEndsTheRunWithAMessage) {
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"gres/dat/hello.txt", std::vector<uint8_t>(1000, 'h')}, {"gres/dat/other.txt", {'o', 'k'}}};
  const std::vector<uint8_t> good = engine::ResourcePack::seal(files, build_settings::kPackKey, build_settings::kPackMask);
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"zero bytes", std::vector<uint8_t>(good.size(), 0)},
      {"one byte flipped", flipped},
      {"another key", engine::ResourcePack::seal(files, "another key 12345", build_settings::kPackMask)},
      {"another mask",
       engine::ResourcePack::seal(files, build_settings::kPackKey, static_cast<uint8_t>(build_settings::kPackMask ^ 0x5a))},
  };
  for (const auto& c : cases) {
    fs::create_directories(_dir.path("pack"));
    std::ofstream(_dir.path("pack/zuka_res"), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    const ToolResult r = run("--store '" + _dir.path("store.xml") + "' --pack-dir '" + _dir.path("pack") + "'");
    EXPECT_NE(r.exitCode, 0) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find("the resource pack zuka_res does not open"), std::string::npos) << c.what << "\n" << r.err;
  }
}

TEST_F(HostileRun, ASaveTheStoreRefusesIsSaidOnceWhileThePlayGoesOn) {
  // A folder where the store writes its temporary file makes every save
  // fail, as a read-only or full disk would (folder rights do not stop root).
  const std::string store = _dir.path("store.xml");
  test_support::storeRecord(store, slurp(std::string(GAME_SOURCE_DIR) + "/scripts/skills_record.json"));
  fs::create_directories(store + ".tmp");
  const std::string taps = _dir.write("taps.txt", "0.5 tap 480 118\n2.0 tap 480 300\n2.5 tap 480 300\n3.0 tap 600 300\n4.0 tap 300 300\n");
  const ToolResult r = runTool("fishgame",
                               "--headless --seed 5 --fixed-dt 0.0166667 --frames 400 --store '" + store +
                                   "' --input-script '" + taps + "'",
                               "", _dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string said = "fishgame: progress is not being saved to " + store;
  const size_t first = r.err.find(said);
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Is a directory", first), std::string::npos) << "and why\n" << r.err;
  EXPECT_EQ(r.err.find(said, first + 1), std::string::npos) << "said once\n" << r.err;
}

// A record whose every number sits at the top of the int range plays: the
// numbers come into the game's range where the record is read, so no sum the
// game makes on them overflows (the sanitizer build stops at any that does).
TEST_F(HostileRun, ARecordAtTheTopOfEveryRangePlays) {
  std::string record = "{";
  for (const char* key : {"lv", "exp", "coin", "power", "pause_item", "fast_item", "aim_item", "vortex_item",
                          "laser_item", "pause_lv", "fast_lv", "aim_lv", "fz_lv", "total_coin", "total_item",
                          "fz_item", "super_lv", "daily_gift"})
    record += std::string("\"") + key + "\": 2147483647, ";
  record += "\"newbie\": false, \"frist\": false, \"pers\": [{\"id\": 2147483647, \"lock\": false}], "
            "\"weopons\": [{\"id\": 1, \"lock\": false}, {\"id\": 2147483647, \"lock\": false}], "
            "\"tasks\": [{\"id\": 2147483647, \"state\": 2147483647}], \"fishs\": [{\"id\": 1, \"state\": 2147483647}], "
            "\"items\": [{\"id\": \"fz\", \"lock\": false}, {\"id\": \"pause\", \"lock\": false}]}";
  const std::string store = _dir.path("store.xml");
  test_support::storeRecord(store, record);
  // Into the sea, shots, the side cannons' and the time stop's buttons.
  const std::string taps = _dir.write(
      "top.txt", "0.5 tap 480 118\n2.0 tap 480 300\n2.5 tap 918 164\n3.0 tap 918 420\n3.5 tap 600 300\n4.5 tap 300 300\n");
  const ToolResult r = runTool("fishgame",
                               "--headless --seed 5 --fixed-dt 0.0166667 --frames 300 --store '" + store +
                                   "' --input-script '" + taps + "'",
                               "", _dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
}

}  // namespace
