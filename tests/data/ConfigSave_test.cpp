// The stored player record: save then read, the default record of a first
// run, damaged stored values, lenient reading of odd records, saves the disk
// refuses, and a saving process killed at every moment of its save.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>

#include "DataFixture.h"
#include "data/Config.h"
#include "data/SaveCodec.h"
#include "data/UserRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/desktop/platform/AtomicFile.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"

namespace {

// Reads through the store's one instance. An absent key and a key holding an empty text both come
// back as "", which is why the tests take "" to mean that nothing was kept.
std::string stored(const char* key) {
  return engine::UserDefault::getInstance()->getStringForKey(key, "");
}
void store(const char* key, const std::string& value) {
  engine::UserDefault::getInstance()->setStringForKey(key, value);
}

// Gives each test a store file in a folder of its own, the fixture tables, and a record not marked
// for saving. Config keeps its state in static members shared by the tests of a process, so the
// tests also reset the record themselves where an earlier value could hide a failed read.
class ConfigSaveTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::UserDefault::setStorePath(_dir.path("UserDefault.xml"));
    Config::loadTables();  // levels 1..4 from the fixtures
    Config::_userDirty = false;
  }
  void TearDown() override {
    // Runs even when an ASSERT has ended the test early. A hook left in place could refuse the
    // next test's saves, and one that captured a test's local by reference would be called after
    // that local is gone.
    host::setWriteHook({});
    DataFixture::TearDown();
  }

  TempDir _dir;  ///< the store's folder, removed with the test
};

/// A record with a distinct value in every field.
UserInfo fullRecord() {
  UserInfo u;
  // Level 3 has to be one of the fixture's levels 1 to 4, because reading ignores a level the
  // table does not hold.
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
  // A negative total survives the round trip as it is; a negative coin count would not, since
  // reading lifts it to 0.
  u.setTotalCoin(-7);
  u.setTotalItem(99);
  u.setFzItem(16);
  u.setSuperLv(6);
  u.setNewbie(true);
  u.setFrist(false);
  u.setDailyGift(20261222);
  // Only what the stored text carries may be set in these lists, as all four fields are compared
  // afterwards. Persons and weapons store id and lock, tasks and fishes id and state, and lock
  // items their name (under "id") and lock. The rest stays at its default.
  u.setPers({{"", 1, false, 0}, {"", 50, true, 0}});
  u.setWeapons({{"", 1, false, 0}, {"", 2, true, 0}, {"", 3, true, 0}});
  u.setTasks({{"", 4, false, 1}, {"", 5, false, 0}});
  u.setTotalFishs({{"", 8, false, 1}});
  u.setLockItems({{"vortex", 0, false, 0}, {"laser", 0, true, 0}});
  return u;
}

void expectSameLists(const std::vector<stLockInfo>& a, const std::vector<stLockInfo>& b,
                     const char* what) {
  // A fatal failure here leaves only this helper. It keeps the loop from indexing past the shorter
  // list, while the calling test goes on to compare its other lists.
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
  // Without a stored text the read below would fall back to the default record, and each field
  // would then fail for the same reason.
  ASSERT_FALSE(stored("res").empty());

  // Blanks the record in memory, so whatever matches afterwards can only have come from the store.
  Config::_userInfo = UserInfo();
  Config::readUserData();
  const UserInfo& got = Config::_userInfo;
  using Getter = int (UserInfo::*)() const;
  // Pairs each getter with the name printed on failure. The level bonus has no key of its own in
  // the stored text, yet must come back equal along with the level.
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
  // Decoding gives no value when it fails, so this has to hold before the text is dereferenced.
  ASSERT_TRUE(json.has_value());
  // The whole text is compared, so key order, the absence of spaces and the spelling of keys such
  // as "weopons" and "frist" are all fixed by it. Empty lists are written as [] rather than left
  // out.
  EXPECT_EQ(*json,
            "{\"lv\":2,\"exp\":0,\"coin\":7,\"power\":0,\"pause_item\":0,\"fast_item\":0,"
            "\"aim_item\":0,\"vortex_item\":0,\"laser_item\":0,\"pause_lv\":0,\"fast_lv\":0,"
            "\"aim_lv\":0,\"fz_lv\":0,\"total_coin\":0,\"total_item\":0,\"fz_item\":0,"
            "\"super_lv\":0,\"newbie\":true,\"frist\":false,\"daily_gift\":0,"
            "\"pers\":[{\"id\":10,\"lock\":true}],\"weopons\":[],"
            "\"tasks\":[{\"id\":3,\"state\":1}],\"fishs\":[],"
            "\"items\":[{\"id\":\"aim\",\"lock\":false}]}");
}

