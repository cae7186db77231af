#include "host/desktop/tools/SessionMode.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/SaveCodec.h"
#include "data/UserRecord.h"
#include "engine/base/Clock.h"
#include "engine/platform/UserDefault.h"
#include "host/desktop/platform/DesktopWindow.h"
#include "host/desktop/tools/SessionTape.h"

namespace host {
namespace {

/// Key of the player record in the store.
constexpr const char* kRecordKey = "res";

/// A new private folder under the system's temporary folder, or "".
std::string makeScratchDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "fishgame-replay-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

/// Whether a file can be written at `path` (an existing file is left as it
/// is; one made to find out is removed again).
bool canWrite(const std::string& path, std::string& why) {
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return true;
}

}  // namespace

SessionMode::SessionMode() = default;

SessionMode::~SessionMode() {
  if (_scratchDir.empty()) return;
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
  std::error_code ec;
  std::filesystem::remove_all(_scratchDir, ec);
}

bool SessionMode::prepareOptions(DesktopOptions& o, std::string& sdkData) {
  _recordPath = o.recordPath;
  _replayPath = o.replayPath;
  if (!_replayPath.empty()) {
    _start = std::make_unique<SessionFile>();
    std::string error;
    if (!SessionFile::load(_replayPath, *_start, error)) {
      std::fprintf(stderr, "fishgame: --replay %s: %s\n", _replayPath.c_str(), error.c_str());
      return false;
    }
    _scratchDir = makeScratchDir();
    if (_scratchDir.empty()) {
      std::fprintf(stderr, "fishgame: --replay: no scratch folder for the store\n");
      return false;
    }
    o.headless = true;
    o.windowWidth = _start->width;
    o.windowHeight = _start->height;
    o.seeded = true;
    o.seed = _start->seed;
    o.fixedDt = _start->fixedDt;
    o.frames = _start->frames;
    o.storePath = _scratchDir + "/store.xml";
    sdkData = _start->sdkData;
    return true;
  }
  if (_recordPath.empty()) return true;
  // A path the file cannot be written to is said now, not after the run.
  std::string why;
  if (!canWrite(_recordPath, why)) {
    std::fprintf(stderr, "fishgame: --record %s: cannot be written (%s)\n", _recordPath.c_str(), why.c_str());
    return false;
  }
  // A recording repeats only when seeded and stepped evenly.
  if (!o.seeded) {
    o.seeded = true;
    o.seed = engine::Clock::current().nowMillis32();
  }
  if (o.fixedDt <= 0.0) o.fixedDt = 1.0 / 60.0;
  _start = std::make_unique<SessionFile>();
  _start->seed = o.seed;
  _start->fixedDt = o.fixedDt;
  _start->width = o.windowWidth;
  _start->height = o.windowHeight;
  _start->sdkData = sdkData;
  return true;
}

void SessionMode::prepareStore() {
  if (!_start) return;
  engine::UserDefault* store = engine::UserDefault::getInstance();
  if (!_replayPath.empty()) {
    if (!_start->record.empty()) store->setStringForKey(kRecordKey, encodeSaveText(_start->record));
    store->flush();
    return;
  }
  // The record as the game is about to read it (of two stored, the one that
  // reads); none that reads makes the game start from its default record,
  // as an empty one does.
  _start->record = data::user_record::storedText();
}

bool SessionMode::start(DesktopSdkHost& bridge) {
  if (!_start) return false;
  if (!_replayPath.empty()) {
    _replayer = std::make_unique<SessionReplayer>(*_start, bridge);
    _tape = _replayer.get();
  } else {
    _recorder = std::make_unique<SessionRecorder>(*_start, bridge);
    _tape = _recorder.get();
  }
  return true;
}

void SessionMode::beginFrame(ToolFrame& f) {
  if (_tape && f.view) _tape->beginFrame(f.frame, *f.view, f.window.id());
}

void SessionMode::heardInput(const SDL_Event& e, ToolFrame& f) {
  if (_tape && f.view) _tape->heardInput(e, *f.view, f.window.pixelsPerWindowUnit());
}

void SessionMode::beforeAnswers(ToolFrame& f) {
  if (_tape) _tape->beforeAnswers(f.bridge);
}

void SessionMode::afterShow(ToolFrame& f) {
  if (_tape && !_tape->endFrame()) f.stop = true;
}

int SessionMode::finish(int loopExitCode) {
  _tape = nullptr;
  if (_recorder) {
    const bool saved = _recorder->save(_recordPath);
    _recorder.reset();
    return saved ? loopExitCode : 1;
  }
  if (_replayer) return _replayer->finish() ? loopExitCode : kMismatchExit;
  return loopExitCode;
}

}  // namespace host
