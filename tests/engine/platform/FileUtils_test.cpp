// File utilities: search-path resolution, reads and existence checks, the
// pack answering first, loading the pack from disk, the writable folder.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ResourcePack.h"
#include "support/TempDir.h"

namespace {

using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The iterator range keeps zero bytes inside `s`, provided the string itself was built with an
// explicit length.
std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The engine knows no key of its own: each application hands in its cipher.
const char* const kKey = "pack key of test!";
const uint8_t kMask = 0xA7;

// FileUtils is a singleton that carries search paths, remembered names, the installed pack and its
// cipher. Every test therefore starts from a new instance and has a temporary folder of its own.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An instance left alive by a test elsewhere in the same program would otherwise be handed
    // back by getInstance, with its old state.
    engine::FileUtils::destroyInstance();
    files = engine::FileUtils::getInstance();
    // Key and mask must equal those used in writePack, or initReadRes cannot open what that helper
    // wrote. Tests that call setPackKey later break this match until they set kKey again.
    files->setPackKey(kKey);
    files->setPackMask(kMask);
  }
  void TearDown() override { engine::FileUtils::destroyInstance(); }

  /// Writes a stored pack of `content` to `name` in the temp folder.
  std::string writePack(const std::string& name, const Files& content) {
    const auto stored = engine::ResourcePack::seal(content, kKey, kMask);
    // The sealed bytes may hold zeros, so the string is built from iterators and not from a C
    // string.
    return dir.write(name, std::string(stored.begin(), stored.end()));
  }

  // A member outlives TearDown, so the FileUtils instance is gone before this folder object is
  // destroyed.
  TempDir dir;
  // Borrowed from the singleton: TearDown destroys the object, so the pointer must not be used
  // after that.
  engine::FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
  dir.write("low/shared.txt", "low");
  dir.write("high/shared.txt", "high");
  dir.write("low/only-low.txt", "only");
  files->setSearchPaths({dir.path("high"), dir.path("low")});

  // shared.txt lies in both folders and the earlier path, high, answers; only-low.txt falls
  // through to the second. A name found nowhere comes back unchanged, so a non-empty result does
  // not prove that the file exists.
  const std::pair<const char*, std::string> cases[] = {
      {"shared.txt", dir.path("high/shared.txt")},
      {"only-low.txt", dir.path("low/only-low.txt")},
      {"missing.txt", "missing.txt"},
      {"", ""},
  };
  for (const auto& [name, full] : cases) EXPECT_EQ(files->fullPathForFilename(name), full) << name;
  EXPECT_EQ(files->getStringFromFile("shared.txt"), "high");

  // low is already in the list, behind high. With `true` it has to come in front, and the earlier
  // answer for shared.txt has to be forgotten, or the next read would still give "high".
  files->addSearchPath(dir.path("low"), true);
  EXPECT_EQ(files->getStringFromFile("shared.txt"), "low");
}

TEST_F(FileUtilsTest, FoundNamesAreRememberedUntilTheSearchPathsOrThePackChange) {
  dir.write("low/a.txt", "low");
  files->setSearchPaths({dir.path("high"), dir.path("low")});
  // This hit is remembered, while the miss on the next line must not be, since late.txt is created
  // afterwards and has to be found.
  EXPECT_EQ(files->fullPathForFilename("a.txt"), dir.path("low/a.txt"));
  EXPECT_EQ(files->fullPathForFilename("late.txt"), "late.txt");

  dir.write("high/a.txt", "high");  // shadows the remembered one only after a change
  dir.write("low/late.txt", "late");  // a name not found before is looked up again
  EXPECT_EQ(files->fullPathForFilename("a.txt"), dir.path("low/a.txt"));
  EXPECT_EQ(files->getStringFromFile("late.txt"), "late");

  // No file is ever written to this folder. Adding it matters because any change of the search
  // paths drops the remembered names, so a.txt is resolved again and high now wins over low.
  files->addSearchPath(dir.path("other"));
  EXPECT_EQ(files->getStringFromFile("a.txt"), "high");
  EXPECT_EQ(files->getStringFromFile("late.txt"), "late");
  auto pack = std::make_shared<engine::ResourcePack>();
  // late.txt was last resolved to the file in low. The packed copy is filed under high, so it can
  // answer only if installing the pack drops the remembered name as well.
  pack->add(dir.path("high/late.txt"), bytes("packed"));
  files->setResourcePack(pack);
  EXPECT_EQ(files->getStringFromFile("late.txt"), "packed");
}

