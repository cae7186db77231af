// Loading the data tables from the fixture files and the Config lookups:
// orders, defaults for missing keys and wrong types, coin bonus boundaries,
// shop lookups, rewards and price texts.
#include "data/Config.h"

#include <gtest/gtest.h>

#include <climits>

#include "DataFixture.h"
#include "support/TempDir.h"
#include "gex/PayInfo.h"

namespace {

// Loads the fixture tables for each test and compares what the static Config lookups return with
// values written out by hand. ConfigTest lets DataFixture set the folder and empty the document
// cache, then loads. ConfigBrokenTablesTest leaves the load to the test body, because the search
// path has to change first. ConfigHostPayTest lays a host data block over the loaded tables.
// Config's maps and the player record are static, and tests that edit them don't put them back, so
// they count on the set-up of the next one.
class ConfigTest : public DataFixture {
 protected:
  void SetUp() override {
    // Has to run before the load: it chooses the folder and purges cached documents, so that
    // loadTables reads this fixture and not what an earlier test left in the cache.
    DataFixture::SetUp();
    Config::loadTables();
  }
};

TEST_F(ConfigTest, FishDropsKeepMemberOrderAcrossObjects) {
  const stFishInfo fish = Config::getFishInfo(1);
  // Stops the test on a wrong size, because the loop below indexes three drops and would read past
  // the end of a shorter list.
  ASSERT_EQ(fish.drops.size(), 3u);
  // The expected order is neither alphabetical nor by rising count, so a load that sorted the
  // drops by id or number would fail here.
  const struct {
    const char* id;
    const char* name;
    int num;
  } want[] = {{"pause", "Time stop", 30}, {"fast", "Rapid fire", 20}, {"coin", "Coins", 10}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fish.drops[i].item.id, want[i].id) << i;
    EXPECT_EQ(fish.drops[i].item.name, want[i].name) << "item record copied at load, drop " << i;
    EXPECT_EQ(fish.drops[i].num, want[i].num) << i;
  }
  EXPECT_EQ(fish.drops[0].item.icon1, "buff_pause.png");
  EXPECT_EQ(fish.catch_chances, (std::vector<int>{600, 500, 400}));
  EXPECT_EQ(fish.ani_catch, "fish01_catch_");
}

TEST_F(ConfigTest, LaterFishRecordReplacesEarlierAndUnknownDropItemIsEmpty) {
  // Fish are counted by key: 1, 2 and 3 make three, and the second record for fish 2 adds nothing
  // to the count.
  EXPECT_EQ(Config::getFishCount(), 3);
  const stFishInfo fish = Config::getFishInfo(2);
  EXPECT_EQ(fish.coin, 9);
  EXPECT_EQ(fish.ani, "fish02b_");
  ASSERT_EQ(fish.drops.size(), 1u);
  // An unknown item doesn't remove the drop. It stays in the list with its own count of 5 and an
  // item whose id is empty, so code that walks the drops has to expect such items.
  EXPECT_EQ(fish.drops[0].item.id, "");
  EXPECT_EQ(fish.drops[0].num, 5);
}

TEST_F(ConfigTest, WrongTypesAndMissingKeysReadAsDefaults) {
  const stFishInfo fish = Config::getFishInfo(3);
  EXPECT_EQ(fish.coin, 0);  // "12", a text
  EXPECT_EQ(fish.exp, 0);   // 2.5, not an integer
  // A bad value costs only its own field: this record's other numbers still read normally.
  EXPECT_EQ(fish.catch_, 2);
  EXPECT_EQ(fish.limit, 4);
  EXPECT_EQ(fish.ani, "");  // a number
  // The middle entry reads as 0 but keeps its place, so 300 stays at index 2. Dropping it would
  // shift the later chances.
  EXPECT_EQ(fish.catch_chances, (std::vector<int>{100, 0, 300}));
  EXPECT_TRUE(fish.drops.empty());  // an object, not an array
  EXPECT_EQ(Config::getItemInfo("gift").icon, "");
  EXPECT_EQ(Config::getItemInfo("gift").name, "Gift box");
  EXPECT_TRUE(Config::getShoalInfo(2).paths.empty());  // a text, not an array
  EXPECT_EQ(Config::getWeaponInfo(2).ani_att, "");
  EXPECT_EQ(Config::getWeaponInfo(2).speed, 0.f);
}

