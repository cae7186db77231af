// Key-value store: typed values and defaults, persistence across instances,
// crash safety of the write, and damaged files set aside.
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

// The temporary directory is a member, so it exists before SetUp points the store into it and is
// removed only after TearDown has cleared the path again.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::UserDefault::setStorePath(dir.path("UserDefault.xml")); }
  void TearDown() override { engine::UserDefault::setStorePath(""); }

  /// Drops the live instance so the next access reads the file again.
  engine::UserDefault* reopen() {
    // A pointer obtained earlier from getInstance() must not be used after this, which is why the
    // tests reassign store or use the returned pointer directly.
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

  // The whole text has to be a number that fits an int: "12x" gives the fallback 99 and not 12,
  // and 99999999999 is beyond 2147483647.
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
  // Each fallback is picked so that a wrong reading shows. Taking "1" as true would miss the
  // expected false, and taking "yes" as false would miss the expected true.
  for (const BoolCase c : {BoolCase{"true", false, true}, BoolCase{"false", true, false},
                           BoolCase{"1", false, false}, BoolCase{"yes", true, true}}) {
    store->setStringForKey("b", c.text);
    EXPECT_EQ(store->getBoolForKey("b", c.fallback), c.expected) << c.text;
  }
}

TEST_F(UserDefaultTest, FlushedValuesSurviveANewInstance) {
  // XML 1.0 has no way to hold \x01 or \x1F, even as character references, and a parser turns a
  // raw tab or line break in an attribute into a space. Escaping only the markup characters would
  // therefore not bring this string back.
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
  // The fallback is the opposite of the stored value, so a lost key would fail here.
  EXPECT_FALSE(store->getBoolForKey("isMusic", true));
}

TEST_F(UserDefaultTest, CrashBeforeTheRenameKeepsTheOldContent) {
  auto* store = engine::UserDefault::getInstance();
  store->setStringForKey("res", "old record");
  ASSERT_TRUE(store->flush());
  // A crash mid-save leaves only a half-written temp file beside the store.
  dir.write("UserDefault.xml.tmp", "<userDefault><entry key=\"res\" value=\"new rec");

  store = reopen();
  EXPECT_EQ(store->getStringForKey("res"), "old record");
  // The stale temporary file is still in place, so this save also has to get past it.
  store->setStringForKey("res", "new record");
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
  EXPECT_NE(dir.read("UserDefault.xml").find("old record"), std::string::npos)
      << "the file on disk is untouched";
  // Removes the directory only because it is empty; a non-empty one would make this call throw.
  std::filesystem::remove(dir.path("UserDefault.xml.tmp"));
  // No setter runs between the two flushes, so the new value can reach the disk only if the failed
  // flush left it marked as unsaved.
  EXPECT_TRUE(store->flush()) << "still unsaved, so the next flush writes it";
  EXPECT_EQ(reopen()->getStringForKey("res"), "new record");
}

TEST_F(UserDefaultTest, DamagedFileIsSetAsideAndReadsAsEmpty) {
  // Three kinds of damage: markup cut off inside a tag, text without markup, and well-formed XML
  // with the wrong root element.
  const std::string damaged[] = {"<userDefault><entry key=", "not xml at all", "<otherRoot/>"};
  int n = 0;
  for (const std::string& text : damaged) {
    ++n;
    dir.write("UserDefault.xml", text);
    auto* store = reopen();
    EXPECT_EQ(store->getStringForKey("res", "none"), "none") << text;
    // The number rises with each damaged file, so a later one does not overwrite those set aside
    // before.
    EXPECT_EQ(dir.read("UserDefault.xml.damaged-" + std::to_string(n)), text);
    EXPECT_FALSE(std::filesystem::exists(dir.path("UserDefault.xml")));
  }
  // Keeps the instance that met the last damaged file, to show that it can still save a fresh
  // store.
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey("level", 3);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(reopen()->getIntegerForKey("level"), 3);
}

}  // namespace