// The record's text is written by hand; a JSON writer given the same values
// (the text parsed, then written compactly) gives it back byte for byte, for
// extreme numbers and names that need escaping, and the names read back as
// they were (reading limits the numbers; those rules are tested apart).
TEST_F(ConfigSaveTest, TheRecordTextIsWhatACompactJsonWriterMakesOfIt) {
  struct Case {
    int number;
    std::string name;
  };
  // The names cover quotes, backslashes, control characters and bytes beyond ASCII. In the last
  // one each \xa9 ends where it should: the letter t is no hex digit, so the compiler does not
  // draw it into the escape.
  const Case cases[] = {{0, "aim"},          {-1, "quote\"d"},   {INT_MIN, "back\\slash"},
                        {INT_MAX, "\x01\x1f"}, {42, "tab\tand\nline"}, {-2147483647, "\xc3\xa9t\xc3\xa9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo u;
    u.setCoin(c.number);
    u.setDailyGift(c.number);
    u.setPers({{"", c.number, true, 0}});
    u.setLockItems({{c.name, 0, true, 0}, {"", 1, false, 0}});
    // The buffer starts with other text to show that writeInto replaces what it finds. Were it to
    // append, the comparison with write, which starts from nothing, would fail.
    std::string text = "old text the buffer held";
    data::user_record::writeInto(u, text);
    EXPECT_EQ(text, data::user_record::write(u));
    rapidjson::Document doc;
    ASSERT_TRUE(data::user_record::parse(text, doc));
    // Parsing and writing again gives the library's own compact form. Equality then means the
    // handwritten escapes and numbers are exactly those the library would choose, for INT_MIN and
    // INT_MAX too.
    rapidjson::StringBuffer again;
    rapidjson::Writer<rapidjson::StringBuffer> writer(again);
    doc.Accept(writer);
    EXPECT_EQ(text, std::string(again.GetString(), again.GetSize()));
    UserInfo back;
    data::user_record::read(doc, back);
    ASSERT_EQ(back.getLockItems().size(), 2u);
    EXPECT_EQ(back.getLockItems()[0].name, c.name);
  }
}

TEST_F(ConfigSaveTest, SaveLaterOnlyMarksTheRecordDirty) {
  Config::_userInfo = fullRecord();
  Config::saveUserData(true);
  // Taken after a real save, so there is a record that the later call could have replaced.
  const std::string before = stored("res");
  Config::_userInfo.setCoin(1);
  Config::saveUserData(false);
  EXPECT_TRUE(Config::_userDirty);
  EXPECT_EQ(stored("res"), before);
}

TEST_F(ConfigSaveTest, ASaveTheDiskRefusesKeepsTheOldRecordAndStaysMarked) {
  using Step = host::WriteStep;
  const std::string file = _dir.path("UserDefault.xml");
  engine::ManualClock clock(1000000);
  // The waits between writes are measured on this clock, which moves only when the test advances
  // it, so seconds of waiting pass without sleeping.
  engine::Clock::setCurrent(&clock);
  for (Step refused : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(refused));
    Config::_userInfo.setCoin(100);
    Config::saveUserData(true);
    // Looks at the file rather than at the store in memory, since the two differ once a write is
    // refused.
    ASSERT_EQ(test_support::coinsOnDisk(file), 100);

    int tries = 0;
    // Returning true refuses the step. Counting only Open counts whole attempts, whichever step is
    // then refused, because a write begins by opening its file. The hook holds a reference to
    // tries, so it is taken out again before this round ends.
    host::setWriteHook([refused, &tries](Step step, const std::string&) {
      tries += step == Step::Open;
      return step == refused;
    });
    Config::_userInfo.setCoin(250);
    // The first call marks the changed record and the second tries to write it. As the write is
    // refused, the mark must outlast the second call.
    Config::saveUserData(false);
    Config::saveUserData(true);
    EXPECT_TRUE(Config::_userDirty) << "the record waits for a write that gets through";
    EXPECT_EQ(test_support::coinsOnDisk(file), 100) << "the old record stays on disk";
    EXPECT_NE(engine::UserDefault::getInstance()->lastFlushError(), "") << "the store says why";
    // Every frame asks again; the writes back off: after 0.5 s, 1 s, 2 s ...
    for (int frame = 0; frame < 60 * 4; ++frame) {
      // The division is in whole numbers, so a frame is 16 ms and 240 frames make 3840 ms. Counted
      // from the first write, the retries fall on the first frames after each wait, at about 512,
      // 1520 and 3520 ms.
      clock.advance(1000 / 60);
      Config::saveUserData(true);
      EXPECT_TRUE(Config::_userDirty);
    }
    EXPECT_EQ(tries, 4) << "in 3.84 s: the first write, then one after each wait of 0.5, 1 and 2 s";
    EXPECT_EQ(test_support::coinsOnDisk(file), 100);

    host::setWriteHook({});
    Config::saveUserData(true);
    EXPECT_TRUE(Config::_userDirty) << "the wait is not over";
    // At 3840 ms only some 320 ms of the wait after the fourth write have passed. Doubled once
    // more that wait is 4 s, so 8 s takes the clock well beyond it.
    clock.advance(8000);
    Config::saveUserData(true);
    EXPECT_FALSE(Config::_userDirty);
    EXPECT_EQ(test_support::coinsOnDisk(file), 250);
    EXPECT_EQ(engine::UserDefault::getInstance()->lastFlushError(), "");
  }
  engine::Clock::setCurrent(nullptr);
}

