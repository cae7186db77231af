// Recording and replaying a play session in the frame loop (--record,
// --replay). The recorder writes down every input that reached the game and
// every outside answer of the host, by frame, and a state check each second
// of game time; the replayer feeds the same inputs back through the same SDL
// events and host answers at the same frames and compares each check,
// stopping at the first second that differs.
#pragma once

#include <SDL.h>

#include <string>

#include "host/desktop/platform/HostDialog.h"
#include "host/desktop/tools/SessionFile.h"

namespace engine {
class GLView;
}  // namespace engine

namespace host {

class DesktopSdkHost;

/// What the frame loop tells a recording or a replay, frame by frame.
class SessionTape {
 public:
  /// `bridge` is the host whose waiting dialogs each check covers.
  SessionTape(SessionFile file, const DesktopSdkHost& bridge);
  virtual ~SessionTape() = default;
  SessionTape(const SessionTape&) = delete;
  SessionTape& operator=(const SessionTape&) = delete;

  /// Frame `frame` begins: the replay pushes the inputs it recorded for it.
  virtual void beginFrame(int frame, const engine::GLView& view, Uint32 windowId) { _frame = frame; }
  /// An event reached the game in this frame (see InputObserver).
  virtual void heardInput(const SDL_Event&, const engine::GLView&, float /*pixelsPerWindowUnit*/) {}
  /// Before the host hands this frame's answers to the game.
  virtual void beforeAnswers(DesktopSdkHost&) {}
  /// The frame's step is done; false when the run must stop here.
  virtual bool endFrame() = 0;

  const SessionFile& file() const { return _file; }

 protected:
  /// The second of game time that ends with the current frame, or 0.
  int secondEndingNow() const;
  SessionFile::Check takeCheck(int second) const;

  SessionFile _file;
  const DesktopSdkHost& _host;
  /// FNV-1a over how the run started (seed, step, window, record, data
  /// block): part of every check's sum, so a check holds only for the start
  /// it was taken from.
  uint32_t _startDigest = 0;
  int _frame = 0;
};

class SessionRecorder : public SessionTape {
 public:
  /// `start` holds how the run starts (seed, step, size, record, data block);
  /// the recorder listens to `bridge`'s answers from now on.
  SessionRecorder(SessionFile start, DesktopSdkHost& bridge);
  ~SessionRecorder() override;

  void heardInput(const SDL_Event& e, const engine::GLView& view, float pixelsPerWindowUnit) override;
  bool endFrame() override;
  /// Writes the file; false with the reason on stderr.
  bool save(const std::string& path) const;

 private:
  DesktopSdkHost& _bridge;
};

class SessionReplayer : public SessionTape {
 public:
  SessionReplayer(SessionFile file, const DesktopSdkHost& bridge) : SessionTape(std::move(file), bridge) {}

  void beginFrame(int frame, const engine::GLView& view, Uint32 windowId) override;
  void beforeAnswers(DesktopSdkHost& bridge) override;
  bool endFrame() override;
  /// After the run: true when every check was met (the first difference, or
  /// a check never reached, is reported on stderr); a line on stdout says so.
  bool finish();

 private:
  size_t _nextEvent = 0;   ///< first event not yet pushed
  size_t _nextAnswer = 0;  ///< first event not yet looked at for answers
  size_t _nextCheck = 0;
  bool _failed = false;
  /// An answer was given where no request waited: the run stops there.
  bool _answerRefused = false;
};

}  // namespace host
