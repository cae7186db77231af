// Player state: the level-up rule, item counters, the five lists and the
// encoded storage of the numbers.
#include "data/UserInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "data/Config.h"

namespace {

/// Four levels completing at 100, 200, 300 and 400 experience; level n gives
/// a catch bonus of 10 n. Coins give 50 from 0 and 20 from 10000.
class UserInfoTest : public ::testing::Test {
 protected:
  // Config's tables are static and outlive a test, so they are emptied before being filled. The
  // user member is built before this runs, so its construction cannot rely on these rows.
  void SetUp() override {
    Config::_mapUserLvInfo.clear();
    for (int lv = 1; lv <= 4; ++lv) {
      stUserLvInfo r;
      r.lv = lv;
      r.exp = 100 * lv;
      r.catch_ = 10 * lv;
      Config::_mapUserLvInfo[lv] = r;
    }
    Config::_coinInfo = {{0, 50}, {10000, 20}};
  }
  void TearDown() override {
    Config::_mapUserLvInfo.clear();
    Config::_coinInfo.clear();
  }
  UserInfo user;
};

// exp counts from the start of startLv, not over all levels: from level 3, 1000 spends only that
// level's own 300 before level 4 is tested.
struct ExpCase {
  int startLv;
  int exp;
  int lv;      // level afterwards
  int left;    // experience afterwards
  int gained;  // levels gained
};

// Each level passed takes its own threshold off: 350 at level 1 leaves 250 at level 2, and 250 -
// 200 leaves 50 at level 3, which is under 300 and stops there. The comparison is strict, so a
// full bar needs one more point. A negative value is stored as given and lowers no level.
TEST_F(UserInfoTest, SetExpCarriesTheSurplusAgainstTheLevelReached) {
  const ExpCase cases[] = {
      {1, 50, 1, 50, 0},      // below the threshold
      {1, 100, 1, 100, 0},    // exactly full stays
      {1, 101, 2, 1, 1},      // one point over
      {1, 350, 3, 50, 2},     // 250 left after level 1 is still over level 2's 200
      {1, 601, 4, 1, 3},      // 100 + 200 + 300 spent
      {4, 401, 4, 400, 0},    // top level: clamped to a full bar
      {3, 1000, 4, 400, 1},   // 700 carried into the top level, then clamped
      {2, -5, 2, -5, 0},
      {1, INT_MAX, 4, 400, 3},
  };
  for (const ExpCase& c : cases) {
    UserInfo u;
    u.setLv(c.startLv);
    // The level is set first because it picks the threshold that setExp compares with.
    const int gained = u.setExp(c.exp);
    EXPECT_EQ(u.getLv(), c.lv) << "start " << c.startLv << " exp " << c.exp;
    EXPECT_EQ(u.getExp(), c.left) << "start " << c.startLv << " exp " << c.exp;
    EXPECT_EQ(gained, c.gained) << "start " << c.startLv << " exp " << c.exp;
    EXPECT_EQ(u.getLvChance(), 10 * c.lv) << "level bonus follows the level";
  }
}

TEST_F(UserInfoTest, SetLvIgnoresLevelsMissingFromTheTable) {
  user.setLv(2);
  // 0 and 5 lie directly outside the filled range 1 to 4. A rejected level must leave the bonus
  // alone too, so level and bonus cannot drift apart.
  for (int missing : {0, 5, -1}) {
    user.setLv(missing);
    EXPECT_EQ(user.getLv(), 2);
    EXPECT_EQ(user.getLvChance(), 20);
  }
}

TEST_F(UserInfoTest, AllChanceAddsLevelBuffAndCoinBonuses) {
  user.setLv(3);
  user.setBuffChance(7);
  user.setCoin(9999);
  // A coin step applies from its own amount upwards: 9999 still earns 50, giving 87, while 10000
  // earns 20, giving 57.
  EXPECT_EQ(user.getAllChance(), 30 + 7 + 50);
  user.setCoin(10000);
  EXPECT_EQ(user.getAllChance(), 30 + 7 + 20);
}

TEST_F(UserInfoTest, AddItemNumChangesOnlyTheNamedCounter) {
  using Getter = int (UserInfo::*)() const;
  const struct {
    const char* id;
    Getter getter;
  } counters[] = {
      {"pause", &UserInfo::getPauseItem}, {"fast", &UserInfo::getFastItem},
      {"aim", &UserInfo::getAimItem},     {"fz", &UserInfo::getFzItem},
      {"vortex", &UserInfo::getVortexItem}, {"laser", &UserInfo::getLaserItem},
      {"coin", &UserInfo::getCoin},
  };
  // Each counter is changed on a fresh record and then all of them are read back, so a write that
  // reaches a second counter shows up.
  for (const auto& target : counters) {
    UserInfo u;
    u.setCoin(1000);
    u.addItemNum(target.id, 5);
    u.addItemNum(target.id, -2);
    for (const auto& other : counters) {
      const int base = std::strcmp(other.id, "coin") == 0 ? 1000 : 0;
      // The changed counter ends 5 - 2 = 3 above its base, so coin reads 1003 and the others 3.
      const int want = other.getter == target.getter ? base + 3 : base;
      EXPECT_EQ((u.*other.getter)(), want) << "add to " << target.id << ", read " << other.id;
      EXPECT_EQ(u.getItemNum(other.id), want) << "the same counter by its id";
    }
  }
  UserInfo u;
  u.setCoin(1000);
  u.addItemNum("coin", -100);
  EXPECT_EQ(u.getCoin(), 900);
  // Ids are matched exactly, including case; an unknown one changes nothing and reads as 0.
  u.addItemNum("gift", 5);
  u.addItemNum("Coin", 5);
  EXPECT_EQ(u.getCoin(), 900);
  EXPECT_EQ(u.getItemNum("gift"), 0);
  EXPECT_EQ(u.getPauseItem() + u.getFastItem() + u.getAimItem() + u.getFzItem() +
                u.getVortexItem() + u.getLaserItem(),
            0);
}

TEST_F(UserInfoTest, NumbersAreNeverHeldPlainInMemory) {
  const int plain = 0x13572468;
  user.setCoin(plain);
  user.setTotalCoin(plain);
  EXPECT_EQ(user.getCoin(), plain);
  unsigned char bytes[sizeof(UserInfo)];
  std::memcpy(bytes, static_cast<const void*>(&user), sizeof bytes);
  // Every byte offset is tried, not only aligned ones, and the bound keeps the last four-byte read
  // inside the copy.
  for (size_t i = 0; i + sizeof plain <= sizeof bytes; ++i) {
    int word;
    std::memcpy(&word, bytes + i, sizeof word);
    EXPECT_NE(word, plain) << "plain value at byte " << i;
  }
  // A fresh record reads zero everywhere.
  const UserInfo fresh;
  // The OR is zero only if every one of the values is zero.
  EXPECT_EQ(fresh.getLv() | fresh.getExp() | fresh.getCoin() | fresh.getPower() |
                fresh.getDailyGift() | fresh.getSuperLv() | fresh.getTotalItem(),
            0);
}

TEST_F(UserInfoTest, MultiplierList) {
  user.setPers({{"", 1, false, 0}, {"", 5, true, 0}, {"", 10, false, 0}});
  user.addPer(5);  // present: unlocked, not duplicated
  user.addPer(20);
  ASSERT_EQ(user.getMaxPerIndex(), 3);
  EXPECT_FALSE(user.getPer(1).lock);
  EXPECT_EQ(user.getPer(3).id, 20);
  user.subPer(7);  // absent: nothing
  // Removal closes the gap: ids 1, 5, 10, 20 become 1, 10, 20, so 20 moves from index 3 to 2.
  user.subPer(5);
  ASSERT_EQ(user.getMaxPerIndex(), 2);
  EXPECT_EQ(user.getPer(0).id, 1);
  EXPECT_EQ(user.getPer(1).id, 10);
  EXPECT_EQ(user.getPer(2).id, 20);
  for (int outside : {-1, 3, 100}) {
    EXPECT_EQ(user.getPer(outside).id, -1);
    EXPECT_EQ(user.getPer(outside).name, "");
  }
}

TEST_F(UserInfoTest, WeaponListUnlocksOnlyExistingEntries) {
  user.setWeapons({{"", 1, true, 0}, {"", 2, false, 0}, {"", 3, true, 0}});
  // The maximum index counts unlocked entries only: the last entry is locked, so the answer is 1,
  // and with everything locked it is -1.
  EXPECT_EQ(user.getMaxWeaponIndex(), 1);
  user.setWeapon(9);  // unknown: nothing added
  EXPECT_EQ(user.getWeapons().size(), 3u);
  user.setWeapon(3);
  EXPECT_EQ(user.getMaxWeaponIndex(), 2);
  // getWeapon takes an index while setWeapon takes an id: id 3 sits at index 2, so index 3 is past
  // the end.
  EXPECT_EQ(user.getWeapon(3).id, -1);
  user.setWeapons({{"", 1, true, 0}, {"", 2, true, 0}});
  EXPECT_EQ(user.getMaxWeaponIndex(), -1);
}

TEST_F(UserInfoTest, TaskAndFishEntriesAreSetNotAdded) {
  EXPECT_EQ(user.getTaskState(4), 0);
  user.setTaskState(4, 1);
  user.setTaskState(4, 0);
  user.setTaskState(6, 1);
  EXPECT_EQ(user.getTaskState(4), 0);
  EXPECT_EQ(user.getTaskState(6), 1);
  EXPECT_EQ(user.getTasks().size(), 2u);

  // The number replaces the stored one despite the method's name: adding 1 twice leaves fish 3 at
  // 1, and the total over fish 3 and 8 is 2, not 3.
  user.addFishNum(3, 1);
  user.addFishNum(3, 1);
  user.addFishNum(8, 1);
  ASSERT_EQ(user.getTotalFishs().size(), 2u);
  EXPECT_EQ(user.getTotalFish(3), 1);
  EXPECT_EQ(user.getTotalFish(5), 0);
  EXPECT_EQ(user.getTotalFish(), 2);
}

TEST_F(UserInfoTest, ItemLocks) {
  // An item without an entry counts as locked.
  EXPECT_TRUE(user.getIsItemLock("laser"));
  user.setLockItems({{"vortex", 0, true, 0}});
  EXPECT_TRUE(user.getIsItemLock("vortex"));
  // addLockItems unlocks: it clears the lock on the existing vortex entry and creates an unlocked
  // one for laser, which the repeated call does not duplicate.
  user.addLockItems("vortex");
  user.addLockItems("laser");
  user.addLockItems("laser");
  EXPECT_FALSE(user.getIsItemLock("vortex"));
  EXPECT_FALSE(user.getIsItemLock("laser"));
  EXPECT_TRUE(user.getIsItemLock("Laser"));
  EXPECT_EQ(user.getLockItems().size(), 2u);
}

}  // namespace
