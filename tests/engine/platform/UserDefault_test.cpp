// Key-value store: typed values and defaults, persistence across instances,
// crash safety of the write, damaged files set aside (moved when nothing in
// them reads, copied when a part does), and a folder in the store's place.
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// Points the UserDefault singleton at a file in a temporary folder of the test's own. Persistence
// is checked by saving with flush, dropping the instance and reading the file back through a new
// one.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::UserDefault::setStorePath(dir.path("UserDefault.xml")); }
  // Runs before `dir` is destroyed, so the store path no longer leads into the folder by then.
  void TearDown() override { engine::UserDefault::setStorePath(""); }

  /// Drops the live instance so the next access reads the file again.
  engine::UserDefault* reopen() {
    // Pointers from an earlier getInstance dangle after this, so callers must go on with the
    // returned one.
    engine::UserDefault::destroyInstance();
    return engine::UserDefault::getInstance();
  }

  TempDir dir;
};

TEST_F(UserDefaultTest, MissingKeysAndUnreadableValuesGiveTheFallback) {
  auto* store = engine::UserDefault::getInstance();
  EXPECT_EQ(store->getStringForKey("none", "fb"), "fb");
  EXPECT_EQ(store->getIntegerForKey("none", 7), 7);
  EXPECT_TRUE(store->getBoolForKey("none", true));

  // The whole text has to be a number that fits an int. "12x" is not read as 12, and 99999999999,
  // above the 32-bit limit of 2147483647, is not clamped: both give the fallback.
  const std::pair<const char*, int> ints[] = {{"12", 12}, {"-5", -5}, {"", 99}, {"12x", 99},
                                              {"99999999999", 99}, {"abc", 99}};
  for (const auto& [text, expected] : ints) {
    store->setStringForKey("n", text);
    EXPECT_EQ(store->getIntegerForKey("n", 99), expected) << text;
  }
  struct BoolCase {
    const char* text;
    bool fallback;
    bool expected;
  };
  // Only the exact words count, so "1" and "yes" give whatever the fallback is. For "true" and
  // "false" the fallback is the opposite value, which shows that the text was really read.
  for (const BoolCase c : {BoolCase{"true", false, true}, BoolCase{"false", true, false},
                           BoolCase{"1", false, false}, BoolCase{"yes", true, true}}) {
    store->setStringForKey("b", c.text);
    EXPECT_EQ(store->getBoolForKey("b", c.fallback), c.expected) << c.text;
  }
}

TEST_F(UserDefaultTest, FlushedValuesSurviveANewInstance) {
  // An XML reader turns raw tabs and line ends in an attribute into spaces, and XML 1.0 does not
  // allow byte 0x01 at all. The store therefore has to escape these in a form its own reader turns
  // back.
  const std::string awkward = "a<b>&\"quote\" 'tick'\ttab\nline\r\x01\x1F \xE4\xBD\xA0";
  auto* store = engine::UserDefault::getInstance();
  store->setStringForKey("res", "2t0pp7gOZ+6yf5xn??");
  store->setStringForKey("awkward", awkward);
  store->setIntegerForKey("level", -42);
  store->setBoolForKey("isMusic", false);
  ASSERT_TRUE(store->flush());

  store = reopen();
  EXPECT_EQ(store->getStringForKey("res"), "2t0pp7gOZ+6yf5xn??");
  EXPECT_EQ(store->getStringForKey("awkward"), awkward);
  EXPECT_EQ(store->getIntegerForKey("level"), -42);
  // The fallback is true, so false can only come from the stored value.
  EXPECT_FALSE(store->getBoolForKey("isMusic", true));
}

