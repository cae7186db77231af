// The watch over the content sources: looks only once the interval has
// passed on the clock seam, reports a changed file once by its game path,
// and never a file that was not there when watching began.
#include "host/desktop/tools/ContentWatch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Clock.h"

namespace {

namespace fs = std::filesystem;

class ContentWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("content_watch_" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir / "dat");
    fs::create_directories(_dir / "ui");
    write("dat/fish.dat", "[]");
    write("ui/box_set.gui", "{}");
    write("dat/notes.txt", "not content");
  }
  void TearDown() override { fs::remove_all(_dir); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(_dir / name, std::ios::binary | std::ios::trunc) << text;
  }
  /// Moves a file's time stamp on, as a save a second later does.
  void touchLater(const std::string& name, int seconds) {
    const auto when = fs::last_write_time(_dir / name) + std::chrono::seconds(seconds);
    fs::last_write_time(_dir / name, when);
  }

  fs::path _dir;
  engine::ManualClock _clock{1000};
  engine::ScopedClock _scoped{_clock};
};

TEST_F(ContentWatchTest, AChangedFileIsReportedOnceByItsGamePathAfterTheInterval) {
  host::ContentWatch watch(host::ContentWatch::contentFolders(_dir.string()), 250);
  EXPECT_EQ(watch.fileCount(), 2u) << "only tables and layouts are watched";
  write("dat/fish.dat", "[{\"lv\": 1}]");
  _clock.advance(249);
  EXPECT_TRUE(watch.poll().empty()) << "not before the interval";
  _clock.advance(1);
  const auto changes = watch.poll();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gamePath, "gres/dat/fish.dat");
  EXPECT_EQ(changes[0].name, "fish.dat");
  _clock.advance(250);
  EXPECT_TRUE(watch.poll().empty()) << "reported once";
  touchLater("ui/box_set.gui", 2);
  _clock.advance(250);
  const auto layout = watch.poll();
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout[0].gamePath, "gres/ui/box_set.gui");
}

TEST_F(ContentWatchTest, FilesThatCameLaterOrWentAwayAreNotReported) {
  host::ContentWatch watch(host::ContentWatch::contentFolders(_dir.string()), 250);
  write("dat/new.dat", "[]");
  fs::remove(_dir / "dat/fish.dat");
  _clock.advance(300);
  EXPECT_TRUE(watch.poll().empty());
  write("dat/fish.dat", "[1]");  // back after its save: now it counts
  _clock.advance(300);
  EXPECT_EQ(watch.poll().size(), 1u);
}

}  // namespace