TEST_F(FileUtilsTest, AbsoluteNamesBypassSearchPaths) {
  const std::string full = dir.write("abs.txt", "absolute");
  // Nothing is ever written under the only search path, so a hit below can come only from the name
  // itself.
  files->setSearchPaths({dir.path("nowhere")});
  EXPECT_EQ(files->fullPathForFilename(full), full);
  EXPECT_TRUE(files->isFileExist(full));
  EXPECT_EQ(files->getStringFromFile(full), "absolute");
}

TEST_F(FileUtilsTest, MissingEmptyAndFolderNamesReadAsNothing) {
  dir.write("sub/file.txt", "x");
  files->setSearchPaths({dir.path()});
  // "sub" does exist under the search path, but as a folder: it must count as no file, and reading
  // it must give nothing.
  for (const char* name : {"", "nope.txt", "sub"}) {
    EXPECT_FALSE(files->isFileExist(name)) << name;
    EXPECT_TRUE(files->getDataFromFile(name).empty()) << name;
  }
}

TEST_F(FileUtilsTest, BinaryFilesAreReadWhole) {
  // The explicit length of 6 is needed: built from the literal alone, the string would end at the
  // leading zero byte and be empty.
  const std::string blob("\0a\0\0b\xFF", 6);
  dir.write("blob.bin", blob);
  files->setSearchPaths({dir.path()});
  EXPECT_EQ(files->getDataFromFile("blob.bin"), bytes(blob));
}

TEST_F(FileUtilsTest, PackedCopyWinsOverTheFileOnDisk) {
  dir.write("res/gres/dat/fish.dat", "loose");
  dir.write("res/gres/dat/loose-only.dat", "loose only");
  files->setSearchPaths({dir.path("res")});
  auto pack = std::make_shared<engine::ResourcePack>();
  // Entries added by hand are filed under the full path. The short name used below reaches them
  // because the search path is put in front of it.
  pack->add(dir.path("res/gres/dat/fish.dat"), bytes("packed"));
  // A packed file of zero bytes exists, yet its data is empty, so emptiness of a read cannot stand
  // for absence.
  pack->add(dir.path("res/gres/dat/zero.dat"), {});
  files->setResourcePack(pack);

  EXPECT_EQ(files->getStringFromFile("gres/dat/fish.dat"), "packed");
  EXPECT_EQ(files->getStringFromFile("gres/dat/loose-only.dat"), "loose only");
  EXPECT_TRUE(files->isFileExist("gres/dat/zero.dat"));
  EXPECT_TRUE(files->getDataFromFile("gres/dat/zero.dat").empty());
  // No such file is on disk: the path returned is the name under which the pack holds the entry.
  EXPECT_EQ(files->fullPathForFilename("gres/dat/zero.dat"), dir.path("res/gres/dat/zero.dat"));
}

// A packed read is map lookups and a copy: the pack is asked under every
// search path and under the bare name before any folder is looked at, so a
// loose copy in an earlier folder, or one that appeared after the pack was
// opened, neither costs a disk look-up nor shadows the packed file.
TEST_F(FileUtilsTest, PackedNamesAreFoundBeforeAnyFolderIsLookedAt) {
  files->setSearchPaths({dir.path("first"), dir.path("second")});
  auto pack = std::make_shared<engine::ResourcePack>();
  pack->add(dir.path("second/gres/a.dat"), bytes("packed a"));
  pack->add("gres/b.dat", bytes("packed b"));  // no folder held it when the pack opened
  files->setResourcePack(pack);
  dir.write("first/gres/a.dat", "loose a");
  dir.write("first/gres/b.dat", "loose b");

  EXPECT_EQ(files->fullPathForFilename("gres/a.dat"), dir.path("second/gres/a.dat"));
  EXPECT_EQ(files->getStringFromFile("gres/a.dat"), "packed a");
  // This entry is filed under the bare name, so the resolved name has no folder in front, although
  // first/gres/b.dat now exists on disk.
  EXPECT_EQ(files->fullPathForFilename("gres/b.dat"), "gres/b.dat");
  EXPECT_EQ(files->getStringFromFile("gres/b.dat"), "packed b");
  EXPECT_TRUE(files->isFileExist("gres/b.dat"));
}