// The mark of a missing record differs by table: lv is 0 for fish, shoals, bullets and user
// levels, but -1 for weapons, combos and level-ups, while a missing shop offer has id -1. A caller
// that tests for "not found" needs the mark of its own table.
TEST_F(ConfigTest, MissingKeysGiveEachTablesDefaultRecord) {
  const stFishInfo fish = Config::getFishInfo(42);
  EXPECT_EQ(fish.lv, 0);
  EXPECT_TRUE(fish.ani.empty() && fish.drops.empty() && fish.catch_chances.empty());
  EXPECT_EQ(Config::getShoalInfo(42).lv, 0);
  EXPECT_TRUE(Config::getSpShoalInfo(1).paths.empty());
  EXPECT_TRUE(Config::getPathInfo("nowhere").empty());
  EXPECT_EQ(Config::getWeaponInfo(42).lv, -1);
  EXPECT_EQ(Config::getWeaponInfo(42).coin, 0);
  EXPECT_EQ(Config::getBulletInfo(42).lv, 0);
  EXPECT_EQ(Config::getComboInfo(3).lv, -1);
  EXPECT_EQ(Config::getComboInfo(3).power, 0);
  EXPECT_EQ(Config::getUserLvInfo(5).lv, 0);  // one past the top level
  EXPECT_EQ(Config::getLvUpInfo(42).lv, -1);
  EXPECT_EQ(Config::getItemInfo("nothing").name, "");
  EXPECT_EQ(Config::getTaskInfo(42).need2, 0);
  EXPECT_EQ(Config::getShop(42).id, -1);
  EXPECT_TRUE(Config::getShop(42).goods.empty());
}

TEST_F(ConfigTest, ScaledNumbers) {
  // Compared with a small tolerance, because scaled results such as 0.0125 and 0.2 have no exact
  // float form.
  EXPECT_FLOAT_EQ(Config::getShoalInfo(1).speed, 0.0125f);
  EXPECT_FLOAT_EQ(Config::getSpShoalInfo(10).speed, 0.5f);
  EXPECT_FLOAT_EQ(Config::getWeaponInfo(1).speed, 2.5f);
  EXPECT_FLOAT_EQ(Config::getWeaponInfo(1).shoot, 0.2f);
  EXPECT_FLOAT_EQ(Config::getBulletInfo(2).check_time, 0.15f);
  // Skill durations: milliseconds truncated toward zero into seconds.
  const stLvUpInfo up = Config::getLvUpInfo(1);
  EXPECT_EQ(up.pause, 2);
  EXPECT_EQ(up.speed, 5);
  // Truncation turns a duration below one second into 0: 999 ms would come out as 0, not 1.
  EXPECT_EQ(up.aim, 0);
  EXPECT_EQ(up.super, 10);
  EXPECT_EQ(up.fz, 3);  // stored unscaled
  // A negative value tells truncation from rounding down: -2500 ms gives -2, where rounding down
  // would give -3.
  EXPECT_EQ(Config::getLvUpInfo(2).pause, -2);
}

