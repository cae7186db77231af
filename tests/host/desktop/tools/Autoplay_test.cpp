// The autoplayer through the desktop program: a seeded headless run from the
// prepared record of scripts/skills_record.json (every skill unlocked) taps
// the sea, presses the screen's and the dialogs' buttons and answers the
// host's payment dialog, with the coin ledger checked every frame, and a
// second run with the same seed plays exactly the same game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/StoredRecord.h"
#include "support/TempDir.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs the program's autoplay for `seconds` from the skills record; returns
/// its exit status and fills `output` with what it printed.
int autoplay(const TempDir& dir, const std::string& name, int seconds, uint32_t seed, std::string& output) {
  const std::string store = dir.path(name + ".xml");
  test_support::storeRecord(store, readFile(std::string(GAME_SOURCE_DIR) + "/scripts/skills_record.json"));
  const std::string log = dir.path(name + ".log");
  const std::string command = "XDG_DATA_HOME='" + dir.path("home") + "' \"" + GAME_PROGRAM +
                              "\" --headless --seed " + std::to_string(seed) + " --store '" + store +
                              "' --autoplay " + std::to_string(seconds) + " >'" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  output = readFile(log);
  return status;
}

/// The number after `key` in `line`, or -1.
long long numberAfter(const std::string& text, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(key + " (-?[0-9]+)"))) return -1;
  return std::stoll(m[1]);
}

std::string linesStarting(const std::string& text, const std::string& prefix) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0) out += line + "\n";
    at = end + 1;
  }
  return out;
}

TEST(AutoplayRun, PlaysTheSeaAndTheDialogsWithTheBooksBalancedAndRepeatsFromItsSeed) {
  TempDir dir;
  std::string first, second;
  const uint32_t seed = 21;  // a run whose taps catch at the shipped chances, and that buys in the shop
  ASSERT_EQ(autoplay(dir, "first", 15, seed, first), 0) << "seed " << seed << "\n" << first;
  const std::string summary = linesStarting(first, "autoplay") + linesStarting(first, "ledger");
  ASSERT_FALSE(summary.empty()) << first;
  EXPECT_EQ(numberAfter(summary, "checks"), 15 * 60 + 1) << "every frame and the end: " << summary;
  EXPECT_GT(numberAfter(summary, "taps"), 0) << summary;
  EXPECT_GT(numberAfter(summary, "buttons"), 0) << summary;
  EXPECT_NE(summary.find("entry_btn"), std::string::npos) << "into the sea from the title: " << summary;
  EXPECT_GT(numberAfter(summary, "catch"), 0) << "fish were caught and paid: " << summary;
  EXPECT_EQ(numberAfter(summary, "owed"), 0) << summary;

  ASSERT_EQ(autoplay(dir, "second", 15, seed, second), 0) << second;
  EXPECT_EQ(linesStarting(second, "autoplay") + linesStarting(second, "ledger"), summary)
      << "the same seed plays the same game";
}

}  // namespace