TEST_F(FileUtilsTest, InitReadResServesPackedNamesThatExistNowhereOnDisk) {
  dir.write("res/gres/dat/both.dat", "loose");
  writePack("res/zuka_res", {{"gres/dat/both.dat", bytes("packed")},
                             {"gres/dat/packed-only.dat", bytes(std::string("a\0b", 3))},
                             {"gres/empty.dat", {}}});
  files->setSearchPaths({dir.path("res")});
  // The pack file is itself found through the search paths, so those must be set before this call.
  // Its entries were written with relative names and answer to the same relative names below.
  ASSERT_TRUE(files->initReadRes("zuka_res"));

  EXPECT_EQ(files->getStringFromFile("gres/dat/both.dat"), "packed");
  EXPECT_EQ(files->getStringFromFile("gres/dat/packed-only.dat"), std::string("a\0b", 3));
  EXPECT_TRUE(files->isFileExist("gres/dat/packed-only.dat"));
  EXPECT_TRUE(files->isFileExist("gres/empty.dat"));
  EXPECT_FALSE(files->isFileExist("gres/dat/absent.dat"));
}

TEST_F(FileUtilsTest, PackThatCannotBeUsedLeavesTheLooseFiles) {
  dir.write("res/a.txt", "loose");
  dir.write("res/garbage_res", "not a pack at all, just text");
  files->setSearchPaths({dir.path("res")});
  writePack("res/empty_res", {});
  writePack("res/other_key_res", {{"a.txt", bytes("packed")}});

  for (const char* name : {"missing_res", "garbage_res", "empty_res"}) {
    // The result is not checked, because the three names need not agree on it: the pack from
    // empty_res does get installed. What they share is that the loose a.txt still answers.
    files->initReadRes(name);
    EXPECT_EQ(files->getStringFromFile("a.txt"), "loose") << name;
  }
  const auto emptyPack = files->getResourcePack();  // the one from empty_res
  files->setPackKey("some other key!!");
  EXPECT_FALSE(files->initReadRes("other_key_res"));  // sealed with the test key
  // A failed opening leaves the current pack in place, even an empty one, and does not reset it to
  // null.
  EXPECT_EQ(files->getResourcePack(), emptyPack);
  EXPECT_EQ(files->getStringFromFile("a.txt"), "loose");
}

TEST_F(FileUtilsTest, PackThatCannotBeUsedKeepsThePackInstalledBefore) {
  dir.write("res/a.txt", "loose");
  dir.write("res/garbage_res", "not a pack at all, just text");
  dir.write("res/zero_res", "");
  writePack("res/zuka_res", {{"a.txt", bytes("packed")}});
  writePack("res/other_key_res", {{"a.txt", bytes("other")}});
  files->setSearchPaths({dir.path("res")});
  ASSERT_TRUE(files->initReadRes("zuka_res"));
  // Held as a pointer, so the checks in the loop ask for the very same pack object and not just
  // for equal content.
  const auto installed = files->getResourcePack();

  files->setPackKey("some other key!!!");  // other_key_res does not open with it either
  // zuka_res is the file behind the installed pack. Asked for again under a wrong key it must
  // still fail, and must not be answered from the pack already held.
  for (const char* name : {"missing_res", "garbage_res", "zero_res", "zuka_res", "other_key_res"}) {
    EXPECT_FALSE(files->initReadRes(name)) << name;
    EXPECT_EQ(files->getResourcePack(), installed) << name;
    EXPECT_EQ(files->getStringFromFile("a.txt"), "packed") << name;
  }
  files->setPackKey(kKey);
  ASSERT_TRUE(files->initReadRes("other_key_res"));  // a pack that opens replaces it
  EXPECT_EQ(files->getStringFromFile("a.txt"), "other");
}

