// The scripted-run options of the desktop program as one object: the input
// script fed in by simulated time, the fixed time step that makes runs
// repeat exactly, the frame count, and screenshots after chosen frames.
#pragma once

#include <SDL.h>

#include <string>

#include "DesktopOptions.h"
#include "InputScript.h"

namespace engine {
class GLView;
}  // namespace engine

namespace host {

class ScriptedRun {
 public:
  /// `frameInterval` is the step of headless and counted runs without --fixed-dt.
  ScriptedRun(const DesktopOptions& options, double frameInterval);

  /// Seconds per frame, or 0 for measured wall time.
  double fixedStep() const { return _fixedDt; }
  /// Pushes the script's events due by now into SDL's queue.
  void pushDueInput(const engine::GLView& view, Uint32 windowId);
  /// Adds one frame's step to the simulated time.
  void advance(double dt) { _simTime += dt; }
  /// Whether `frame` (1-based) is the last one asked for.
  bool isLastFrame(int frame) const { return _options.frames > 0 && frame >= _options.frames; }
  /// Writes the screenshot due after `frame`, if any, from the current
  /// framebuffer; false (with the reason on stderr) when it could not be written.
  bool takeScreenshotIfDue(int frame, int width, int height) const;

  /// Name of the screenshot taken after `frame` ("shot-3.png" when several
  /// frames are asked for, else the path as given).
  static std::string screenshotName(const DesktopOptions& options, int frame);
  static bool wantsScreenshot(const DesktopOptions& options, int frame, bool lastFrame);

 private:
  const DesktopOptions& _options;
  InputScript _script;
  double _fixedDt = 0.0;
  double _simTime = 0.0;
};

}  // namespace host
