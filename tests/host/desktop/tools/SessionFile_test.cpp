// The session file: what is written reads back the same (the player record's
// text and the host data block exactly, places and steps to the bit), events
// come back in frame order, and damaged or implausible files are refused
// with a reason instead of being played.
#include "host/desktop/tools/SessionFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using host::SessionFile;
using Kind = SessionFile::Kind;

// Baseline the tests start from: a session that parses, so a case that alters one thing is refused
// for that thing alone. damaged() searches the text written from these values, for example
// "frames":240 or "sum":7}, so a value changed here has to be changed in those search strings as
// well.
SessionFile sample() {
  SessionFile f;
  // Largest unsigned 32-bit value; reading it as a signed 32-bit number would lose it.
  f.seed = 4294967295u;
  f.fixedDt = 1.0 / 60.0;
  f.width = 1280;
  f.height = 720;
  f.frames = 240;
  f.record = "{\"lv\": 6, \"coin\": 50000,\n \"name\": \"\\u00e9\"}";
  f.sdkData = "{\"info\":[\"6\"]}";
  // Messages of the parser count events from 1, so the payment answer with value 1 is "event 7" in
  // the cases below and the exit answer with value 0 is "event 8". The move takes a negative and a
  // large coordinate through the round trip.
  f.events = {{31, Kind::Down, 0, 480.25f, 118.1f}, {32, Kind::Move, 3, -0.1f, 1e5f},
              {34, Kind::Up, 0, 480.25f, 118.1f},   {40, Kind::Back},
              {50, Kind::Background},               {60, Kind::Foreground},
              {70, Kind::Pay, 0, 0.f, 0.f, 1, 3},   {80, Kind::Exit, 0, 0.f, 0.f, 0}};
  // The first sum, 2354458082, lies above the signed 32-bit maximum of 2147483647, and the second
  // check has negative coins, so both ranges have to survive the file.
  f.checks = {{1, 60, 50000, 0, 6, 0, 0, 2354458082u}, {2, 120, -5, 7, 6, 12, 3, 7u}};
  return f;
}

// Compares floats and doubles with EXPECT_EQ, without a tolerance, because a replay depends on
// getting back the very same values.
void expectSame(const SessionFile& a, const SessionFile& b) {
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.fixedDt, b.fixedDt);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.record, b.record);
  EXPECT_EQ(a.sdkData, b.sdkData);
  // A fatal check, since the loop below indexes both lists by the size of the first. It leaves
  // only this function; the calling test goes on.
  ASSERT_EQ(a.events.size(), b.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) {
    SCOPED_TRACE(i);
    const SessionFile::Event &x = a.events[i], &y = b.events[i];
    EXPECT_EQ(x.frame, y.frame);
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.touch, y.touch);
    EXPECT_EQ(x.x, y.x);
    EXPECT_EQ(x.y, y.y);
    EXPECT_EQ(x.value, y.value);
    EXPECT_EQ(x.payPoint, y.payPoint);
  }
  ASSERT_EQ(a.checks.size(), b.checks.size());
  for (size_t i = 0; i < a.checks.size(); ++i) {
    const SessionFile::Check &x = a.checks[i], &y = b.checks[i];
    EXPECT_EQ(x.second, y.second);
    EXPECT_EQ(x.frame, y.frame);
    EXPECT_EQ(x.coins, y.coins);
    EXPECT_EQ(x.experience, y.experience);
    EXPECT_EQ(x.level, y.level);
    EXPECT_EQ(x.fishAlive, y.fishAlive);
    EXPECT_EQ(x.bulletsAlive, y.bulletsAlive);
    EXPECT_EQ(x.sum, y.sum);
  }
}

/// The text of sample() with `from` replaced by `to` (which must be there).
std::string damaged(const std::string& from, const std::string& to) {
  // Replaces the first match only, so the search string has to single out its target: "sum":7}
  // with its brace hits the second check, as the first one's sum starts with 2.
  std::string text = sample().toText();
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // Calling replace() at npos would throw, so a search string that is not there records a failure
  // and hands back the text unchanged.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(SessionFile, WhatIsWrittenReadsBackTheSameThroughAFile) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(sample().save(dir.path("s.json"), error)) << error;
  SessionFile back;
  ASSERT_TRUE(SessionFile::load(dir.path("s.json"), back, error)) << error;
  expectSame(back, sample());
  // The back event is written with its frame and kind alone; the fields left out have to read back
  // as their defaults for expectSame to pass.
  EXPECT_NE(dir.read("s.json").find("\n    {\"frame\":40,\"kind\":\"back\"},\n"), std::string::npos)
      << "one event a line, so a person can read and edit it";
}

TEST(SessionFile, EveryStepComesBackToTheBit) {
  // Steps whose shortest digits the parser's quick reading gets a bit wrong
  // among them: a replay must step exactly as the run it repeats.
  for (double step : {1.0 / 60.0, 0.0166667, 0.316666666666666668, 1.0 / 30.0, 0.1, 1e-4, 1.0}) {
    SessionFile f = sample();
    f.fixedDt = step;
    SessionFile back;
    std::string error;
    ASSERT_TRUE(SessionFile::parse(f.toText(), back, error)) << error;
    // Hexfloat prints the exact bits on a failure, where a short decimal could show two different
    // steps as the same number.
    EXPECT_EQ(back.fixedDt, step) << std::hexfloat << step;
  }
}