TEST_F(ConfigSaveTest, FirstRunStartsFromTheDefaultRecord) {
  // The test's folder holds no store file yet, so the "res" key is absent. That is a first run and
  // not damage, hence nothing is set aside below.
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
  // The first two texts are stored as they stand. The others are properly encoded, so decoding is
  // not what stops them: among them are an array where an object is expected and an object cut
  // short.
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
    // Emptied so that each text lands under this same key. With an earlier one still there, the
    // next would go to "res_damaged_2".
    store("res_damaged", "");
    // A blank record makes sure that the 500 coins and level 1 come from this fallback and not
    // from the round before.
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
  // A level written as text reads as 0; experience 1.5 counts as 1, which
  // lifts level 0 (no threshold) to level 1. Coins beyond the int range stop
  // at its top.
  EXPECT_EQ(u.getLv(), 1);
  EXPECT_EQ(u.getExp(), 1);
  EXPECT_EQ(u.getCoin(), 2147483647);
  EXPECT_EQ(u.getPower(), -4);
  // Only a JSON true counts as true: neither the number 1 nor the text "true" does.
  EXPECT_FALSE(u.getNewbie());
  EXPECT_FALSE(u.getFrist());
  EXPECT_EQ(u.getDailyGift(), 0);
  // Entries that make no sense keep their place in the list. The bare 7 in the middle becomes an
  // entry with id 0, so the good entry after it stays at index 2.
  ASSERT_EQ(u.getPers().size(), 3u);
  EXPECT_EQ(u.getPers()[0].id, 0);
  EXPECT_FALSE(u.getPers()[0].lock);
  EXPECT_EQ(u.getPers()[1].id, 0);
  EXPECT_EQ(u.getPers()[2].id, 30);
  EXPECT_TRUE(u.getPers()[2].lock);
  // A number where a list belongs reads as an empty list and does not spoil the keys that follow
  // it.
  EXPECT_TRUE(u.getWeapons().empty());
  ASSERT_EQ(u.getTasks().size(), 1u);
  EXPECT_EQ(u.getTasks()[0].state, 2);
  ASSERT_EQ(u.getLockItems().size(), 1u);
  EXPECT_EQ(u.getLockItems()[0].name, "");
  EXPECT_EQ(stored("res_damaged"), "") << "an object with odd values is not damaged";
}

TEST_F(ConfigSaveTest, StoredLevelMissingFromTheTableIsIgnored) {
  // Level 2 stands in memory before the read. Finding it afterwards shows that the unknown level 9
  // was passed over rather than turned into 0 or the default, while the experience beside it was
  // still taken.
  Config::_userInfo.setLv(2);
  store("res", encodeSaveText("{\"lv\":9,\"exp\":50}"));
  Config::readUserData();
  EXPECT_EQ(Config::_userInfo.getLv(), 2);
  EXPECT_EQ(Config::_userInfo.getExp(), 50);
}

