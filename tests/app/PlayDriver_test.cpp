// The driven play scene on the game's real content: the automatic player
// fires at fish and wins coins, two drivers of one seed play alike, the
// record goes to a file only when one is named, a dialog a tap opened is
// closed, and missing content is reported.
#include "app/PlayDriver.h"
#include "DrivenSeaTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/Weapon.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "support/TempDir.h"
#include "ui/SceneFlow.h"

namespace {

// Plays the real game through a driver for a set number of frames, then checks the form, the coin
// record, the clock and the store file it leaves behind. Lengths are given in frames, sixty to a
// second of game time, so 600 frames make ten seconds and 3600 a minute. The tests share static
// state such as the player record, the current clock and the store path, so each of them reads its
// starting values only after start() has succeeded.
constexpr int kTenSeconds = 600;

class PlayDriverTest : public DrivenSeaTest {
 protected:
  /// The coins and every busy fish and bullet, as text.
  static std::string seaState(const FormMap& form) {
    // Positions are rounded to whole points, so 99.6 and 100.2 both print as 100. Fish and bullets
    // are printed in the order the form holds them, so two equal texts also mean an equal order.
    std::ostringstream out;
    out << "coins " << Config::_userInfo.getCoin() << "\n";
    for (const auto& fish : form.getFishes()) {
      // Idle fish are left out, so how many of them the form holds does not affect the comparison.
      if (fish->getState() == FISH_STATE_IDLE) continue;
      out << "fish " << fish->getInfo().lv << " " << std::lround(fish->getPositionX()) << " "
          << std::lround(fish->getPositionY()) << "\n";
    }
    for (const auto& bullet : form.getBullets())
      if (bullet->getState() != 0) out << "bullet " << std::lround(bullet->getPositionX()) << "\n";
    return out.str();
  }
};

TEST_F(PlayDriverTest, TheAutomaticPlayerFiresAtFishAndTheClockFollowsTheFrames) {
  app::PlayDriver driver(realContent(7));
  app::NearestFishPlayer player;
  driver.setPlayer(&player);
  ASSERT_TRUE(driver.start()) << "content missing under " << GAME_RES_DIR;
  const uint64_t startMs = engine::Clock::current().nowMillis();
  const int coinsBefore = Config::_userInfo.getCoin();
  driver.run(kTenSeconds);
  FormMap* form = driver.form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(driver.frames(), kTenSeconds);
  EXPECT_NEAR(driver.gameSeconds(), 10.0, 1e-6);
  // The total has to be exact although a frame is 16.67 ms: a clock moved by 16 whole milliseconds
  // a frame would show 9600 here, and by 17, 10200.
  EXPECT_EQ(engine::Clock::current().nowMillis() - startMs, 10000u);
  // A held finger on a fish: the cannon fired (bullets were made) and coins moved.
  EXPECT_NE(player.target(), nullptr);
  EXPECT_GT(form->getBullets().size(), 0u);
  // Only a difference is asked for, since shots cost coins and catches pay them, so the balance
  // may end on either side.
  EXPECT_NE(Config::_userInfo.getCoin(), coinsBefore);
}

TEST_F(PlayDriverTest, TwoDriversOfOneSeedPlayAlike) {
  std::string first;
  // Each pass destroys its driver before the next one is built, which is why the state is kept as
  // text. The coins are part of that text, so a balance carried over from the first pass would
  // fail the second.
  for (int run = 0; run < 2; ++run) {
    app::PlayDriver driver(realContent(11));
    app::NearestFishPlayer player;
    driver.setPlayer(&player);
    ASSERT_TRUE(driver.start());
    driver.run(kTenSeconds);
    const std::string state = seaState(*driver.form());
    if (run == 0) first = state;
    else EXPECT_EQ(state, first) << "seed 11";
  }
}

TEST_F(PlayDriverTest, TheRecordReachesAFileOnlyWhenOneIsNamed) {
  {
    app::PlayDriver driver(realContent(3));
    app::NearestFishPlayer player;
    driver.setPlayer(&player);
    ASSERT_TRUE(driver.start());
    driver.run(kTenSeconds);
  }
  // Checked after the block has destroyed the driver, so that a write made during its teardown
  // would be noticed too.
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(engine::UserDefault::getStorePath()));

