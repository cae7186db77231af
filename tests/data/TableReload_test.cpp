// Reading a table again while the game runs: a good text replaces the table
// (and the tables that copy from it), a broken one or one out of range
// changes nothing and names the line; records handed out before stay valid.
#include "data/TableReload.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DataFixture.h"
#include "data/TableRules.h"

namespace {

// Feeds new table texts to data::reloadTable while the fixture tables are loaded and checks both
// the result it reports and what Config returns afterwards. A good text has to replace its table,
// while a faulty one has to leave the tables as they were. Item records are copied into other
// tables, so reloading items also needs the texts of those tables; fixtureText supplies them and
// returns an empty text when a file can't be opened. The last test leaves the fixtures and runs
// the rules over the game's own tables.
std::string fixtureText(const std::string& file) {
  std::ifstream in(std::string(DATA_FIXTURE_DIR) + "/gres/dat/" + file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TableReloadTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    Config::loadTables();
  }
};

TEST_F(TableReloadTest, GoodTextReplacesTheTable) {
  const data::ReloadResult r = data::reloadTable(
      "weapon.dat", "[\n  {\"lv\": 1, \"coin\": 7, \"bullet_lv\": 1, \"speed\": 12, \"shoot\": 2500}\n]\n");
  EXPECT_TRUE(r.ok) << r.toast();
  EXPECT_EQ(r.toast(), "weapon.dat reloaded");
  EXPECT_EQ(Config::getWeaponInfo(1).coin, 7);
  // The count matches the single record of the new text: a reload replaces the whole table and
  // doesn't merge into the old one.
  EXPECT_EQ(Config::getWeaponCount(), 1);
}

TEST_F(TableReloadTest, MistakesChangeNothingAndNameTheLine) {
  const struct {
    const char* file;
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"fish.dat", "[\n  {\"lv\": 1, \"coin\": 2}\n  {\"lv\": 2}\n]", 2, "missing a comma"},
      {"fish.dat", "[\n  {\"lv\": 1,\n   \"catch_chances\": [600, 1500]}\n]", 3,
       "catch_chances[1] is 1500, more than 1000"},
      {"weapon.dat", "[\n {\"lv\": 1},\n {\"lv\": 2,\n  \"coin\": -3}\n]", 4, "coin is -3, less than 0"},
      {"shoal.dat", "[{\"lv\": 0,\n \"min_num\": 5, \"max_num\": 2}]", 2, "min_num is more than max_num"},
      {"common.dat", "[{\"id\": \"fish_born_time\", \"value\": \"fast\"}]", 1, "not a whole number"},
      {"combo.dat", "{\"lv\": 0}", 1, "one list of records"},
      {"mess.dat", "[{\"id\": \"exit_title\",\n \"de\": 3}]", 2, "de is 3, not a text"},
      {"item.dat", "", 1, "empty"},
  };
  for (const auto& c : cases) {
    // A copy taken before the reload, so the comparison below is with the old values and not with
    // whatever the table holds by then.
    const stFishInfo fishBefore = Config::getFishInfo(1);
    const int coinBefore = Config::getWeaponInfo(1).coin;
    const data::ReloadResult r = data::reloadTable(c.file, c.text);
    EXPECT_FALSE(r.ok) << c.file << ": " << c.text;
    EXPECT_EQ(r.line, c.line) << r.toast();
    EXPECT_NE(r.toast().find(c.says), std::string::npos) << r.toast();
    // Searching backwards from position 0 can match only at the very start, so this requires the
    // message to begin with the file name and line.
    EXPECT_EQ(r.toast().rfind(std::string(c.file) + " line ", 0), 0u) << r.toast();
    EXPECT_EQ(Config::getFishInfo(1).catch_chances, fishBefore.catch_chances) << c.file;
    EXPECT_EQ(Config::getWeaponInfo(1).coin, coinBefore) << c.file;
  }
}

TEST_F(TableReloadTest, SwimmingFishKeepTheirRecordTheNextOneGetsTheNew) {
  // A pointer into the loaded table, followed again after the reload. It stays valid only if the
  // reload neither destroys nor overwrites the old record.
  const stFishInfo* swimming = &Config::_mapFishInfo.at(1);
  const data::ReloadResult r = data::reloadTable("fish.dat", "[{\"lv\": 1, \"coin\": 9, \"catch_chances\": [5]}]");
  ASSERT_TRUE(r.ok) << r.toast();
  EXPECT_EQ(swimming->coin, 2) << "the old record lives on for the fish that hold it";
  EXPECT_EQ(swimming->catch_chances, (std::vector<int>{600, 500, 400}));
  EXPECT_EQ(Config::getFishInfo(1).coin, 9);
  EXPECT_EQ(Config::getFishInfo(1).catch_chances, std::vector<int>{5});
}

TEST_F(TableReloadTest, ItemsReloadTheTablesThatCopyThem) {
  const std::string items =
      "[{\"id\": \"pause\", \"icon\": \"item_pause.png\", \"name\": \"Freeze\"},"
      " {\"id\": \"fast\", \"name\": \"Rapid fire\"}, {\"id\": \"coin\", \"name\": \"Coins\"}]";
  // The callback hands over the text of each further table that has to be read again, and returns
  // false when there is none.
  const data::ReloadResult r = data::reloadTable("item.dat", items, [](const std::string& file, std::string* text) {
    *text = fixtureText(file);
    return !text->empty();
  });
  ASSERT_TRUE(r.ok) << r.toast();
  EXPECT_EQ(Config::getItemInfo("pause").name, "Freeze");
  // Drop 0 of fish 1 is the "pause" item, called "Time stop" in the fixture. The new name shows
  // that the fish table was built again, although only the item text was passed in.
  EXPECT_EQ(Config::getFishInfo(1).drops.at(0).item.name, "Freeze") << "fish drops copy the new item";
}

TEST_F(TableReloadTest, TheGameReadsTheTableFromTheNewTextFromThenOn) {
  ASSERT_TRUE(data::reloadTable("coin.dat", "[{\"coin\": 0, \"catch\": 77}]").ok);
  Config::loadTables();  // a later full load (a new start of the tables) sees the edit too
  // The fixture gives 50 for this amount, so 77 can only come from the reloaded text.
  EXPECT_EQ(Config::getCoinCath(5), 77);
}

TEST_F(TableReloadTest, OnlyTheGamesTablesReload) {
  // The text "[]" is well formed, so the refusal is due to the name. "../fish.dat" is refused too:
  // a path is not shortened to the table name at its end.
  for (const char* name : {"user_ini.dat", "../fish.dat", "ini.dat", "nothing.dat"}) {
    const data::ReloadResult r = data::reloadTable(name, "[]");
    EXPECT_FALSE(r.ok) << name;
    EXPECT_FALSE(data::isTuningTable(name)) << name;
  }
  // Every table of the game but the start-up file and the first-run record is tunable.
  for (const char* name : {"fish.dat", "weapon.dat", "mess.dat", "path.dat", "shop.dat", "common.dat"})
    EXPECT_TRUE(data::isTuningTable(name)) << name;
}

TEST_F(TableReloadTest, TheShippedTablesPassTheirRules) {
  for (const std::string& file : data::tuningTables()) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/gres/dat/" + file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // Comes before the rules, which need a parsed document. A table file that can't be opened
    // reads as empty text, which is a parse error, so it fails here as well.
    ASSERT_FALSE(doc.HasParseError()) << file;
    const auto problems = data::checkTable(file, doc);
    EXPECT_TRUE(problems.empty()) << file << ": " << (problems.empty() ? "" : problems.front().message);
  }
}

}  // namespace
