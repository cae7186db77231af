// Repeatable play through the desktop program: two headless runs with the
// same --seed, fixed step and input script (into the sea, past the welcome
// gift, taps over the water) end with the same stored player record, byte
// for byte, in the store file --store names; the user's own store is left
// alone, and the record is one of real play (coins spent and won).
#include "host/desktop/tools/SeededRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/Config.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

/// The stored record ("res") of a store file.
std::string storedRecord(const std::string& store) {
  engine::UserDefault::setStorePath(store);
  const std::string record = engine::UserDefault::getInstance()->getStringForKey("res");
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
  return record;
}

class SeededRunTest : public ::testing::Test {
 protected:
  /// A scripted headless run of the game; true when it exited with 0.
  bool play(const std::string& store, uint32_t seed, const std::string& script) {
    const std::string command = "XDG_DATA_HOME='" + _dir.path("home") + "' \"" + GAME_PROGRAM +
                                "\" --headless --frames 1200 --fixed-dt 0.0166667 --seed " + std::to_string(seed) +
                                " --store '" + store + "' --input-script '" + script + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  std::string taps() const { return std::string(GAME_FIXTURE_DIR) + "/play_taps.txt"; }
  TempDir _dir;
};

TEST_F(SeededRunTest, TheSameSeedAndScriptEndWithTheSameRecord) {
  ASSERT_TRUE(play(_dir.path("a.xml"), 7, taps()));
  ASSERT_TRUE(play(_dir.path("b.xml"), 7, taps()));
  const std::string a = storedRecord(_dir.path("a.xml"));
  ASSERT_FALSE(a.empty()) << "the play scene wrote the record";
  EXPECT_EQ(a, storedRecord(_dir.path("b.xml")));
  EXPECT_FALSE(std::filesystem::exists(_dir.path("home/fishgame"))) << "the user's own store was not touched";

  // The record is that of a played game: shots were paid and fish caught.
  engine::UserDefault::setStorePath(_dir.path("a.xml"));
  Config::readUserData();
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
  EXPECT_NE(Config::_userInfo.getCoin(), 1000);
  EXPECT_GT(Config::_userInfo.getTotalCoin(), 0);
}

TEST_F(SeededRunTest, AnotherScriptPlaysAnotherGame) {
  const std::string fewer = _dir.write("fewer.txt", "0.5 tap 480 118\n1.5 tap 785 433\n3.0 tap 480 300\n");
  ASSERT_TRUE(play(_dir.path("taps.xml"), 7, taps()));
  ASSERT_TRUE(play(_dir.path("fewer.xml"), 7, fewer));
  EXPECT_NE(storedRecord(_dir.path("taps.xml")), storedRecord(_dir.path("fewer.xml")));
}

TEST(SeededRun, SeedsTheRandomSourceAndRunsTheClockOnTheFramesSteps) {
  {
    host::SeededRun run(99);
    EXPECT_EQ(engine::Random::shared().getSeed(), 99u);
    EXPECT_EQ(engine::Clock::current().epochSeconds(), host::SeededRun::kEpochSeconds + 99);
    for (int i = 0; i < 60; ++i) run.advance(1.0 / 60.0);
    EXPECT_EQ(engine::Clock::current().nowMillis(), static_cast<uint64_t>(host::SeededRun::kEpochSeconds + 99) * 1000u + 1000u)
        << "sixty steps of 1/60 s are one second exactly";
  }
  // The seed moves the clock the spawning pass reseeds from, within the date.
  const struct {
    uint32_t seed;
    int64_t after;
  } starts[] = {{0, 0}, {12, 12}, {43199, 43199}, {43200, 0}, {4294967295u, 4294967295u % 43200}};
  for (const auto& s : starts) {
    host::SeededRun run(s.seed);
    EXPECT_EQ(engine::Clock::current().epochSeconds(), host::SeededRun::kEpochSeconds + s.after) << s.seed;
  }
  EXPECT_NE(&engine::Clock::current(), nullptr);
  EXPECT_GT(engine::Clock::current().epochSeconds(), 0) << "the system clock is back";
}

}  // namespace
