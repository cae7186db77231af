// The skills tour through the desktop program: a headless seeded run from
// the prepared record of scripts/skills_record.json (every skill unlocked,
// three items each, a full power bar) presses the skill buttons of
// scripts/skills_tour.txt. The record it leaves behind shows each pressed
// skill took one item (the side cannons too; items fish dropped come on
// top) and that the vortex paid out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "data/Config.h"
#include "engine/platform/UserDefault.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Reads the store's record into Config::_userInfo.
void readStore(const std::string& store) {
  engine::UserDefault::setStorePath(store);
  Config::readUserData();
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
}

TEST(SkillsTourRun, EachPressedSkillTakesOneItemAndTheVortexPays) {
  TempDir dir;
  const std::string store = dir.path("store.xml");
  const std::string record = readFile(std::string(GAME_SOURCE_DIR) + "/scripts/skills_record.json");
  ASSERT_FALSE(record.empty());
  test_support::storeRecord(store, record);
  readStore(store);
  ASSERT_EQ(Config::_userInfo.getVortexItem(), 3) << "the prepared record reads back";
  ASSERT_EQ(Config::_userInfo.getCoin(), 50000);

  const std::string command = "XDG_DATA_HOME='" + dir.path("home") + "' \"" + GAME_PROGRAM +
                              "\" --headless --seed 3 --fixed-dt 0.0166667 --frames 1260 --store '" + store +
                              "' --input-script '" + GAME_SOURCE_DIR + "/scripts/skills_tour.txt' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  readStore(store);
  const UserInfo& user = Config::_userInfo;
  // Fish the vortex and the volleys took may drop items on the way; each
  // drop adds one to its skill's count and to the record's tally of drops.
  const int drops = user.getTotalItem();
  const int pressed[] = {user.getPauseItem(), user.getVortexItem(), user.getLaserItem(), user.getFzItem()};
  const int untouched[] = {user.getFastItem(), user.getAimItem()};
  int sum = 0;
  for (int n : pressed) {
    EXPECT_GE(n, 2) << "a press took one item";
    EXPECT_LE(n, 2 + drops);
    sum += n;
  }
  for (int n : untouched) {
    EXPECT_GE(n, 3) << "not pressed";
    EXPECT_LE(n, 3 + drops);
    sum += n;
  }
  EXPECT_EQ(sum, 6 * 3 - 4 + drops) << "four presses took an item each, the drops came on top";
  EXPECT_GT(user.getCoin(), 50000) << "the sea the vortex took was paid out, the super volleys were free";
  EXPECT_GT(user.getTotalCoin(), 0);
}

}  // namespace
