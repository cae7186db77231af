// The JSON document cache: parse once, serve from memory until purged, and
// cache missing or broken files as a null root.
#include "gex/ConfigMgr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

// Writes small JSON files to a temporary directory, opens them through the shared manager, then
// changes or deletes them on disk to see whether the answer came from memory. The manager is
// purged before and after each test, so no document carries over from one to the next. Purging a
// path, or all of them, is what makes a changed file count.
class ConfigMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = _temp.path();
    engine::FileUtils::getInstance()->setSearchPaths({_dir});
    gex::ConfigMgr::purgeConfigMgr();
    mgr = gex::ConfigMgr::sharedConfigMgr();
  }
  void TearDown() override { gex::ConfigMgr::purgeConfigMgr(); }

  void writeFile(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next open.
    std::ofstream(_dir + "/" + name, std::ios::binary) << text;
  }
  void removeFile(const std::string& name) { std::remove((_dir + "/" + name).c_str()); }

  TempDir _temp;  ///< removed with the test
  std::string _dir;
  gex::ConfigMgr* mgr = nullptr;
};

TEST_F(ConfigMgrTest, SecondOpenServesTheCachedDocument) {
  writeFile("a.json", "{\"n\": 1}");
  const rapidjson::Value& first = mgr->open("a.json");
  ASSERT_TRUE(first.IsObject());
  writeFile("a.json", "{\"n\": 2}");
  removeFile("a.json");
  const rapidjson::Value& second = mgr->open("a.json");
  // The same address proves that the document was not parsed again, and the value 1 that neither
  // the rewrite nor the removal was noticed.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second["n"].GetInt(), 1);
}

TEST_F(ConfigMgrTest, PathsAreCachedExactlyAsSpelled) {
  writeFile("a.json", "[1, 2]");
  const rapidjson::Value& plain = mgr->open("a.json");
  const rapidjson::Value& doubled = mgr->open(".//a.json");
  // Both spellings reach one file but make two entries, so dropping one leaves the other.
  EXPECT_NE(&plain, &doubled);
  EXPECT_TRUE(plain.IsArray());
  EXPECT_TRUE(doubled.IsArray());
  EXPECT_TRUE(mgr->purge(".//a.json"));
  // Purging reports whether there was an entry to drop; the second time there is none.
  EXPECT_FALSE(mgr->purge(".//a.json"));
  EXPECT_TRUE(mgr->purge("a.json"));
}

TEST_F(ConfigMgrTest, PurgeMakesTheNextOpenReadTheFileAgain) {
  EXPECT_FALSE(mgr->purge("never.json"));
  writeFile("a.json", "{\"n\": 1}");
  mgr->open("a.json");
  writeFile("a.json", "{\"n\": 2}");
  EXPECT_TRUE(mgr->purge("a.json"));
  EXPECT_EQ(mgr->open("a.json")["n"].GetInt(), 2);
  writeFile("a.json", "{\"n\": 3}");
  // Drops the entry without naming its path.
  mgr->purgeAll();
  EXPECT_EQ(mgr->open("a.json")["n"].GetInt(), 3);
}

TEST_F(ConfigMgrTest, MissingOrBrokenFilesAreCachedAsNull) {
  const struct {
    const char* name;
    const char* text;  // nullptr: no file
  } cases[] = {
      {"missing.json", nullptr},
      {"empty.json", ""},
      {"broken.json", "{\"n\": "},
      {"trailing.json", "[1] x"},
  };
  for (const auto& c : cases) {
    if (c.text) writeFile(c.name, c.text);
    // The first open stores the failure. "[1] x" fails too, since text after the value makes the
    // whole document invalid.
    EXPECT_TRUE(mgr->open(c.name).IsNull()) << c.name;
    // A later good file is not looked at until the path is purged.
    writeFile(c.name, "[1]");
    EXPECT_TRUE(mgr->open(c.name).IsNull()) << c.name;
    mgr->purge(c.name);
    EXPECT_TRUE(mgr->open(c.name).IsArray()) << c.name;
  }
}

}  // namespace