TEST_F(ConfigTest, ShoalsAndPathsKeepFileOrder) {
  EXPECT_EQ(Config::getShoalInfo(1).paths, (std::vector<std::string>{"p_one", "p_two"}));
  EXPECT_EQ(Config::getShoalCount(), 2);
  EXPECT_EQ(Config::getSpShoalCount(), 1);

  const std::vector<stPathInfo> one = Config::getPathInfo("p_one");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].start, engine::Vec2(-100, 200));
  EXPECT_EQ(one[0].end, engine::Vec2(1100, 250));
  EXPECT_EQ(one[0].type, 1);
  EXPECT_EQ(one[0].param, 2);

  const std::vector<stPathInfo> two = Config::getPathInfo("p_two");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].con1, engine::Vec2(800, 500));
  // Compared with the neighbouring segment and not with a literal: the two have to meet for the
  // path to be continuous.
  EXPECT_EQ(two[1].start, two[0].end);
  EXPECT_EQ(two[1].con2, engine::Vec2(100, 0));  // short point: y reads 0
  EXPECT_EQ(two[1].type, 0);
  // To a caller a path that can't be read looks the same as an unknown name: both give an empty
  // list.
  EXPECT_TRUE(Config::getPathInfo("p_bad").empty());
}

TEST_F(ConfigTest, CoinBonusOfTheLargestAmountNotAbove) {
  // The amounts sit on both sides of each step: 9999 still gets 50 and 10000 gets 20, 99999 still
  // gets 20 and 100000 gets 0. An amount of -1 lies below the lowest row and gets 0, and INT_MAX
  // stays on the top step.
  const struct {
    int coins;
    int bonus;
  } cases[] = {{-1, 0}, {0, 50}, {9999, 50}, {10000, 20}, {99999, 20}, {100000, 0}, {INT_MAX, 0}};
  for (const auto& c : cases) EXPECT_EQ(Config::getCoinCath(c.coins), c.bonus) << c.coins;
  // With the table loaded, 500 coins would give 50. Once it is emptied there is no row to choose
  // from, and the answer has to be 0.
  Config::_coinInfo.clear();
  EXPECT_EQ(Config::getCoinCath(500), 0);
}

TEST_F(ConfigTest, TasksCopyTheirRewardItem) {
  const stTaskInfo task = Config::getTaskInfo(1);
  EXPECT_EQ(task.reward.id, "pause");
  EXPECT_EQ(task.reward.name, "Time stop");
  EXPECT_EQ(task.reward_count, 3);
  EXPECT_EQ(task.need1, -1);
  const stTaskInfo bare = Config::getTaskInfo(2);
  EXPECT_EQ(bare.reward.id, "");
  EXPECT_EQ(bare.reward_count, 0);
  // The type comes from the record itself, so task 2 was loaded and merely has no reward.
  EXPECT_EQ(bare.type, 3);
}

TEST_F(ConfigTest, CommonValuesAndMessagesRememberMissingIds) {
  EXPECT_EQ(Config::getCommon("fish_born_time"), 1500);
  EXPECT_EQ(Config::getCommon("sp_min_time"), 0);
  // Looking up a missing id also adds it to the map, so even a read can change the table. count()
  // doesn't insert, which is why finding the id here shows that the lookup above stored it.
  EXPECT_EQ(Config::_mapCommonInfo.count("sp_min_time"), 1u);
  EXPECT_EQ(Config::getMess("exit_title"), "Leave the sea?");
  EXPECT_EQ(Config::getMess("nothing"), "");
  EXPECT_EQ(Config::_mapMessInfo.count("nothing"), 1u);
}

TEST_F(ConfigTest, ShopGoodsTakeShorterArraysAsEmpty) {
  // Goods are put together from parallel arrays, good i taking element i. The second good lies
  // past the end of "name", so it keeps its id, icon and count and gets an empty name.
  const stShopInfo offer = Config::getShop(4);
  ASSERT_EQ(offer.goods.size(), 2u);
  EXPECT_EQ(offer.goods[0].item_id, "coin");
  EXPECT_EQ(offer.goods[0].name, "Coins");
  EXPECT_EQ(offer.goods[0].num, 1000);
  EXPECT_EQ(offer.goods[1].item_id, "pause");
  EXPECT_EQ(offer.goods[1].icon, "pause.png");
  EXPECT_EQ(offer.goods[1].name, "");  // "name" has one element only
  EXPECT_EQ(offer.goods[1].num, 2);
  EXPECT_EQ(Config::getShop(2).goods[0].icon, "");
}

