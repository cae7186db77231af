// --record and --replay around one run of the game. Recording: the run is
// seeded and stepped by a fixed step (a seed is drawn when none is given),
// the stored player record is read as the game will read it, and the file is
// written when the run ends. Replaying: the file's seed, step, window size,
// frame count and host data block drive a headless run from a scratch store
// holding the file's player record (the player's own store is never read
// or written), and the exit code says whether every check matched.
#pragma once

#include <memory>
#include <string>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/tools/SessionFile.h"
#include "host/desktop/tools/Tool.h"

namespace host {

class DesktopSdkHost;
class SessionRecorder;
class SessionReplayer;
class SessionTape;

class SessionMode : public Tool {
 public:
  /// Exit code of a replay whose checks do not match.
  static constexpr int kMismatchExit = 3;

  SessionMode();
  /// Removes a replay's scratch store.
  ~SessionMode();
  SessionMode(const SessionMode&) = delete;
  SessionMode& operator=(const SessionMode&) = delete;

  /// Right after the options are read, before the window opens: a replay
  /// reads its file and sets the run's options from it (headless, size,
  /// seed, step, frames, a scratch store, the host data block in
  /// `sdkData`); a recording fixes the seed and the step. False, with the
  /// reason on stderr, when the file cannot be used.
  bool prepareOptions(DesktopOptions& options, std::string& sdkData);
  /// Once the store's path is set, before the game reads it: a recording
  /// notes the stored record; a replay puts the file's record in the
  /// scratch store.
  void prepareStore();
  /// Before the first frame: makes the tape of the mode; false when neither
  /// mode is on (the session then takes no part in the frames).
  bool start(DesktopSdkHost& bridge);
  /// After the frame loop: writes the recording or judges the replay; the
  /// program's exit code given the loop's one.
  int finish(int loopExitCode);

  // The frames, handed to the tape.
  void beginFrame(ToolFrame& f) override;
  void heardInput(const SDL_Event& e, ToolFrame& f) override;
  void beforeAnswers(ToolFrame& f) override;
  /// Ends the run when the tape says so (a replay's last frame or first difference).
  void afterShow(ToolFrame& f) override;
  int runEnded(int exitCode) override { return finish(exitCode); }

 private:
  std::string _recordPath;
  std::string _replayPath;
  std::string _scratchDir;
  std::unique_ptr<SessionFile> _start;  ///< a recording's start, a replay's whole file
  std::unique_ptr<SessionRecorder> _recorder;
  std::unique_ptr<SessionReplayer> _replayer;
  SessionTape* _tape = nullptr;  ///< the recorder or the replayer, once started
};

}  // namespace host