TEST_F(UserDefaultTest, CrashBeforeTheRenameKeepsTheOldContent) {
  auto* store = engine::UserDefault::getInstance();
  store->setStringForKey("res", "old record");
  ASSERT_TRUE(store->flush());
  // A crash mid-save leaves only a half-written temp file beside the store.
  dir.write("UserDefault.xml.tmp", "<userDefault><entry key=\"res\" value=\"new rec");

  store = reopen();
  // Opening reads the store file alone; the leftover temporary file is neither used nor taken for
  // damage.
  EXPECT_EQ(store->getStringForKey("res"), "old record");
  store->setStringForKey("res", "new record");
  // The leftover still sits at the temporary name, so the save has to be able to write over it.
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(reopen()->getStringForKey("res"), "new record");
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheOldFileAndRetriesTheChangesLater) {
  auto* store = engine::UserDefault::getInstance();
  store->setStringForKey("res", "old record");
  ASSERT_TRUE(store->flush());
  // Something in the way of the temporary file makes the next write fail.
  std::filesystem::create_directories(dir.path("UserDefault.xml.tmp"));
  store->setStringForKey("res", "new record");
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getStringForKey("res"), "new record") << "the change stays in memory";
  // The save fills the temporary file first and renames it over the store only when that has
  // worked, so a failure at the first step never touches the old content.
  EXPECT_NE(dir.read("UserDefault.xml").find("old record"), std::string::npos)
      << "the file on disk is untouched";
  std::filesystem::remove(dir.path("UserDefault.xml.tmp"));
  EXPECT_TRUE(store->flush()) << "still unsaved, so the next flush writes it";
  EXPECT_EQ(reopen()->getStringForKey("res"), "new record");
}

TEST_F(UserDefaultTest, DamagedFileIsSetAsideAndReadsAsEmpty) {
  const std::string damaged[] = {"<userDefault><entry key=", "not xml at all", "<otherRoot/>"};
  // Earlier copies stay in the folder, so the number in the name rises by one with each damaged
  // file: the third text ends up in UserDefault.xml.damaged-3.
  int n = 0;
  for (const std::string& text : damaged) {
    ++n;
    dir.write("UserDefault.xml", text);
    auto* store = reopen();
    EXPECT_EQ(store->getStringForKey("res", "none"), "none") << text;
    EXPECT_EQ(dir.read("UserDefault.xml.damaged-" + std::to_string(n)), text);
    EXPECT_FALSE(std::filesystem::exists(dir.path("UserDefault.xml")));
  }
  // The third file has been moved away, so no store file exists at this point. The instance that
  // met the damage must still be able to save a new one.
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey("level", 3);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(reopen()->getIntegerForKey("level"), 3);
}

/// A store of three entries, as the game writes it.
std::string storeOfThree() {
  // Made by the store's own writer, so the tests that damage this text start from one that parses.
  return engine::UserDefault::storeText({{"isMusic", "true"}, {"res", "dE2t9Kq0"}, {"isEffect", "false"}});
}

TEST_F(UserDefaultTest, APartlyReadableFileIsCopiedAsideBeforeItIsOverwritten) {
  const std::string good = storeOfThree();
  // Each case replaces one fragment and leaves the isMusic entry alone, so part of the file always
  // reads. In "key twice", isEffect is renamed to res, which gives two entries for res.
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } damage[] = {
      {"element name", "<entry key=\"res\"", "<entrx key=\"res\""},
      {"key name", "<entry key=\"res\"", "<entry kez=\"res\""},
      {"value name", "value=\"dE2t9Kq0\"", "valuf=\"dE2t9Kq0\""},
      {"key twice", "key=\"isEffect\"", "key=\"res\""},
      {"text in the root", "<entry key=\"res\"", "x<entry key=\"res\""},
      {"a third attribute", "<entry key=\"res\"", "<entry a=\"1\" key=\"res\""},
  };
  for (const auto& d : damage) {
    SCOPED_TRACE(d.what);
    // The number of a copy depends on the copies already there, so each case needs an empty folder
    // to start again at damaged-1.
    for (const auto& old : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(old.path());
    std::string text = good;
    // If the fragment were absent, the text would stay undamaged and the case would prove nothing.
    ASSERT_NE(text.find(d.from), std::string::npos);
    text.replace(text.find(d.from), std::string(d.from).size(), d.to);
    dir.write("UserDefault.xml", text);

    auto* store = reopen();
    EXPECT_EQ(store->getStringForKey("isMusic"), "true") << "the entries that read are kept";
    EXPECT_EQ(dir.read("UserDefault.xml.damaged-1"), text);
    // A partly readable file is copied and not moved, so this second opening meets the same
    // damaged file again and must not make another copy.
    reopen();
    EXPECT_FALSE(std::filesystem::exists(dir.path("UserDefault.xml.damaged-2"))) << "one copy of one file";
    store = engine::UserDefault::getInstance();
    store->setStringForKey("res", "new record");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(dir.read("UserDefault.xml.damaged-1"), text) << "the copy outlives the save";
  }
}