TEST_F(ConfigTest, ShopLookupsGoByAscendingId) {
  EXPECT_EQ(Config::getShopByItem("pause").id, 4);  // 4 and 7 both sell it
  EXPECT_EQ(Config::getShopByItem("fast").id, 2);
  // Item ids are compared with case, so "Pause" finds nothing and gives the record of a missing
  // offer.
  EXPECT_EQ(Config::getShopByItem("Pause").id, -1);
  std::vector<int> shown;
  for (const stShopInfo& s : Config::getShopShow()) shown.push_back(s.id);
  // Offer 7 is in the table but not in this list: getShopShow returns a selection, in ascending id
  // order.
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 9}));
}

TEST_F(ConfigTest, RewardByPaymentPointUsesTheSmallerOfferId) {
  UserInfo& user = Config::_userInfo;
  // A known start makes a wrong grant visible: if offer 4 were paid out as well, the coins would
  // rise from 100 to 1100 and the time stops from 0 to 2.
  user.setCoin(100);
  Config::addShopRewardByIndex(5);  // offers 2 (fast x3) and 4 (coins, pause) share pay 5
  EXPECT_EQ(user.getFastItem(), 3);
  EXPECT_EQ(user.getCoin(), 100);
  EXPECT_EQ(user.getPauseItem(), 0);
  // No offer has this payment point, so nothing is granted and the count of 3 from the first call
  // stands.
  Config::addShopRewardByIndex(77);
  EXPECT_EQ(user.getFastItem(), 3);
}

TEST_F(ConfigTest, RewardByOfferIdGrantsEveryGood) {
  UserInfo& user = Config::_userInfo;
  Config::addShopReward(4);
  EXPECT_EQ(user.getCoin(), 1000);
  EXPECT_EQ(user.getPauseItem(), 2);
  Config::addShopReward(55);  // missing: remembered as an empty offer
  EXPECT_EQ(user.getCoin(), 1000);
  // Checked before the line below, because operator[] would create the entry itself and hide that
  // the lookup had not stored it.
  ASSERT_EQ(Config::_mapShopInfo.count(55), 1u);
  EXPECT_TRUE(Config::_mapShopInfo[55].goods.empty());
}

TEST_F(ConfigTest, AnOfferCanBeGrantedOnlyWhenEveryGoodFitsWhole) {
  // Offer 4: 1000 coins and 2 time stops.
  const stShopInfo offer = Config::getShop(4);
  // Goods of the same kind have to be added up before they are compared with the room left: at
  // INT_MAX - 1500 coins each bag of 1000 fits alone, but the two need 2000.
  stShopInfo twice = offer;
  twice.goods.push_back(offer.goods[0]);  // a second bag of the same coins
  stShopInfo unknown = offer;
  // No player count belongs to "gift", so there is nothing to overflow, and the offer fits even
  // when coins and time stops are full.
  unknown.goods = {sGoodsInfo{"gift", "", "", 5}};
  const struct {
    const char* name;
    // A reference, so the three offers above must stay alive and unchanged while the cases are
    // used.
    const stShopInfo& offer;
    int coins, pauses;
    bool fits;
  } cases[] = {
      {"room for all", offer, INT_MAX - 1000, INT_MAX - 2, true},
      {"coins one short", offer, INT_MAX - 999, 0, false},
      {"time stops one short", offer, 0, INT_MAX - 1, false},
      {"two bags count together", twice, INT_MAX - 1500, 0, false},
      {"two bags with room", twice, INT_MAX - 2000, 0, true},
      {"goods the player has no count for", unknown, INT_MAX, INT_MAX, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both counts are set in each round, so no case inherits a full purse from the one before.
    Config::_userInfo.setCoin(c.coins);
    Config::_userInfo.setPauseItem(c.pauses);
    EXPECT_EQ(Config::canAddShopReward(c.offer), c.fits);
  }
}

TEST_F(ConfigTest, PayInfoFromTheShopTable) {
  // Prices are held in hundredths and shown without trailing zeros: 600 becomes "6", 150 becomes
  // "1.5" and 99 becomes "0.99".
  const struct {
    int pay;
    const char* text;
  } cases[] = {
      {3, "6"},     // price 600
      {5, "0.99"},  // offer 2 (price 99) before offer 4 (price 600)
      {6, "1.5"},   // price 150
      {8, ""},      // offer without pay_mess
      {99, ""},     // no offer
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Config::getPayInfo(c.pay), c.text) << c.pay;
}

}  // namespace

