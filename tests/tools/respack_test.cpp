// respack on the command line: build a tree into a pack, list it, options,
// determinism, and that the game's file utilities read what it writes.
#include <gtest/gtest.h>

#include <BuildSettings.h>

#include "support/TempDir.h"
#include "ToolRun.h"
#include "engine/platform/FileUtils.h"

namespace {

// Gives each test its own temporary folder holding the same four small source files. The packs are
// built beside src, so a test can build, list or read back without touching the input tree.
class RespackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("src/gres/dat/fish.dat", "{\"fish\":1}");
    // The explicit length keeps both NUL bytes. Built from the bare literal, the string would stop
    // at the first NUL and the file would hold one byte instead of four.
    dir.write("src/gres/ui/form_main.gui", std::string("a\0b\0", 4));
    dir.write("src/gres/empty.txt", "");
    dir.write("src/top.txt", "top");
  }
  ToolResult respack(const std::string& args) { return runTool("respack", args, "", dir.path()); }

  TempDir dir;
};

TEST_F(RespackTest, ListShowsEveryFileSortedWithItsSize) {
  const ToolResult built = respack("build '" + dir.path("src") + "' '" + dir.path("out/zuka_res") + "'");
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const ToolResult listed = respack("list '" + dir.path("out/zuka_res") + "'");
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  // Paths are relative to the packed folder and sorted as whole strings, so gres/empty.txt falls
  // between gres/dat/ and gres/ui/. Sizes count the original bytes: {"fish":1} is 10.
  EXPECT_EQ(listed.out,
            "gres/dat/fish.dat\t10\n"
            "gres/empty.txt\t0\n"
            "gres/ui/form_main.gui\t4\n"
            "top.txt\t3\n");
}

TEST_F(RespackTest, SameTreeGivesTheSameBytes) {
  ASSERT_EQ(respack("build '" + dir.path("src") + "' '" + dir.path("a") + "'").exitCode, 0);
  ASSERT_EQ(respack("build '" + dir.path("src") + "' '" + dir.path("b") + "'").exitCode, 0);
  // Two empty packs would also compare equal, so the first must hold something.
  EXPECT_FALSE(dir.read("a").empty());
  EXPECT_EQ(dir.read("a"), dir.read("b"));
}

TEST_F(RespackTest, KeyAndMaskMustMatchToList) {
  ASSERT_EQ(respack("build '" + dir.path("src") + "' '" + dir.path("p") + "' --key MyOtherPackKey17 --mask 0x11")
                .exitCode,
            0);
  // The mask was given as 0x11 when building and as 17 here: both notations must parse to the same
  // number.
  const ToolResult right = respack("list '" + dir.path("p") + "' --key MyOtherPackKey17 --mask 17");
  EXPECT_EQ(right.exitCode, 0);
  EXPECT_NE(right.out.find("top.txt\t3\n"), std::string::npos);
  // With neither option the tool falls back to its own key and mask, which must end in an error
  // and not in a garbled listing.
  const ToolResult wrongKey = respack("list '" + dir.path("p") + "'");
  EXPECT_EQ(wrongKey.exitCode, 1);
  EXPECT_FALSE(wrongKey.err.empty());
}

TEST_F(RespackTest, BadCommandLinesFail) {
  // These cover missing arguments, an unknown command, a mask out of range or not a number, and an
  // unknown option. Any non-zero exit will do here, while the folder errors below must give
  // exactly 1.
  const char* lines[] = {"", "build", "build onlyone", "list", "frobnicate x y", "list p --mask 300",
                         "list p --mask zz", "list p --bogus"};
  for (const char* line : lines) {
    const ToolResult r = respack(line);
    EXPECT_NE(r.exitCode, 0) << line;
    EXPECT_FALSE(r.err.empty()) << line;
  }
  EXPECT_EQ(respack("build '" + dir.path("no-such-folder") + "' '" + dir.path("x") + "'").exitCode, 1);
  // A plain file where the output folder should be.
  EXPECT_EQ(respack("build '" + dir.path("src/gres") + "' '" + dir.path("src/top.txt/p") + "'").exitCode, 1);
}

TEST_F(RespackTest, GameReadsThePackItBuilds) {
  ASSERT_EQ(respack("build '" + dir.path("src") + "' '" + dir.path("res/zuka_res") + "'").exitCode, 0);
  // The instance is shared by the whole process, so it is dropped first to shed settings from
  // earlier tests, and again at the end so this key, mask and search path don't reach later ones.
  engine::FileUtils::destroyInstance();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({dir.path("res")});  // the loose files are not there
  // The pack was built without --key or --mask, so this passes only while the tool's defaults
  // agree with the build settings.
  files->setPackKey(build_settings::kPackKey);  // as the game does at launch
  files->setPackMask(build_settings::kPackMask);
  ASSERT_TRUE(files->initReadRes("zuka_res"));
  EXPECT_EQ(files->getStringFromFile("gres/dat/fish.dat"), "{\"fish\":1}");
  EXPECT_EQ(files->getStringFromFile("gres/ui/form_main.gui"), std::string("a\0b\0", 4));
  EXPECT_TRUE(files->isFileExist("gres/empty.txt"));
  engine::FileUtils::destroyInstance();
}

}  // namespace