TEST(SessionFile, EventsOutOfFrameOrderArePutInOrderKeepingTheOrderWithinAFrame) {
  SessionFile f = sample();
  // Frames 9, 3, 3, 1 have to come back as 1, 3, 3, 9. The two events at frame 3 show that
  // ordering is stable: swapped, the finger would lift before it touched.
  f.events = {{9, Kind::Back}, {3, Kind::Down}, {3, Kind::Up}, {1, Kind::Background}};
  SessionFile back;
  std::string error;
  ASSERT_TRUE(SessionFile::parse(f.toText(), back, error)) << error;
  ASSERT_EQ(back.events.size(), 4u);
  EXPECT_EQ(back.events[0].kind, Kind::Background);
  EXPECT_EQ(back.events[1].kind, Kind::Down);
  EXPECT_EQ(back.events[2].kind, Kind::Up);
  EXPECT_EQ(back.events[3].kind, Kind::Back);
}

TEST(SessionFile, DamagedFilesAreRefusedWithAReason) {
  const std::string whole = sample().toText();
  const struct {
    const char* name;
    std::string text;
    const char* reason;  ///< part of the message
  } cases[] = {
      {"empty", "", "not JSON"},
      {"cut short", whole.substr(0, whole.size() / 2), "not JSON"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"another format", damaged("fishgame-session", "fishgame-save"), "not a session file"},
      {"a later version", damaged("\"version\": 2", "\"version\": 3"), "version 3"},
      {"version 1 (checks of five values only)", damaged("\"version\": 2", "\"version\": 1"), "version 1"},
      {"the seed twice", damaged("\"seed\":4294967295", "\"seed\":12,\"seed\":4294967295"), "\"seed\" given twice"},
      {"an answer's value twice", damaged("\"value\":1,", "\"value\":1,\"value\":0,"), "event 7: \"value\" given twice"},
      {"a check's sum twice", damaged("\"sum\":7}", "\"sum\":7,\"sum\":8}"), "check 2: \"sum\" given twice"},
      {"nested far too deep", damaged("\"events\": [", "\"x\": " + std::string(300000, '[') + "\"events\": ["),
       "nested deeper than"},
      {"negative seed", damaged("\"seed\":4294967295", "\"seed\":-1"), "\"seed\""},
      {"no step", damaged("\"fixed_dt\":0.016666666666666668", "\"fixed_dt\":0"), "\"fixed_dt\""},
      {"step as text", damaged("\"fixed_dt\":0.016666666666666668", "\"fixed_dt\":\"1/60\""), "\"fixed_dt\""},
      {"no window", damaged("\"width\":1280", "\"width\":0"), "\"width\""},
      {"endless run", damaged("\"frames\":240", "\"frames\":2147483647"), "\"frames\""},
      {"record not text", damaged("\"record\": \"", "\"record\": 5, \"x\": \""), "\"record\""},
      {"unknown event", damaged("\"kind\":\"back\"", "\"kind\":\"shake\""), "event 4: unknown kind"},
      {"event after the end", damaged("\"frame\":80,", "\"frame\":241,"), "event 8: \"frame\""},
      {"event in a session of no frames",
       [] {
         // With no frames there is no valid place for an event, as frame 0 is refused too. The
         // checks at frames 60 and 120 are cleared so that the event is what gets refused.
         SessionFile f = sample();
         f.frames = 0;
         f.checks.clear();
         f.events = {{1, Kind::Back}};
         return f.toText();
       }(),
       "event 1: \"frame\""},
      {"event at frame 0", damaged("\"frame\":31,", "\"frame\":0,"), "event 1: \"frame\""},
      {"place far away", damaged("\"y\":100000.0", "\"y\":1e300"), "event 2: \"y\""},
      {"touch without a place", damaged(",\"x\":480.25", ""), "event 1: \"x\""},
      {"answer without its value", damaged("\"value\":1,", ""), "event 7: \"value\""},
      {"events not a list", damaged("\"events\": [", "\"events\": 5, \"e\": ["), "\"events\""},
      {"checks out of order", damaged("\"second\":2,\"frame\":120", "\"second\":1,\"frame\":120"),
       "check 2: not after"},
      {"check sum too large", damaged("\"sum\":7}", "\"sum\":4294967296}"), "check 2: \"sum\""},
      {"no checks", damaged("\"checks\": [", "\"cheques\": ["), "\"checks\""},
  };
  // The damaged texts were built with the table, so a stale search string has already been
  // reported by damaged(); its text, still whole, then parses and fails here too.
  for (const auto& c : cases) {
    SessionFile out;
    std::string error;
    EXPECT_FALSE(SessionFile::parse(c.text, out, error)) << c.name;
    // Matching a part of the message proves the refusal came from the intended rule and not from
    // some other one.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SessionFile, AMissingFileIsRefused) {
  TempDir dir;
  SessionFile out;
  std::string error;
  EXPECT_FALSE(SessionFile::load(dir.path("none.json"), out, error));
  // The message carries no path; the program puts the file name in front when it reports a failed
  // replay.
  EXPECT_EQ(error, "cannot be read");
  // Saving does not create missing folders; it reports failure.
  EXPECT_FALSE(sample().save(dir.path("no/such/folder/s.json"), error));
}

}  // namespace
