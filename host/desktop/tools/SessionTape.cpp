/*
 * Turns the frame loop's calls into a recorded session and back, with one shared routine taking
 * the checks so that the sums of both runs can be compared. beginFrame must come first in a frame,
 * because it sets the _frame that the later calls use to stamp or select events. Inputs and host
 * answers share one event list in frame order: recording appends to it as they are heard, while
 * replaying walks it with two cursors, one pushing inputs at the frame's start and one giving
 * answers later. endFrame compares or stores a check whenever a second of game time ends.
 */
#include "host/desktop/tools/SessionTape.h"

#include <cmath>
#include <cstdio>

#include "app/StateChecksum.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "host/desktop/platform/DesktopSdkHost.h"
#include "host/desktop/tools/InputScript.h"

namespace host {
namespace {

using Kind = SessionFile::Kind;

// Splits the shared list between the replayer's two passes: beginFrame handles the kinds that give
// true, beforeAnswers the rest.
bool isInput(Kind k) { return k != Kind::Pay && k != Kind::Exit; }

/// "coins 120 experience 3 level 1 fish 9 bullets 0 (sum 1a2b3c4d)"
std::string describe(const SessionFile::Check& c) {
  // The longest text, with five 11-character ints and 8 hex digits, is about 110 characters, so
  // nothing is cut off.
  char text[200];
  std::snprintf(text, sizeof text, "coins %d experience %d level %d fish %d bullets %d (sum %08x)", c.coins,
                c.experience, c.level, c.fishAlive, c.bulletsAlive, static_cast<unsigned>(c.sum));
  return text;
}

// Hashing the length first keeps neighbouring texts apart: "ab" then "c" gives other input than
// "a" then "bc", though the joined bytes are equal.
uint32_t fnvText(uint32_t hash, const std::string& text) {
  hash = app::fnvWord(hash, static_cast<uint32_t>(text.size()));
  return app::fnvBytes(hash, text.data(), text.size());
}

uint32_t startDigest(const SessionFile& f) {
  uint32_t hash = app::fnvWord(app::kFnvOffset, f.seed);
  // The step goes in as its raw bytes, so it has to come back from the file bit for bit; a value
  // rounded to 0.016667 would change every sum.
  hash = app::fnvBytes(hash, &f.fixedDt, sizeof f.fixedDt);
  hash = app::fnvWord(hash, static_cast<uint32_t>(f.width));
  hash = app::fnvWord(hash, static_cast<uint32_t>(f.height));
  hash = fnvText(hash, f.record);
  return fnvText(hash, f.sdkData);
}

const char* answerName(Kind k) { return k == Kind::Pay ? "a payment answer" : "an exit answer"; }

}  // namespace

SessionTape::SessionTape(SessionFile file, const DesktopSdkHost& bridge)
    : _file(std::move(file)), _host(bridge), _startDigest(startDigest(_file)) {}

int SessionTape::secondEndingNow() const {
  // Whole seconds of game time after this frame and the one before; a tiny
  // allowance so that 60 steps of 1/60 s make a whole second.
  auto seconds = [&](int frame) { return static_cast<int>(std::floor(frame * _file.fixedDt + 1e-6)); };
  const int now = seconds(_frame);
  return now > seconds(_frame - 1) ? now : 0;
}

SessionFile::Check SessionTape::takeCheck(int second) const {
  const app::StateSample s = app::sampleState();
  SessionFile::Check c;
  c.second = second;
  c.frame = _frame;
  c.coins = s.coins;
  c.experience = s.experience;
  c.level = s.level;
  c.fishAlive = s.fishAlive;
  c.bulletsAlive = s.bulletsAlive;
  // The game's state, how the run started, and what the host still waits
  // to be answered (a deleted answer leaves its dialog waiting).
  uint32_t sum = app::fnvWord(app::stateChecksum(s), _startDigest);
  sum = app::fnvWord(sum, static_cast<uint32_t>(_host.waiting().size()));
  // Dialogs are hashed in list order, so the same ones waiting in a different order give a
  // different sum.
  for (const HostDialog& d : _host.waiting()) {
    sum = app::fnvWord(sum, static_cast<uint32_t>(d.kind()));
    sum = app::fnvWord(sum, static_cast<uint32_t>(d.payPoint()));
  }
  c.sum = sum;
  return c;
}

// ---- recording ----

SessionRecorder::SessionRecorder(SessionFile start, DesktopSdkHost& bridge)
    : SessionTape(std::move(start), bridge), _bridge(bridge) {
  _file.events.clear();
  _file.checks.clear();
  _file.frames = 0;
  // The observer holds `this`, so the destructor has to take it off the bridge, and the bridge
  // must outlive the recorder.
  bridge.setAnswerObserver([this](HostDialog::Kind kind, int value, int payPoint) {
    SessionFile::Event e;
    e.frame = _frame;
    e.kind = kind == HostDialog::Kind::Pay ? Kind::Pay : Kind::Exit;
    e.value = value;
    e.payPoint = payPoint;
    _file.events.push_back(e);
  });
}

SessionRecorder::~SessionRecorder() { _bridge.setAnswerObserver({}); }

void SessionRecorder::heardInput(const SDL_Event& ev, const engine::GLView& view, float scale) {
  SessionFile::Event e;
  e.frame = _frame;
  // Places as the engine got them (frame pixels), in design points.
  auto touchAt = [&](Kind kind, int touch, float x, float y) {
    e.kind = kind;
    e.touch = touch;
    const engine::Vec2 p = view.convertScreenToDesign(engine::Vec2(x, y));
    e.x = p.x;
    e.y = p.y;
  };
  const engine::Size frame = view.getFrameSize();
  switch (ev.type) {
    // Mouse places come in window units and are scaled to frame pixels; finger places come as
    // fractions of the window and are multiplied by the frame size instead.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      touchAt(ev.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, engine::TouchInput::kMouseTouchId,
              ev.button.x * scale, ev.button.y * scale);
      break;
    case SDL_MOUSEMOTION:
      touchAt(Kind::Move, engine::TouchInput::kMouseTouchId, ev.motion.x * scale, ev.motion.y * scale);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      touchAt(ev.type == SDL_FINGERDOWN ? Kind::Down : ev.type == SDL_FINGERMOTION ? Kind::Move : Kind::Up,
              static_cast<int>(ev.tfinger.fingerId % 1000000) + 1, ev.tfinger.x * frame.width,
              ev.tfinger.y * frame.height);
      break;
    case SDL_KEYDOWN:
      e.kind = Kind::Back;
      break;
    case SDL_WINDOWEVENT:
      e.kind = ev.window.event == SDL_WINDOWEVENT_MINIMIZED ? Kind::Background : Kind::Foreground;
      break;
    default:
      // Other event types leave before the push, so they add nothing to the file.
      return;
  }
  _file.events.push_back(e);
}

