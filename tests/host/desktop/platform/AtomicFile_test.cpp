// Crash-safe writes on the desktop: the new file replaces the old one whole,
// and a write that fails at any step leaves the old file.
#include "host/desktop/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

TEST(AtomicFile, AtomicWriteReplacesTheFileAndLeavesNoTempBehind) {
  TempDir dir;
  const std::string target = dir.write("save/state.txt", "old");
  ASSERT_TRUE(host::writeFileAtomically(target, "new content", 11));
  EXPECT_EQ(dir.read("save/state.txt"), "new content");
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
  EXPECT_FALSE(host::writeFileAtomically(dir.path("no/such/folder/x"), "x", 1));
}

TEST(AtomicFile, AtomicWriteThatFailsAtAnyStepKeepsTheOldFile) {
  TempDir dir;
  using Step = host::WriteStep;
  const struct {
    Step failing;
    bool written;
  } cases[] = {
      {Step::Open, false},   // a read-only disk
      {Step::Write, false},  // a full disk: half the bytes reached the temp file
      {Step::Sync, false},   // a failing device
      {Step::Rename, false},
      {Step::SyncFolder, true},  // the new file is already in place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failing));
    const std::string target = dir.write("save/state.txt", "old");
    std::vector<Step> seen;
    host::setWriteHook([&](Step step, const std::string& path) {
      EXPECT_EQ(path, target);
      seen.push_back(step);
      return step == c.failing;
    });
    EXPECT_EQ(host::writeFileAtomically(target, "new content", 11), c.written);
    host::setWriteHook({});
    EXPECT_EQ(dir.read("save/state.txt"), c.written ? "new content" : "old");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
    EXPECT_EQ(seen.back(), c.failing) << "no step runs after the one that failed";
  }
  // A hook that refuses nothing sees every step, in order.
  std::vector<Step> seen;
  host::setWriteHook([&](Step step, const std::string&) { seen.push_back(step); return false; });
  EXPECT_TRUE(host::writeFileAtomically(dir.path("save/state.txt"), "x", 1));
  host::setWriteHook({});
  EXPECT_EQ(seen, (std::vector<Step>{Step::Open, Step::Write, Step::Sync, Step::Rename, Step::SyncFolder}));
}

}  // namespace