namespace {

/// Tables whose roots, records or values have the wrong shape, and a folder
/// with no tables at all: loading skips what it cannot read.
class ConfigBrokenTablesTest : public DataFixture {};

TEST_F(ConfigBrokenTablesTest, WrongShapesAreSkipped) {
  // The base set-up has chosen the regular fixtures but loaded nothing yet, so changing the folder
  // here, before loadTables, is enough.
  engine::FileUtils::getInstance()->setSearchPaths({DATA_FIXTURE_DIR "/broken"});
  Config::loadTables();
  EXPECT_EQ(Config::getFishCount(), 0) << "root is an object";
  EXPECT_EQ(Config::getShoalCount(), 1) << "only the object element is a record";
  EXPECT_EQ(Config::getShoalInfo(2).fish_lv, 7);
  EXPECT_TRUE(Config::_mapPathInfo.empty()) << "root is an array";
  EXPECT_TRUE(Config::_mapItemInfo.empty()) << "not JSON";
  const stWeaponInfo w = Config::getWeaponInfo(1);
  EXPECT_EQ(w.lv, 1);
  EXPECT_EQ(w.speed, 0.f);
  EXPECT_EQ(w.gui, "");
  // A number that doesn't fit reads as 0 and is not cut down to its low bits; lv in the same
  // record is still 1.
  EXPECT_EQ(w.coin, 0) << "beyond 32 bits";
  EXPECT_TRUE(Config::getShop(3).goods.empty()) << "\"item_id\" is not an array";
  const stShopInfo mixed = Config::getShop(4);
  ASSERT_EQ(mixed.goods.size(), 2u);
  // An id that can't be read still takes up a place, as an empty good with count 0. That keeps
  // "aim" at index 1, in line with its own count of 2.
  EXPECT_EQ(mixed.goods[0].item_id, "");
  EXPECT_EQ(mixed.goods[0].num, 0);
  EXPECT_EQ(mixed.goods[1].item_id, "aim");
  EXPECT_EQ(mixed.goods[1].num, 2);
  EXPECT_EQ(Config::getTaskInfo(1).reward_count, 0) << "\"reward\" is not an array";
  EXPECT_EQ(Config::getCoinCath(10), 5) << "a leading byte-order mark is tolerated";
}

TEST_F(ConfigBrokenTablesTest, NumbersThatSizeTheSeaAreBoundedWhereTheyAreRead) {
  TempDir dir;
  dir.write("gres/dat/common.dat",
            R"([{"id": "fish_born_num", "value": 2147483647}, {"id": "fish_max_limit", "value": 900000},
                {"id": "fish_born_time", "value": -50}, {"id": "gift_lv", "value": 2147483647},
                {"id": "open_fish_limit", "value": 5}])");
  dir.write("gres/dat/shoal.dat", R"([{"lv": 1, "min_num": -4, "max_num": 1e12}, {"lv": 2, "min_num": 3, "max_num": 5}])");
  dir.write("gres/dat/bullet.dat", R"([{"lv": 1, "return_num": 99999999}])");
  // The temporary folder is the only search path, so tables not written above are missing and are
  // not filled in from the fixtures.
  engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
  Config::loadTables();
  // The bound belongs to the id, not to the number: 2147483647 is cut to 12 here but passes
  // unchanged as "gift_lv". Values below the range are raised instead, as -50 becomes 0.
  EXPECT_EQ(Config::getCommon("fish_born_num"), 12);
  EXPECT_EQ(Config::getCommon("fish_max_limit"), 80);
  EXPECT_EQ(Config::getCommon("fish_born_time"), 0);
  EXPECT_EQ(Config::getCommon("gift_lv"), 2147483647) << "a value that sizes nothing is read as it stands";
  EXPECT_EQ(Config::getCommon("open_fish_limit"), 5);
  EXPECT_EQ(Config::getShoalInfo(1).min_num, 0);
  // The file says 1e12, far beyond an int, yet the result is the upper bound and not the 0 that an
  // oversized weapon price gives. The limit therefore has to be applied before the number is
  // narrowed.
  EXPECT_EQ(Config::getShoalInfo(1).max_num, 30);
  EXPECT_EQ(Config::getShoalInfo(2).min_num, 3) << "the game's own sizes stand";
  EXPECT_EQ(Config::getShoalInfo(2).max_num, 5);
  EXPECT_EQ(Config::getBulletInfo(1).return_num, 20);
}