TEST_F(UserDefaultTest, AKeyHeldTwiceGivesEveryValueInFileOrder) {
  dir.write("UserDefault.xml",
            "<userDefault><entry key=\"res\" value=\"first\"/><entry key=\"a\" value=\"1\"/>"
            "<entry key=\"res\" value=\"second\"/></userDefault>");
  auto* store = reopen();
  EXPECT_EQ(store->getStringsForKey("res"), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(store->getStringsForKey("a"), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(store->getStringsForKey("none").empty());
  // The new value equals the first one held, yet the call must not be skipped as no change:
  // setting a key also drops its further values.
  store->setStringForKey("res", "first");
  EXPECT_EQ(store->getStringsForKey("res"), (std::vector<std::string>{"first"}));
}

// Every one-bit flip anywhere in a store file: after the store is opened,
// changed and saved, what the file held is either all in the new file or
// kept whole in a copy beside it.
TEST_F(UserDefaultTest, NoOneBitDamageIsOverwrittenWithoutACopy) {
  const std::string good = storeOfThree();
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      for (const auto& old : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(old.path());
      std::string text = good;
      // Flips exactly one bit; the cast is needed because the operands of ^ are promoted to int.
      text[at] = static_cast<char>(text[at] ^ (1 << bit));
      dir.write("UserDefault.xml", text);
      auto* store = reopen();
      // A change is made so that flush has something to save over the damaged file.
      store->setStringForKey("other", "x");
      ASSERT_TRUE(store->flush());
      engine::UserDefault::destroyInstance();

      engine::UserDefault::Values now;
      ASSERT_TRUE(engine::UserDefault::parseStoreText(dir.read("UserDefault.xml"), now));
      // "other" was added by this test; without it, `now` is what the save carried over from the
      // damaged file.
      now.erase("other");
      engine::UserDefault::Values before;
      // A flip can leave well-formed text: bit 0 turns the "d" of dE2t9Kq0 (0x64) into "e" (0x65).
      // Such a value counts as kept if the new file holds it too. Where the text does not parse or
      // the values differ, an exact copy must exist.
      const bool keptWhole = engine::UserDefault::parseStoreText(text, before) && now == before;
      EXPECT_TRUE(keptWhole || dir.read("UserDefault.xml.damaged-1") == text)
          << "byte " << at << " bit " << bit << ": " << text;
    }
  }
}

TEST_F(UserDefaultTest, AFolderInThePlaceOfTheStoreIsNeverMoved) {
  dir.write("store/keep.txt", "the folder's own file");
  engine::UserDefault::setStorePath(dir.path("store"));
  auto* store = engine::UserDefault::getInstance();
  // A folder cannot be read as a store, so it acts like a missing file and the fallback comes
  // back.
  EXPECT_EQ(store->getStringForKey("res", "none"), "none");
  store->setStringForKey("res", "record");
  EXPECT_FALSE(store->flush()) << "a save over a folder fails";
  engine::UserDefault::destroyInstance();
  EXPECT_EQ(dir.read("store/keep.txt"), "the folder's own file");
  // Setting aside is for files: moving this folder as if it were a damaged store would carry
  // keep.txt away with it.
  EXPECT_FALSE(std::filesystem::exists(dir.path("store.damaged-1")));
}

}  // namespace