bool SessionRecorder::endFrame() {
  // Updated each frame, so the count is right whenever the loop ends.
  _file.frames = _frame;
  if (const int second = secondEndingNow()) _file.checks.push_back(takeCheck(second));
  return true;
}

bool SessionRecorder::save(const std::string& path) const {
  std::string error;
  if (_file.save(path, error)) {
    std::printf("record: %d frames, %zu inputs and answers, %zu checks written to %s\n", _file.frames,
                _file.events.size(), _file.checks.size(), path.c_str());
    std::fflush(stdout);
    return true;
  }
  std::fprintf(stderr, "fishgame: --record %s: %s\n", path.c_str(), error.c_str());
  return false;
}

// ---- replaying ----

void SessionReplayer::beginFrame(int frame, const engine::GLView& view, Uint32 windowId) {
  SessionTape::beginFrame(frame, view, windowId);
  const std::vector<SessionFile::Event>& events = _file.events;
  // Relies on events being in frame order, since the loop stops at the first later one. Answers
  // are stepped over here and left to _nextAnswer.
  for (; _nextEvent < events.size() && events[_nextEvent].frame <= frame; ++_nextEvent) {
    const SessionFile::Event& e = events[_nextEvent];
    if (!isInput(e.kind)) continue;
    // The same SDL events an input script would cause.
    InputScript::Step step;
    step.point = engine::Vec2(e.x, e.y);
    step.touch = e.touch;
    switch (e.kind) {
      case Kind::Down: step.kind = InputScript::Kind::Down; break;
      case Kind::Move: step.kind = InputScript::Kind::Move; break;
      case Kind::Up: step.kind = InputScript::Kind::Up; break;
      case Kind::Back: step.kind = InputScript::Kind::Back; break;
      case Kind::Background: step.kind = InputScript::Kind::Minimise; break;
      default: step.kind = InputScript::Kind::Restore; break;
    }
    SDL_Event ev = InputScript::toSdlEvent(step, view, windowId);
    SDL_PushEvent(&ev);
  }
}