TEST_F(ConfigSaveTest, RecordNumbersAreBroughtIntoTheRangeTheGameCountsIn) {
  // Coins run from 0 to the top of an int. The other counts stop at kMostCount on either side of
  // zero, and the numbers inside lists at kMostListValue, also with their sign kept. A fraction or
  // exponent form within range, such as 1.5e9, is read at its value.
  const int most = data::user_record::kMostCount;
  const int mostId = data::user_record::kMostListValue;
  const struct {
    const char* json;
    int (*get)(const UserInfo&);
    int want;
  } cases[] = {
      {"{\"coin\":2147483648}", [](const UserInfo& u) { return u.getCoin(); }, 2147483647},
      {"{\"coin\":1e20}", [](const UserInfo& u) { return u.getCoin(); }, 2147483647},
      {"{\"coin\":1.5e9}", [](const UserInfo& u) { return u.getCoin(); }, 1500000000},
      {"{\"coin\":2147483647}", [](const UserInfo& u) { return u.getCoin(); }, 2147483647},
      {"{\"coin\":-5}", [](const UserInfo& u) { return u.getCoin(); }, 0},
      {"{\"coin\":-1e300}", [](const UserInfo& u) { return u.getCoin(); }, 0},
      {"{\"fz_lv\":2147483647}", [](const UserInfo& u) { return u.getFzLv(); }, most},
      {"{\"pause_lv\":2147483647}", [](const UserInfo& u) { return u.getPauseLv(); }, most},
      {"{\"super_lv\":-2147483648}", [](const UserInfo& u) { return u.getSuperLv(); }, -most},
      {"{\"pause_item\":2147483647}", [](const UserInfo& u) { return u.getPauseItem(); }, most},
      {"{\"laser_item\":9e18}", [](const UserInfo& u) { return u.getLaserItem(); }, most},
      {"{\"power\":2147483647}", [](const UserInfo& u) { return u.getPower(); }, most},
      {"{\"total_coin\":2147483647}", [](const UserInfo& u) { return u.getTotalCoin(); }, most},
      {"{\"pers\":[{\"id\":2147483647}]}", [](const UserInfo& u) { return u.getPer(0).id; }, mostId},
      {"{\"tasks\":[{\"id\":1,\"state\":-2147483648}]}",
       [](const UserInfo& u) { return u.getTasks()[0].state; }, -mostId},
  };
  for (const auto& c : cases) {
    store("res", encodeSaveText(c.json));
    Config::_userInfo = UserInfo();
    Config::readUserData();
    EXPECT_EQ(c.get(Config::_userInfo), c.want) << c.json;
    // Clipping must not set the text aside, or a record that reads well would be reported as
    // damaged.
    EXPECT_EQ(stored("res_damaged"), "") << c.json << ": a number out of range is no damage";
  }
}

TEST_F(ConfigSaveTest, ARecordNestedTooDeepIsDamagedAndKept) {
  // One round nests arrays, the other objects. A reader that calls itself for each opening would
  // need 200000 calls on the stack, so the first thing shown is that the read returns at all.
  // Nothing closes the openings, and the whole text must be kept despite its length.
  for (const char* open : {"[", "{\"a\":"}) {
    std::string json = "{\"lv\":3,\"coin\":9,\"x\":";
    for (int i = 0; i < 200000; ++i) json += open;
    const std::string value = encodeSaveText(json);
    store("res", value);
    store("res_damaged", "");
    Config::_userInfo = UserInfo();
    Config::readUserData();
    EXPECT_EQ(Config::_userInfo.getCoin(), 500) << open << ": the default record";
    EXPECT_EQ(stored("res_damaged"), value);
  }
}

TEST_F(ConfigSaveTest, EveryDamagedValueIsKeptApartOnce) {
  const std::string first = encodeSaveText("{\"lv\":");
  const std::string second = "not a record";
  // The kept keys are left alone between rounds. The first value takes the plain key, the third
  // round's value takes "_2", and the fourth round has to recognise the first value although
  // another was kept after it.
  for (const std::string& value : {first, first, second, first, second}) {
    store("res", value);
    Config::_userInfo = UserInfo();
    Config::readUserData();
  }
  EXPECT_EQ(stored("res_damaged"), first);
  EXPECT_EQ(stored("res_damaged_2"), second);
  EXPECT_EQ(stored("res_damaged_3"), "") << "a value already kept is not kept again";
}