TEST_F(ConfigBrokenTablesTest, NoTablesAtAllLeavesEveryTableEmpty) {
  engine::FileUtils::getInstance()->setSearchPaths({DATA_FIXTURE_DIR "/broken/nothing_here"});
  Config::loadTables();
  // Counts can't be negative, so a sum of 0 means that each of the four tables is empty.
  EXPECT_EQ(Config::getFishCount() + Config::getShoalCount() + Config::getSpShoalCount() +
                Config::getWeaponCount(),
            0);
  EXPECT_TRUE(Config::_mapShopInfo.empty() && Config::_mapUserLvInfo.empty() &&
              Config::_mapCommonInfo.empty() && Config::_coinInfo.empty());
  EXPECT_EQ(Config::getPayInfo(5), "");
  Config::addShopRewardByIndex(5);
  EXPECT_EQ(Config::_userInfo.getCoin(), 0);
}

}  // namespace

namespace {

/// The host's data block, when it has a text for the payment point, wins
/// over the shop table.
class ConfigHostPayTest : public ConfigTest {
 protected:
  // The host data is static and would outlive the test. A parsed "null" has no "info" list, so
  // later price lookups go to the shop table again.
  void TearDown() override {
    gex::PayInfo::_sdkData.Parse("null");
    ConfigTest::TearDown();
  }
};

TEST_F(ConfigHostPayTest, PayInfoFromTheHostDataWhenItHasTheText) {
  // The payment point is a zero-based index into "info": 5 picks the sixth text, "f", and 3 picks
  // "d". Where no text stands at that index the answer is the shop table's, such as "6" for 3.
  const struct {
    const char* data;
    int pay;
    const char* text;
  } cases[] = {
      {"{\"info\": [\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]}", 5, "f"},
      {"{\"info\": [\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]}", 3, "d"},
      {"{\"info\": [\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]}", 6, "1.5"},  // past the end
      {"{\"info\": [\"a\"]}", -1, ""},                                         // no offer either
      {"{\"info\": [0, 1, 2, 3]}", 3, "6"},                                    // not a text: the table's
      {"{\"info\": [\"a\", \"b\", \"c\", null]}", 3, "6"},
      {"{\"info\": \"6 coins\"}", 3, "6"},                                     // not an array
      {"{\"other\": [\"a\", \"b\", \"c\", \"d\"]}", 3, "6"},
      {"[\"a\", \"b\", \"c\", \"d\"]", 3, "6"},                                 // not an object
      {"{\"info\": [\"a\", \"b\", \"c\", \"d\"]", 3, "6"},                      // did not parse
  };
  for (const auto& c : cases) {
    // Parsing starts the document over, so no case sees the data of the one before. The last text
    // lacks its closing brace and leaves nothing usable behind.
    gex::PayInfo::_sdkData.Parse(c.data);
    EXPECT_EQ(Config::getPayInfo(c.pay), c.text) << c.data << " pay " << c.pay;
  }
}

}  // namespace