void SessionReplayer::beforeAnswers(DesktopSdkHost& bridge) {
  const std::vector<SessionFile::Event>& events = _file.events;
  for (; _nextAnswer < events.size() && events[_nextAnswer].frame <= _frame; ++_nextAnswer) {
    const SessionFile::Event& e = events[_nextAnswer];
    // After a refusal the cursor still moves on, but no further answer is given; endFrame then
    // ends the run.
    if (isInput(e.kind) || _answerRefused) continue;
    if (!bridge.giveAnswer(e.kind == Kind::Pay ? HostDialog::Kind::Pay : HostDialog::Kind::Exit, e.value,
                           e.payPoint)) {
      std::fprintf(stderr, "replay: frame %d: %s (event %zu) where no request waits for it\n", _frame,
                   answerName(e.kind), _nextAnswer + 1);
      _answerRefused = true;
    }
  }
}

bool SessionReplayer::endFrame() {
  if (_answerRefused) {
    _failed = true;
    return false;
  }
  const int second = secondEndingNow();
  // Between checks the replay goes on until the recorded frame count is reached: with 150 frames,
  // frame 149 continues and frame 150 stops.
  if (!second) return _frame < _file.frames;
  const SessionFile::Check actual = takeCheck(second);
  const SessionFile::Check* expected = _nextCheck < _file.checks.size() ? &_file.checks[_nextCheck] : nullptr;
  // The sum is compared as well as the five figures because it also covers the start and the
  // waiting dialogs, which can differ while the figures agree.
  if (expected && expected->second == second && expected->frame == _frame && expected->sum == actual.sum &&
      expected->coins == actual.coins && expected->experience == actual.experience &&
      expected->level == actual.level && expected->fishAlive == actual.fishAlive &&
      expected->bulletsAlive == actual.bulletsAlive) {
    ++_nextCheck;
    return _frame < _file.frames;
  }
  _failed = true;
  if (!expected || expected->second != second || expected->frame != _frame) {
    // The joined string is a temporary that lives until the end of this statement, so its c_str()
    // stays valid for the call.
    std::fprintf(stderr, "replay: second %d (frame %d) has no check in the file (next check: %s)\n", second, _frame,
                 expected ? ("second " + std::to_string(expected->second) + " at frame " +
                             std::to_string(expected->frame)).c_str()
                          : "none");
  } else {
    std::fprintf(stderr, "replay: differs at second %d (frame %d)\n  expected %s\n  actual   %s\n", second, _frame,
                 describe(*expected).c_str(), describe(actual).c_str());
  }
  return false;
}

bool SessionReplayer::finish() {
  // A failure already reported is not reported again. This catches a run that ended early, such as
  // at frame 100 with the check of frame 120 still to come.
  if (!_failed && _nextCheck < _file.checks.size()) {
    const SessionFile::Check& c = _file.checks[_nextCheck];
    std::fprintf(stderr, "replay: the run ended at frame %d, before the check of second %d (frame %d)\n", _frame,
                 c.second, c.frame);
    _failed = true;
  }
  if (!_failed) {
    std::printf("replay: all %zu checks match over %d frames\n", _file.checks.size(), _frame);
    std::fflush(stdout);
  }
  return !_failed;
}

}  // namespace host
