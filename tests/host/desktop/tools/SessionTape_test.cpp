// Recording and replaying a session through the desktop program. A session
// from a prepared record (scripts/skills_record.json) that goes through both
// screens and the dialogs (fixtures/session_tour.txt: shots and catches, the
// time stop, a purchase in the shop approved by the host, the menu button
// back to the title, the exit question, the window minimised and restored,
// the sea again) replays with every check matching, from a scratch store,
// whatever the player's own store holds. A changed coin count in the
// starting record is caught at the first second, a shot moved by some frames
// at the second it moved across, and a damaged file is refused.
#include "host/desktop/tools/SessionFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/StoredRecord.h"
#include "support/TempDir.h"

namespace {

using host::SessionFile;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ProgramRun {
  int exitCode = -1;
  std::string output;  ///< standard output and error together
};

/// Runs the program with `args`, its data folder (the player's own store)
/// under `home`.
ProgramRun runGame(const std::string& home, const std::string& args) {
  const std::string command = "XDG_DATA_HOME='" + home + "' \"" + GAME_PROGRAM + "\" " + args + " 2>&1";
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[4096];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool hasKind(const SessionFile& f, SessionFile::Kind kind) {
  for (const SessionFile::Event& e : f.events)
    if (e.kind == kind) return true;
  return false;
}

/// Records the tour from the prepared record into `dir`'s "tour.json".
ProgramRun recordTour(const TempDir& dir, const std::string& session) {
  const std::string record = readFile(std::string(GAME_SOURCE_DIR) + "/scripts/skills_record.json");
  const std::string store = dir.path("store.xml");
  test_support::storeRecord(store, record);
  return runGame(dir.path("home"), "--headless --seed 5 --frames 1380 --pay approve --exit no --store '" + store +
                                       "' --input-script '" + GAME_FIXTURE_DIR + "/session_tour.txt' --record '" +
                                       session + "'");
}

/// Records the tour into `session` and reads the file back into `file`.
void recordAndLoadTour(const TempDir& dir, const std::string& session, SessionFile& file) {
  const ProgramRun recorded = recordTour(dir, session);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::string error;
  ASSERT_TRUE(SessionFile::load(session, file, error)) << error;
}

TEST(SessionTape, ARecordedTourReplaysAndTamperingIsCaughtAtItsSecond) {
  TempDir dir;
  const std::string record = readFile(std::string(GAME_SOURCE_DIR) + "/scripts/skills_record.json");
  ASSERT_FALSE(record.empty());
  const std::string store = dir.path("store.xml");
  const std::string session = dir.path("tour.json");
  SessionFile file;
  ASSERT_NO_FATAL_FAILURE(recordAndLoadTour(dir, session, file));
  std::string error;
  EXPECT_EQ(file.record, record) << "the record the game read, as stored";
  EXPECT_EQ(file.seed, 5u);
  EXPECT_EQ(file.frames, 1380);
  ASSERT_EQ(file.checks.size(), 23u);
  for (SessionFile::Kind kind : {SessionFile::Kind::Down, SessionFile::Kind::Up, SessionFile::Kind::Back,
                                 SessionFile::Kind::Pay, SessionFile::Kind::Exit, SessionFile::Kind::Background,
                                 SessionFile::Kind::Foreground})
    EXPECT_TRUE(hasKind(file, kind)) << SessionFile::kindName(kind);
  // The tour's marks in the checks: shots paid, the purchase credited, the
  // sea left (no fish) and entered again, fish caught.
  const SessionFile::Check& first = file.checks.front();
  const SessionFile::Check& last = file.checks.back();
  EXPECT_EQ(first.coins, 50000);
  EXPECT_GT(last.coins, 50000 + 5000) << "the shop's first offer was bought";
  EXPECT_GT(last.experience, first.experience) << "fish were caught";
  EXPECT_EQ(file.checks[14].fishAlive, 0) << "second 15: on the title";
  EXPECT_GT(last.fishAlive, 0) << "back in the sea";

  // The player's own store holds something else; the replay neither reads nor writes it.
  const std::string home = dir.path("home");
  const std::string ownStore = home + "/fishgame/UserDefault.xml";
  std::filesystem::create_directories(home + "/fishgame");
  test_support::storeRecord(ownStore, "{\"lv\": 1, \"coin\": 7}");
  const std::string ownBefore = readFile(ownStore);
  const std::string storeBefore = readFile(store);
  const ProgramRun replayed = runGame(home, "--replay '" + session + "'");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("replay: all 23 checks match over 1380 frames"), std::string::npos) << replayed.output;
  EXPECT_EQ(readFile(ownStore), ownBefore);
  EXPECT_EQ(readFile(store), storeBefore);

  // A richer starting record: the first check already differs.
  {
    std::string text = readFile(session);
    const size_t at = text.find("\\\"coin\\\": 50000");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 15, "\\\"coin\\\": 50100");
    const std::string tampered = dir.write("coins.json", text);
    const ProgramRun r = runGame(home, "--replay '" + tampered + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("replay: differs at second 1 (frame 60)\n  expected coins 50000 "), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("  actual   coins 50100 "), std::string::npos) << r.output;
  }