TEST_F(ConfigSaveTest, OfTwoStoredRecordsTheOneThatReadsIsTaken) {
  const std::string good = encodeSaveText("{\"lv\":2,\"coin\":777}");
  const std::string bad = encodeSaveText("{\"lv\":2,\"coin\"");
  const std::string file = _dir.path("UserDefault.xml");
  // Both orders are tried, so that neither "the first entry wins" nor "the last entry wins" can
  // pass.
  for (bool goodFirst : {true, false}) {
    SCOPED_TRACE(goodFirst);
    // The instance has to go before the file is replaced by hand; the next getInstance then opens
    // the new file instead of answering from what it held in memory.
    engine::UserDefault::destroyInstance();
    std::filesystem::remove(file);
    const std::string a = goodFirst ? good : bad, b = goodFirst ? bad : good;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store opens the file.
    std::ofstream(file) << "<userDefault><entry key=\"res\" value=\"" << a << "\"/><entry key=\"res\" value=\""
                        << b << "\"/></userDefault>";
    Config::_userInfo = UserInfo();
    Config::readUserData();
    EXPECT_EQ(Config::_userInfo.getCoin(), 777);
    EXPECT_EQ(stored("res"), good);
    EXPECT_EQ(stored("res_damaged"), bad);
    // Dropping the instance leaves the file as the only source, which shows that the choice
    // reached the disk and was not made in memory alone.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(test_support::coinsOnDisk(file), 777) << "the store keeps the record that reads";
  }
}

TEST_F(ConfigSaveTest, AMissingOrDamagedLevelTableNeverLowersTheStoredLevel) {
  const std::string file = _dir.path("UserDefault.xml");
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing);
    store("res", encodeSaveText("{\"lv\":3,\"exp\":40,\"coin\":100}"));
    // A table that did not load holds no level; a damaged one holds others.
    Config::_mapUserLvInfo.clear();
    // Level 77 makes the table non-empty while still lacking the stored level 3, so a mere check
    // for an empty table would not be enough.
    if (!missing) Config::_mapUserLvInfo[77] = stUserLvInfo{};
    Config::_userInfo = UserInfo();
    Config::readUserData();
    // Level 3 is not in the table, so the blank record's 0 stays in memory.
    EXPECT_EQ(Config::_userInfo.getLv(), 0);
    Config::_userInfo.setCoin(150);
    // This is the step that could lose the level: it saves while memory says 0. The coins must
    // change on disk, yet the stored 3 has to stay, as the read with the good table shows further
    // down.
    Config::saveUserData(true);
    ASSERT_EQ(test_support::coinsOnDisk(file), 150);

    Config::loadTables();
    Config::_userInfo = UserInfo();
    Config::readUserData();
    EXPECT_EQ(Config::_userInfo.getLv(), 3) << "the good table reads the level the record kept";
    EXPECT_EQ(Config::_userInfo.getExp(), 40);
    EXPECT_EQ(Config::_userInfo.getCoin(), 150);
  }
}

// [SECTION] Saves killed at any moment

/// Where a save is when the process dies: building and enciphering the
/// record, then each step of the store's atomic write.
enum KillMoment { kBuilding, kOpening, kWriting, kSyncing, kRenaming, kSyncingFolder, kMoments };
// Indexed by KillMoment, so the order must follow the enum. kMoments is the number of moments and
// has no name of its own.
const char* const kMomentNames[kMoments] = {"building the record", "opening the temp file",
                                            "writing the temp file", "syncing the temp file",
                                            "renaming it over the store", "syncing the folder"};

/// What the saving child shares with the test, in memory both can see.
struct SaveProgress {
  // Written by the child and read by the test in another process while both run, hence the
  // atomics.
  std::atomic<int> saved{0};   ///< saves that returned
  std::atomic<int> moment{0};  ///< where the save in progress is
};

