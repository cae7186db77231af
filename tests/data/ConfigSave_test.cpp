// The stored player record: save then read, the default record of a first
// run, damaged stored values, and lenient reading of odd records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DataFixture.h"
#include "data/Config.h"
#include "data/SaveCodec.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

std::string stored(const char* key) {
  return engine::UserDefault::getInstance()->getStringForKey(key, "");
}
void store(const char* key, const std::string& value) {
  engine::UserDefault::getInstance()->setStringForKey(key, value);
}

class ConfigSaveTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
    Config::loadTables();  // levels 1..4 from the fixtures
    Config::_userDirty = false;
  }

  TempDir _dir;  ///< the store's folder, removed with the test
};

/// A record with a distinct value in every field.
UserInfo fullRecord() {
  UserInfo u;
  u.setLv(3);
  u.setExp(123);
  u.setCoin(45678);
  u.setPower(9);
  u.setPauseItem(11);
  u.setFastItem(12);
  u.setAimItem(13);
  u.setVortexItem(14);
  u.setLaserItem(15);
  u.setPauseLv(2);
  u.setFastLv(3);
  u.setAimLv(4);
  u.setFzLv(5);
  u.setTotalCoin(-7);
  u.setTotalItem(99);
  u.setFzItem(16);
  u.setSuperLv(6);
  u.setNewbie(true);
  u.setFrist(false);
  u.setDailyGift(20261222);
  u.setPers({{"", 1, false, 0}, {"", 50, true, 0}});
  u.setWeapons({{"", 1, false, 0}, {"", 2, true, 0}, {"", 3, true, 0}});
  u.setTasks({{"", 4, false, 1}, {"", 5, false, 0}});
  u.setTotalFishs({{"", 8, false, 1}});
  u.setLockItems({{"vortex", 0, false, 0}, {"laser", 0, true, 0}});
  return u;
}

void expectSameLists(const std::vector<stLockInfo>& a, const std::vector<stLockInfo>& b,
                     const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name) << what << " " << i;
    EXPECT_EQ(a[i].id, b[i].id) << what << " " << i;
    EXPECT_EQ(a[i].lock, b[i].lock) << what << " " << i;
    EXPECT_EQ(a[i].state, b[i].state) << what << " " << i;
  }
}

TEST_F(ConfigSaveTest, SaveThenReadRestoresEveryField) {
  const UserInfo want = fullRecord();
  Config::_userInfo = want;
  Config::saveUserData(true);
  EXPECT_FALSE(Config::_userDirty);
  ASSERT_FALSE(stored("res").empty());

  Config::_userInfo = UserInfo();
  Config::readUserData();
  const UserInfo& got = Config::_userInfo;
  using Getter = int (UserInfo::*)() const;
  const struct {
    const char* name;
    Getter get;
  } numbers[] = {
      {"lv", &UserInfo::getLv},           {"exp", &UserInfo::getExp},
      {"coin", &UserInfo::getCoin},       {"power", &UserInfo::getPower},
      {"pause_item", &UserInfo::getPauseItem}, {"fast_item", &UserInfo::getFastItem},
      {"aim_item", &UserInfo::getAimItem},     {"vortex_item", &UserInfo::getVortexItem},
      {"laser_item", &UserInfo::getLaserItem}, {"pause_lv", &UserInfo::getPauseLv},
      {"fast_lv", &UserInfo::getFastLv},  {"aim_lv", &UserInfo::getAimLv},
      {"fz_lv", &UserInfo::getFzLv},      {"total_coin", &UserInfo::getTotalCoin},
      {"total_item", &UserInfo::getTotalItem}, {"fz_item", &UserInfo::getFzItem},
      {"super_lv", &UserInfo::getSuperLv}, {"daily_gift", &UserInfo::getDailyGift},
      {"level bonus", &UserInfo::getLvChance},
  };
  for (const auto& n : numbers) EXPECT_EQ((got.*n.get)(), (want.*n.get)()) << n.name;
  EXPECT_EQ(got.getNewbie(), want.getNewbie());
  EXPECT_EQ(got.getFrist(), want.getFrist());
  expectSameLists(got.getPers(), want.getPers(), "pers");
  expectSameLists(got.getWeapons(), want.getWeapons(), "weapons");
  expectSameLists(got.getTasks(), want.getTasks(), "tasks");
  expectSameLists(got.getTotalFishs(), want.getTotalFishs(), "fishs");
  expectSameLists(got.getLockItems(), want.getLockItems(), "items");
}

