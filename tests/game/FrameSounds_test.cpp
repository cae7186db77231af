// The frame's sounds: one coin sound a frame whatever number of flights
// asked (a flight of more than ten sprites sounds as many coins, and many
// wins over one whatever the order), the last shot's sound, each played once.
#include "game/FrameSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> playAll(FrameSounds& sounds) {
  std::vector<std::string> played;
  sounds.playAsked([&played](const std::string& path) { played.push_back(path); });
  return played;
}

TEST(FrameSounds, OneCoinSoundAFrameManyWinningOverOne) {
  const struct {
    std::vector<int> flights;  ///< sprites of each flight in the frame
    std::vector<std::string> played;
  } cases[] = {
      {{}, {}},
      {{1}, {FrameSounds::kOneCoinFile}},
      {{3, 2, 10}, {FrameSounds::kOneCoinFile}},
      {{11}, {FrameSounds::kManyCoinsFile}},
      {{30, 1}, {FrameSounds::kManyCoinsFile}},
      {{1, 30, 2}, {FrameSounds::kManyCoinsFile}},
  };
  for (const auto& c : cases) {
    FrameSounds sounds;
    for (int sprites : c.flights) sounds.askCoins(sprites);
    EXPECT_EQ(playAll(sounds), c.played) << c.flights.size() << " flights";
    EXPECT_TRUE(playAll(sounds).empty()) << "played once";
  }
}

TEST(FrameSounds, TheFramesLastShotSoundsAfterItsCoins) {
  FrameSounds sounds;
  sounds.askShot("audio/a.mp3");
  sounds.askShot("audio/b.mp3");
  sounds.askCoins(2);
  EXPECT_EQ(playAll(sounds), (std::vector<std::string>{FrameSounds::kOneCoinFile, "audio/b.mp3"}));
  EXPECT_EQ(sounds.shotSound(), "");
  EXPECT_EQ(sounds.coinSound(), FrameSounds::COIN_SOUND_NONE);
  EXPECT_TRUE(playAll(sounds).empty());
}

}  // namespace
