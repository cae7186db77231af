// The sea's announcements never stack: over minutes of play on the real
// content, with extra levels and rich nets thrown in at seeded moments so
// that they meet, no frame shows a coin burst and a level-up (or two of
// either) at once, and every level gained is still the player's at once.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/PlayDriver.h"
#include "data/Config.h"
#include "engine/scene/Node.h"
#include "game/FormMap.h"
#include "ui/CoinEffectNode.h"
#include "ui/LevelUpNode.h"

namespace {

/// Announcements on the play screen now.
int announcementsShown(const FormMap& form) {
  int n = 0;
  for (const engine::Node* child : form.getChildren())
    n += dynamic_cast<const CoinEffectNode*>(child) != nullptr || dynamic_cast<const LevelUpNode*>(child) != nullptr;
  return n;
}

TEST(Celebrations, TwoNeverShowAtOnceOverMinutesOfPlay) {
  constexpr uint32_t kSeed = 11;
  app::PlayDriver::Options o;
  o.resDir = GAME_RES_DIR;
  o.seed = kSeed;
  o.level = 15;  // past the levels that open skills: no guide step waits for a press
  app::PlayDriver driver(o);
  app::NearestFishPlayer player;
  player.setAvoidButtons(true);
  driver.setPlayer(&player);
  ASSERT_TRUE(driver.start());
  FormMap& form = *driver.form();
  std::mt19937 draw(kSeed);
  int crowded = 0, bursts = 0, levelUps = 0, levelsForced = 0;
  bool burstBefore = false, levelBefore = false;
  const long long kFrames = 3 * 60 * 60;  // three minutes
  for (long long f = 0; f < kFrames; ++f) {
    // About every four seconds a rich net, every seven a level, at seeded moments.
    if (draw() % 240 == 0) form.showCoinSp(static_cast<int>(draw() % 3), 2000 + static_cast<int>(draw() % 30000), 0.5f);
    if (draw() % 420 == 0 && Config::getUserLvInfo(Config::_userInfo.getLv() + 1).lv > 0) {
      const int before = Config::_userInfo.getLv();
      form.setExp(Config::getUserLvInfo(before).exp + 1);
      ASSERT_EQ(Config::_userInfo.getLv(), before + 1) << "the level is the player's at once (seed " << kSeed << ")";
      ++levelsForced;
    }
    driver.step();
    const int shown = announcementsShown(form);
    crowded += shown > 1;
    bool burstNow = false, levelNow = false;
    for (const engine::Node* child : form.getChildren()) {
      burstNow = burstNow || dynamic_cast<const CoinEffectNode*>(child);
      levelNow = levelNow || dynamic_cast<const LevelUpNode*>(child);
    }
    bursts += burstNow && !burstBefore;
    levelUps += levelNow && !levelBefore;
    burstBefore = burstNow, levelBefore = levelNow;
  }
  EXPECT_EQ(crowded, 0) << "frames with two announcements at once (seed " << kSeed << ")";
  EXPECT_GT(levelsForced, 3);
  EXPECT_GT(bursts, 5) << "the bursts showed";
  EXPECT_GT(levelUps, 3) << "the level-ups showed";
}

}  // namespace