  app::PlayDriver::Options o = realContent(3);
  o.storePath = _dir.path("store.xml");
  {
    app::PlayDriver driver(o);
    app::NearestFishPlayer player;
    driver.setPlayer(&player);
    ASSERT_TRUE(driver.start());
    driver.run(kTenSeconds);
  }
  // Reads the record back through the store itself, which shows that the named file can be loaded
  // and not merely that it exists.
  engine::UserDefault::setStorePath(o.storePath);
  EXPECT_FALSE(engine::UserDefault::getInstance()->getStringForKey("res").empty());
  engine::UserDefault::setStorePath("");
}

TEST_F(PlayDriverTest, ADialogATapOpenedIsClosedAndPlayGoesOn) {
  app::PlayDriver driver(realContent(5));
  app::NearestFishPlayer player;
  driver.setPlayer(&player);
  ASSERT_TRUE(driver.start());
  driver.run(60);
  FormMap* form = driver.form();
  form->onShopClick(nullptr);
  ASSERT_NE(form->getChildByTag(FormMap::kDialogTag), nullptr);
  // The player gets two frames to notice the dialog and close it.
  driver.run(2);
  EXPECT_EQ(form->getChildByTag(FormMap::kDialogTag), nullptr);
  EXPECT_EQ(player.dialogsClosed(), 1);
  // The sea runs again: its clock moves the fish.
  const std::string before = seaState(*form);
  driver.run(30);
  EXPECT_NE(seaState(*form), before);
}

TEST_F(PlayDriverTest, AnOverlayFolderReplacesTablesAndTheClockStartsWhereAsked) {
  // Cannon 1 costs 7 in an edited copy of the weapon table.
  std::string table = engine::FileUtils::getInstance()->getStringFromFile(std::string(GAME_RES_DIR) + "/gres/dat/weapon.dat");
  const std::string shipped = "{\"lv\": 1, \"coin\": 1,";
  const size_t at = table.find(shipped);
  // Stops here if the shipped row is worded differently; otherwise the overlay would be written
  // without the edit.
  ASSERT_NE(at, std::string::npos) << "cannon 1 of the shipped table costs 1";
  table.replace(at, shipped.size(), "{\"lv\": 1, \"coin\": 7,");
  // The overlay repeats the path the table has under the resource folder, gres/dat/weapon.dat.
  _dir.write("overlay/gres/dat/weapon.dat", table);
  app::PlayDriver::Options o = realContent(3);
  o.overlayDir = _dir.path("overlay");
  o.startMillis = 1800000000000ull;
  app::PlayDriver driver(o);
  ASSERT_TRUE(driver.start());
  EXPECT_EQ(Config::getWeaponInfo(1).coin, 7);
  EXPECT_EQ(engine::Clock::current().nowMillis(), o.startMillis);
  driver.run(60);
  EXPECT_EQ(engine::Clock::current().nowMillis(), o.startMillis + 1000u);
}

TEST_F(PlayDriverTest, APlayerWhoAvoidsButtonsKeepsTheBetAndOpensNoDialog) {
  app::PlayDriver::Options o = realContent(9);
  o.level = 25;
  app::PlayDriver driver(o);
  app::NearestFishPlayer player;
  player.setAvoidButtons(true);
  driver.setPlayer(&player);
  ASSERT_TRUE(driver.start());
  FormMap* form = driver.form();
  // Taken before any play, because a tap that landed on a button could change the cannon or the
  // bet.
  const int cannon = form->getWeapon()->getInfo().lv, per = form->getShotPer();
  for (int minute = 0; minute < 10; ++minute) {
    driver.run(3600);
    ASSERT_EQ(form->getWeapon()->getInfo().lv, cannon) << "minute " << minute << ", seed 9";
    ASSERT_EQ(form->getShotPer(), per) << "minute " << minute << ", seed 9";
  }
  EXPECT_EQ(player.dialogsClosed(), 0);
  // Rules out an empty pass: a player that never fired would also keep its bet and open no dialog.
  EXPECT_GT(form->getPaidCoin(), 0);
}

TEST_F(PlayDriverTest, MissingContentIsReported) {
  app::PlayDriver::Options o;
  // A path inside the scratch folder that is never created, so start() finds no content there.
  o.resDir = _dir.path("nothing-here");
  app::PlayDriver driver(o);
  EXPECT_FALSE(driver.start());
  EXPECT_EQ(driver.form(), nullptr);
  driver.step();  // stepping a driver that never started is harmless
}

}  // namespace
