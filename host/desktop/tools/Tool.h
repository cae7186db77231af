// A developer tool of the desktop program: something that plugs into the
// frame loop beside the game (scripted input and screenshots, a seeded
// clock, the autoplayer, the coin ledger check, session recording and
// replay, frame statistics). The loop calls every tool at the same points of
// each frame, in the order the program listed them; a tool overrides the
// points it needs. See docs/architecture.md, "How a frame flows".
#pragma once

#include <SDL.h>

namespace engine {
class GLView;
}  // namespace engine

namespace host {

class DesktopSdkHost;
class DesktopWindow;

/// What a tool sees of the frame in progress, and how it ends the run.
struct ToolFrame {
  int frame = 0;   ///< 1-based
  double dt = 0.0; ///< the frame's time step in seconds, once it is known
  DesktopWindow& window;
  DesktopSdkHost& bridge;
  /// The current view; nullptr only while none exists.
  const engine::GLView* view = nullptr;
  /// Set by a tool that fails the run (the program's exit code).
  int exitCode = 0;
  /// Set by a tool that ends the run: after the step, the frame is neither
  /// captured nor shown; later, the loop ends after this frame.
  bool stop = false;
};

class Tool {
 public:
  virtual ~Tool() = default;

  /// The frame begins, before the window's events are read: a tool that
  /// plays pushes the input due now into SDL's queue.
  virtual void beginFrame(ToolFrame&) {}
  /// An event, before the host's dialogs and the game see it: a tool that
  /// takes it (returns true) keeps it from them (a developer tool's own key).
  virtual bool takeInput(const SDL_Event&, ToolFrame&) { return false; }
  /// An event reached the game in this frame: pointer and back-key input
  /// the engine took, and the minimise and restore of the window.
  virtual void heardInput(const SDL_Event&, ToolFrame&) {}
  /// Before the host's dialogs hand this frame's answers to the game.
  virtual void beforeAnswers(ToolFrame&) {}
  /// The frame's time step is known (`dt`); the game has not stepped yet.
  virtual void beforeStep(ToolFrame&) {}
  /// The game stepped and drew, the host's dialog is drawn over it.
  virtual void afterStep(ToolFrame&) {}
  /// The picture is complete and not yet shown (read it back here).
  virtual void beforeShow(ToolFrame&) {}
  /// The picture was shown.
  virtual void afterShow(ToolFrame&) {}

  /// The frames are over and the game has written its record; the scenes
  /// still exist. Returns the program's exit code given the loop's one.
  virtual int runEnded(int exitCode) { return exitCode; }
  /// The scenes are gone. Returns the program's exit code given the one so far.
  virtual int afterTeardown(int exitCode) { return exitCode; }
};

}  // namespace host