// A host may have the pack read and deciphered ahead (on a worker); the
// launch takes that only for the same file, key and mask, else reads anew.
TEST_F(FileUtilsTest, PackPreparedAheadIsTakenOnlyForTheSameFileAndCipher) {
  dir.write("res/a.txt", "loose");
  writePack("res/zuka_res", {{"a.txt", bytes("packed")}});
  writePack("res/other_res", {{"a.txt", bytes("other")}});
  files->setSearchPaths({dir.path("res")});

  // prepareReadRes is given the full path and initReadRes the short name, which the search paths
  // resolve to the same file.
  files->prepareReadRes(dir.path("res/zuka_res"));
  ASSERT_TRUE(files->initReadRes("zuka_res"));
  EXPECT_EQ(files->getPackState(), engine::FileUtils::PackState::Opened);
  EXPECT_EQ(files->getStringFromFile("a.txt"), "packed");

  files->prepareReadRes(dir.path("res/zuka_res"));  // another file is asked for
  ASSERT_TRUE(files->initReadRes("other_res"));
  // Had the prepared pack been taken regardless of the file, this would read "packed".
  EXPECT_EQ(files->getStringFromFile("a.txt"), "other");

  files->setPackKey("a key set too early");  // the launch sets the right one later
  // Read ahead under the wrong key, so this result is of no use to the launch. initReadRes has to
  // see that the key has changed since and open the file again with kKey.
  files->prepareReadRes(dir.path("res/zuka_res"));
  files->setPackKey(kKey);
  ASSERT_TRUE(files->initReadRes("zuka_res"));
  EXPECT_EQ(files->getStringFromFile("a.txt"), "packed");

  files->prepareReadRes(dir.path("res/missing_res"));
  EXPECT_FALSE(files->initReadRes("missing_res"));
  // The state describes the last attempt and not whether a pack is in use: it is None here while
  // the pack opened earlier still serves a.txt.
  EXPECT_EQ(files->getPackState(), engine::FileUtils::PackState::None);
  EXPECT_EQ(files->getStringFromFile("a.txt"), "packed");
}

TEST_F(FileUtilsTest, ReadFileTellsAnEmptyFileFromAMissingOne) {
  dir.write("res/zero-on-disk.txt", "");
  dir.write("res/text.txt", "text");
  dir.write("res/folder/inside.txt", "x");
  files->setSearchPaths({dir.path("res")});
  auto pack = std::make_shared<engine::ResourcePack>();
  pack->add(dir.path("res/zero-packed.txt"), {});
  files->setResourcePack(pack);

  const struct {
    const char* name;
    // nullopt means there is no such file; an empty string means a file that exists and holds zero
    // bytes.
    std::optional<std::string> content;
  } cases[] = {
      {"zero-on-disk.txt", ""}, {"zero-packed.txt", ""}, {"text.txt", "text"},
      {"missing.txt", std::nullopt}, {"folder", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = files->readFile(c.name);
    // Presence is compared first and stops the test on a mismatch, so a set `read` below implies
    // that c.content may be dereferenced.
    ASSERT_EQ(read.has_value(), c.content.has_value()) << c.name;
    if (read) {
      EXPECT_EQ(std::string(read->begin(), read->end()), *c.content) << c.name;
    }
    // The old read keeps answering empty for both.
    EXPECT_EQ(files->getStringFromFile(c.name), c.content.value_or("")) << c.name;
  }
  const std::string full = files->fullPathForFilename("text.txt");
  // A name that has been resolved once can be read directly, with the same result as going through
  // the lookup.
  EXPECT_EQ(files->readResolvedFile(full), files->readFile("text.txt"));
}

TEST_F(FileUtilsTest, WritablePathIsASettingEndingInASlash) {
  files->setWritablePath(dir.path("data/inner"));
  // The path was set without a trailing slash and comes back with one, so a file name can be
  // appended as it is.
  EXPECT_EQ(files->getWritablePath(), dir.path("data/inner/"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("data/inner")));
}

TEST_F(FileUtilsTest, DefaultWritablePathIsTheApplicationsDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv runs, since that call may invalidate the text getenv pointed to.
  // Afterwards `old` only tells whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.path("xdg").c_str(), 1);
  // Asking too early must not fix the answer: once the folder name is set, the same getter gives
  // the path under XDG_DATA_HOME.
  EXPECT_EQ(files->getWritablePath(), "./");  // no folder name handed in yet
  files->setDataFolderName("somegame");
  EXPECT_EQ(files->getWritablePath(), dir.path("xdg/somegame/"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("xdg/somegame")));
  // The variable belongs to the whole process, so it is put back for later tests, and unset if it
  // was unset. The checks above are EXPECT and not ASSERT: a failure there does not return early
  // and skip this step.
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