/// The child: changes the record and saves it, over and over, through the
/// real store, as the frame writer does, until it is killed. Save i stores
/// the coins first + i.
[[noreturn]] void keepSaving(SaveProgress* progress, int first) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
  // Turns the store's step into a moment by adding its number to kOpening: a step numbered 2
  // becomes moment 3, kSyncing. The steps must therefore be numbered from 0 in the order of the
  // moments. Returning false lets the write go on.
  host::setWriteHook([progress](host::WriteStep step, const std::string&) {
    progress->moment = kOpening + static_cast<int>(step);
    return false;
  });
  for (int i = 1;; ++i) {
    progress->moment = kBuilding;
    Config::_userInfo.setCoin(first + i);
    Config::saveUserData(false);
    Config::saveUserData(true);
    // Set only after the save has returned. A kill between the rename and this line leaves the
    // file one save ahead of the count, which the test has to allow for.
    progress->saved = i;
  }
}

int killRounds() {
  // atoi gives 0 for text that is no number, so an unset, unreadable, zero or negative setting
  // falls back to 100.
  const char* rounds = std::getenv("FISHGAME_SAVE_KILLS");
  return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 100;
}

// A child that keeps saving is killed with SIGKILL at random moments, each
// round at a moment picked from every step of a save; the store must then
// hold the last record saved or the one being saved, never nothing or
// garbage. FISHGAME_SAVE_KILLS=1000 makes it 1000 rounds (100 by default).
TEST_F(ConfigSaveTest, ARecordKilledAtAnyMomentOfItsSaveLeavesTheLastOrThePrevious) {
  // The fixed seed repeats the moments chosen, not the exact instants of the kills, which depend
  // on how the two processes are scheduled.
  const uint32_t seed = 20261225;
  SCOPED_TRACE("seed " + std::to_string(seed));
  engine::Random random(seed);
  const std::string file = _dir.path("UserDefault.xml");
  engine::UserDefault::destroyInstance();  // the children open the store themselves

  // The mapping must be shared: ordinary memory is copied at the fork, and the child's progress
  // would never be seen here.
  void* shared = ::mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  int kept[kMoments] = {};
  int replaced[kMoments] = {};
  const int rounds = killRounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Built anew in the same memory before each fork, so the counters start at 0 and the wait
    // below cannot be satisfied by the previous child's saves.
    auto* progress = new (shared) SaveProgress();
    // Gives each round its own range of coins. Round 2 saves 200001, 200002 and so on, so a record
    // left over from round 1 cannot pass for one of them.
    const int first = round * 100000;
    const int wanted = random.nextInt(kBuilding, kMoments - 1);
    // At least one save must have returned, or there would be no earlier record of this round for
    // the store to hold.
    const int atLeast = random.nextInt(1, 3);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never comes back from this call, so it does not run the rest of the test a second
    // time.
    if (child == 0) keepSaving(progress, first);

    // Kill when the save in progress is at the moment wanted; one that slips
    // by too often (a short step on a busy machine) takes whatever moment
    // the save is at after a couple of hundred saves.
    while (!(progress->saved >= atLeast &&
             (progress->moment == wanted || progress->saved > atLeast + 200))) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    // Only once the child has ended are the counters and the file at rest. Reading them sooner
    // could pair a count with a later record.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child died of something else";

    const int saved = progress->saved;
    const int moment = progress->moment;
    const std::optional<int> coins = test_support::coinsOnDisk(file);
    ASSERT_TRUE(coins.has_value()) << "no readable record after a kill while " << kMomentNames[moment];
    // With first at 300000 and two saves returned, the file may hold 300002, the last finished
    // save, or 300003, the one in progress. Anything else is a lost or mixed record.
    ASSERT_TRUE(*coins == first + saved || *coins == first + saved + 1)
        << "the store holds save " << *coins - first << " after save " << saved << ", killed while "
        << kMomentNames[moment];
    (*coins == first + saved ? kept : replaced)[moment]++;
  }
  ::munmap(shared, sizeof(SaveProgress));
  // Coins alone might not show a store that was set aside, since a later save can write a fresh
  // one in its place. The folder keeps the trace, so one search after all the rounds is enough.
  for (const auto& entry : std::filesystem::directory_iterator(_dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
        << "the store was set aside as damaged";
  }
  std::printf("%d kills; the store then held:\n", rounds);
  // The split shows where the new record takes over, and a moment with 0 kills was not covered in
  // this run.
  for (int m = 0; m < kMoments; ++m) {
    std::printf("  killed while %-28s %4d times: the last save %4d, the save in progress %4d\n", kMomentNames[m],
                kept[m] + replaced[m], kept[m], replaced[m]);
  }
}

}  // namespace