TEST_F(ConfigSaveTest, StoredRecordIsCompactJsonInKeyOrder) {
  UserInfo u;
  u.setLv(2);
  u.setCoin(7);
  u.setNewbie(true);
  u.setPers({{"", 10, true, 0}});
  u.setTasks({{"", 3, false, 1}});
  u.setLockItems({{"aim", 0, false, 0}});
  Config::_userInfo = u;
  Config::saveUserData(true);
  const std::optional<std::string> json = decodeSaveText(stored("res"));
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json,
            "{\"lv\":2,\"exp\":0,\"coin\":7,\"power\":0,\"pause_item\":0,\"fast_item\":0,"
            "\"aim_item\":0,\"vortex_item\":0,\"laser_item\":0,\"pause_lv\":0,\"fast_lv\":0,"
            "\"aim_lv\":0,\"fz_lv\":0,\"total_coin\":0,\"total_item\":0,\"fz_item\":0,"
            "\"super_lv\":0,\"newbie\":true,\"frist\":false,\"daily_gift\":0,"
            "\"pers\":[{\"id\":10,\"lock\":true}],\"weopons\":[],"
            "\"tasks\":[{\"id\":3,\"state\":1}],\"fishs\":[],"
            "\"items\":[{\"id\":\"aim\",\"lock\":false}]}");
}

TEST_F(ConfigSaveTest, SaveLaterOnlyMarksTheRecordDirty) {
  Config::_userInfo = fullRecord();
  Config::saveUserData(true);
  const std::string before = stored("res");
  Config::_userInfo.setCoin(1);
  Config::saveUserData(false);
  EXPECT_TRUE(Config::_userDirty);
  EXPECT_EQ(stored("res"), before);
}

TEST_F(ConfigSaveTest, FirstRunStartsFromTheDefaultRecord) {
  Config::readUserData();
  const UserInfo& u = Config::_userInfo;
  EXPECT_EQ(u.getLv(), 1);
  EXPECT_EQ(u.getLvChance(), 10);
  EXPECT_EQ(u.getCoin(), 500);
  EXPECT_TRUE(u.getNewbie());
  EXPECT_TRUE(u.getFrist());
  EXPECT_EQ(u.getPers().size(), 2u);
  EXPECT_EQ(u.getMaxWeaponIndex(), 0);
  EXPECT_EQ(u.getDailyGift(), 0);      // key absent
  EXPECT_TRUE(u.getLockItems().empty());  // key absent
  EXPECT_EQ(stored("res_damaged"), "");
}

TEST_F(ConfigSaveTest, DamagedStoredRecordFallsBackAndKeepsTheText) {
  const std::string damaged[] = {
      "not a stored record",
      "dE2t??",
      encodeSaveText("[1, 2, 3]"),
      encodeSaveText("{\"lv\": 3, \"coin\""),
      encodeSaveText("false_false"),
      encodeSaveText(""),
  };
  for (const std::string& text : damaged) {
    store("res", text);
    store("res_damaged", "");
    Config::_userInfo = UserInfo();
    Config::readUserData();
    EXPECT_EQ(Config::_userInfo.getCoin(), 500) << text;
    EXPECT_EQ(Config::_userInfo.getLv(), 1) << text;
    EXPECT_EQ(stored("res_damaged"), text);
    EXPECT_EQ(stored("res"), text) << "the stored value stays until the next save";
  }
}

TEST_F(ConfigSaveTest, OddValuesReadAsZeroFalseOrEmpty) {
  store("res", encodeSaveText(
                   "{\"lv\":\"3\",\"exp\":1.5,\"coin\":99999999999,\"power\":-4,"
                   "\"newbie\":1,\"frist\":\"true\",\"daily_gift\":null,"
                   "\"pers\":[{\"id\":\"x\",\"lock\":\"yes\"},7,{\"id\":30,\"lock\":true}],"
                   "\"weopons\":5,\"tasks\":[{\"state\":2}],\"items\":[{\"id\":4}]}"));
  Config::readUserData();
  const UserInfo& u = Config::_userInfo;
  EXPECT_EQ(u.getLv(), 0);
  EXPECT_EQ(u.getExp(), 0);
  EXPECT_EQ(u.getCoin(), 0);
  EXPECT_EQ(u.getPower(), -4);
  EXPECT_FALSE(u.getNewbie());
  EXPECT_FALSE(u.getFrist());
  EXPECT_EQ(u.getDailyGift(), 0);
  ASSERT_EQ(u.getPers().size(), 3u);
  EXPECT_EQ(u.getPers()[0].id, 0);
  EXPECT_FALSE(u.getPers()[0].lock);
  EXPECT_EQ(u.getPers()[1].id, 0);
  EXPECT_EQ(u.getPers()[2].id, 30);
  EXPECT_TRUE(u.getPers()[2].lock);
  EXPECT_TRUE(u.getWeapons().empty());
  ASSERT_EQ(u.getTasks().size(), 1u);
  EXPECT_EQ(u.getTasks()[0].state, 2);
  ASSERT_EQ(u.getLockItems().size(), 1u);
  EXPECT_EQ(u.getLockItems()[0].name, "");
  EXPECT_EQ(stored("res_damaged"), "") << "an object with odd values is not damaged";
}

TEST_F(ConfigSaveTest, StoredLevelMissingFromTheTableIsIgnored) {
  Config::_userInfo.setLv(2);
  store("res", encodeSaveText("{\"lv\":9,\"exp\":50}"));
  Config::readUserData();
  EXPECT_EQ(Config::_userInfo.getLv(), 2);
  EXPECT_EQ(Config::_userInfo.getExp(), 50);
}

}  // namespace
