// The game's languages: the messages in the language shown (English where a
// text is missing), table and layout texts that name a message, the
// language a start picks, and the player's choice kept in the store.
#include "data/Language.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/TableReload.h"
#include "engine/platform/UserDefault.h"
#include "gex/LayoutText.h"

namespace {

// Checks which language texts appear in and which one a start picks, using two small tables put in
// through data::reloadTable after the normal load. The messages leave gaps on purpose, one missing
// text and one empty, so that the fall back to English shows. The current, forced, device and
// stored languages are all shared state: set-up begins with English and an empty stored choice,
// and tear-down clears the forced and device languages again.
const char* const kMessages =
    "[{\"id\": \"cap_buy\", \"des\": \"BUY\", \"es\": \"COMPRAR\", \"de\": \"KAUFEN\", \"zh\": \"购买\", \"ja\": \"購入\"},"
    " {\"id\": \"des_pause\", \"des\": \"Freezes the sea.\", \"de\": \"Friert das Meer ein.\", \"ja\": \"\"}]";
// The first "des" is the id of a message and gets translated; the second matches no id and must
// come through untouched.
const char* const kItems = "[{\"id\": \"pause\", \"name\": \"name_pause.png\", \"des\": \"des_pause\"},"
                           " {\"id\": \"coin\", \"des\": \"Plain words\"}]";

class LanguageTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Keeps the test's choices in a file of its own. That file can survive a run, so the stored
    // language is emptied right after.
    engine::UserDefault::setStorePath(::testing::TempDir() + "language_store.xml");
    engine::UserDefault::getInstance()->setStringForKey(data::kLanguageKey, "");
    Config::loadTables();
    Config::setLanguage("en");
    ASSERT_TRUE(data::reloadTable("mess.dat", kMessages).ok);
    ASSERT_TRUE(data::reloadTable("item.dat", kItems).ok);
  }
  void TearDown() override {
    Config::setLanguage("en");
    data::forceLanguage("");
    data::setDeviceLanguage("");
    DataFixture::TearDown();
  }
};

TEST_F(LanguageTest, MessagesAndTheTextsThatNameThemShowInTheGamesLanguage) {
  const struct {
    const char* code;
    const char* buy;
    const char* pause;
  } cases[] = {
      {"en", "BUY", "Freezes the sea."},
      {"es", "COMPRAR", "Freezes the sea."},  // no Spanish text: English
      {"de", "KAUFEN", "Friert das Meer ein."},
      {"zh", "购买", "Freezes the sea."},
      {"ja", "購入", "Freezes the sea."},  // an empty text: English
      {"fr", "BUY", "Freezes the sea."},   // not one of the game's: English
  };
  for (const auto& c : cases) {
    Config::setLanguage(c.code);
    // For "fr" this expects English, although the case before it left Japanese set: an unknown
    // code resets the language and doesn't keep the last one.
    EXPECT_EQ(Config::getLanguage(), data::isLanguage(c.code) ? c.code : "en");
    EXPECT_EQ(Config::getMess("cap_buy"), c.buy) << c.code;
    EXPECT_EQ(Config::getItemInfo("pause").des, c.pause) << c.code;
    EXPECT_EQ(Config::getItemInfo("coin").des, "Plain words") << "a text that names no message shows as written";
    EXPECT_EQ(Config::getItemInfo("pause").name, "name_pause.png") << "picture names are no texts";
    EXPECT_EQ(gex::layoutText("cap_buy"), c.buy) << "layouts show messages as the tables do";
  }
}

TEST_F(LanguageTest, AStartPicksTheForcedTheStoredTheDevicesLanguageOrEnglish) {
  // The first usable code wins, in the order forced, stored, device, then English. An unknown code
  // counts as unset: a stored "xx" lets the device's "es" through, and a forced "xx" with nothing
  // else gives "en".
  const struct {
    const char* forced;
    const char* stored;
    const char* device;
    const char* start;
  } cases[] = {
      {"", "", "", "en"},    {"", "", "ja", "ja"},   {"", "de", "ja", "de"},
      {"zh", "de", "ja", "zh"}, {"", "xx", "es", "es"}, {"xx", "", "", "en"},
  };
  for (const auto& c : cases) {
    data::forceLanguage(c.forced);
    data::setDeviceLanguage(c.device);
    engine::UserDefault::getInstance()->setStringForKey(data::kLanguageKey, c.stored);
    EXPECT_EQ(data::startLanguage(), c.start) << c.forced << "/" << c.stored << "/" << c.device;
  }
}

TEST_F(LanguageTest, TheChoiceIsStoredUnderItsKey) {
  Config::chooseLanguage("de");
  // The key is spelled out instead of using data::kLanguageKey, so changing the constant fails
  // here; with another key, choices already stored would no longer be found.
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("language", ""), "de");
  EXPECT_EQ(data::startLanguage(), "de");
}

TEST(LanguageOfLocale, TheLocalesLanguagePartWhenTheGameHasIt) {
  // What follows the language, such as "_MX" or ".UTF-8", is ignored, and so is case: "DE" gives
  // "de". Languages the game lacks, like "pt", and the plain "C" locale give "en".
  const struct {
    const char* locale;
    const char* code;
  } cases[] = {{"de_DE.UTF-8", "de"}, {"es_MX", "es"}, {"zh_CN.UTF-8", "zh"}, {"ja_JP.eucJP", "ja"},
               {"en_GB", "en"},       {"pt_BR", "en"}, {"C.UTF-8", "en"},     {"", "en"},
               {"DE", "de"}};
  for (const auto& c : cases) EXPECT_EQ(data::languageOfLocale(c.locale), c.code) << c.locale;
}

}  // namespace