  // A shot in the sea (a tap after the time stop) moved 20 frames later, past
  // the end of its second: the sea goes as before up to that second.
  {
    SessionFile moved = file;
    size_t down = 0;
    while (down < moved.events.size() &&
           !(moved.events[down].kind == SessionFile::Kind::Down && moved.events[down].frame > 100 &&
             moved.events[down].frame % 60 >= 45))
      ++down;
    ASSERT_LT(down + 1, moved.events.size());
    ASSERT_EQ(moved.events[down + 1].kind, SessionFile::Kind::Up);
    const int frame = moved.events[down].frame;
    const int second = frame / 60 + 1;
    moved.events[down].frame += 20;
    moved.events[down + 1].frame += 20;
    ASSERT_TRUE(moved.save(dir.path("moved.json"), error)) << error;
    const ProgramRun r = runGame(home, "--replay '" + dir.path("moved.json") + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("replay: differs at second " + std::to_string(second) + " (frame " +
                            std::to_string(second * 60) + ")"),
              std::string::npos)
        << "the shot at frame " << frame << " moved\n"
        << r.output;
  }
}

// Every change to the start or to the host's answers is caught: the start is
// part of every check, each check covers the whole record and the sea, an
// answer is taken only where a request waits, and a key given twice is refused.
TEST(SessionTape, ATamperedStartOrAnswerIsCaught) {
  TempDir dir;
  const std::string session = dir.path("tour.json");
  SessionFile file;
  ASSERT_NO_FATAL_FAILURE(recordAndLoadTour(dir, session, file));
  const std::string text = readFile(session);
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  auto withEvents = [&](auto change) {
    SessionFile f = file;
    change(f.events);
    return f.toText();
  };
  auto answerAt = [](const std::vector<SessionFile::Event>& events, SessionFile::Kind kind) {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].kind == kind) return i;
    return events.size();
  };
  const struct {
    const char* what;
    std::string text;
    int exitCode;
    const char* message;
  } cases[] = {
      {"the seed 12", edited("\"seed\":5,", "\"seed\":12,"), 3, "replay: differs at second 1 "},
      {"the seed 0", edited("\"seed\":5,", "\"seed\":0,"), 3, "replay: differs at second 1 "},
      {"an item count of the record", edited("\\\"pause_item\\\": 3", "\\\"pause_item\\\": 4"), 3,
       "replay: differs at second 1 "},
      {"the host's data block", edited("\"sdk_data\": \"\"", "\"sdk_data\": \"{\\\"info\\\":[\\\"9\\\"]}\""), 3,
       "replay: differs at second 1 "},
      {"the window", edited("\"width\":960", "\"width\":961"), 3, "replay: differs at second 1 "},
      {"the seed twice", edited("\"seed\":5,", "\"seed\":12,\"seed\":5,"), 2, "\"seed\" given twice"},
      {"the payment's answer deleted", withEvents([&](auto& events) {
         events.erase(events.begin() + static_cast<long>(answerAt(events, SessionFile::Kind::Pay)));
       }), 3, "replay: differs at second "},
      {"the exit answer deleted", withEvents([&](auto& events) {
         events.erase(events.begin() + static_cast<long>(answerAt(events, SessionFile::Kind::Exit)));
       }), 3, "replay: differs at second "},
      {"the payment's answer given twice", withEvents([&](auto& events) {
         const size_t at = answerAt(events, SessionFile::Kind::Pay);
         events.insert(events.begin() + static_cast<long>(at), events[at]);
       }), 3, "a payment answer (event "},
      {"an approval where no dialog is open", withEvents([&](auto& events) {
         SessionFile::Event approve = events[answerAt(events, SessionFile::Kind::Pay)];
         approve.frame = 2;
         events.insert(events.begin(), approve);
       }), 3, "replay: frame 2: a payment answer (event 1) where no request waits for it"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = runGame(dir.path("home"), "--replay '" + dir.write("tampered.json", c.text) + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    EXPECT_EQ(r.output.find("checks match"), std::string::npos) << c.what;
  }
}

TEST(SessionTape, ADamagedOrMissingFileIsRefusedWithAMessage) {
  TempDir dir;
  const struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"missing", dir.path("none.json"), "none.json: cannot be read"},
      {"not JSON", dir.write("cut.json", "{\"format\": \"fishgame-session\", \"version\": 2, \"seed\""), "not JSON"},
      {"a save record", dir.write("save.json", "{\"lv\": 1, \"coin\": 7}"), "\"format\" missing"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = runGame(dir.path("home"), "--replay '" + c.file + "'");
    EXPECT_EQ(r.exitCode, 2) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find("fishgame: --replay "), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << "\n" << r.output;
  }
}

}  // namespace
