// The scripted-run options of the desktop program as one tool: the input
// script fed in by simulated time, the frame count, and screenshots after
// chosen frames. (The fixed time step that makes such runs repeat exactly is
// the frame loop's: fixedFrameStep.)
#pragma once

#include <SDL.h>

#include <string>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/tools/InputScript.h"
#include "host/desktop/tools/Tool.h"

namespace engine {
class GLView;
}  // namespace engine

namespace host {

class ScriptedRun : public Tool {
 public:
  explicit ScriptedRun(const DesktopOptions& options);

  /// Pushes the script's due input.
  void beginFrame(ToolFrame& f) override;
  /// Moves the simulated time on by the frame's step.
  void beforeStep(ToolFrame& f) override { advance(f.dt); }
  /// Takes the frame's screenshot, if one is due (exit code 1 when it cannot be written).
  void beforeShow(ToolFrame& f) override;
  /// Ends the run after the last frame asked for.
  void afterShow(ToolFrame& f) override;

  /// Pushes the script's events due by now into SDL's queue.
  void pushDueInput(const engine::GLView& view, Uint32 windowId);
  /// Adds one frame's step to the simulated time.
  void advance(double dt) { _simTime += dt; }
  /// Whether `frame` (1-based) is the last one asked for.
  bool isLastFrame(int frame) const { return _options.frames > 0 && frame >= _options.frames; }
  /// Writes the screenshot due after `frame`, if any, from the current
  /// framebuffer; false (with the reason on stderr) when it could not be written.
  bool takeScreenshotIfDue(int frame, int width, int height) const;

  /// Frames a headless run with a screenshot and no end of its own plays:
  /// long enough for the layouts' opening movements.
  static constexpr int kDefaultScreenshotFrames = 120;
  /// Gives a headless run that would never end an end where it asks for a
  /// screenshot (after the last --screenshot-frame, or kDefaultScreenshotFrames);
  /// returns a note to print first when it still has none, else "".
  static std::string boundHeadlessRun(DesktopOptions& options);

  /// Name of the screenshot taken after `frame` ("shot-3.png" when several
  /// frames are asked for, else the path as given).
  static std::string screenshotName(const DesktopOptions& options, int frame);
  static bool wantsScreenshot(const DesktopOptions& options, int frame, bool lastFrame);

 private:
  const DesktopOptions& _options;
  InputScript _script;
  double _simTime = 0.0;
};

}  // namespace host
