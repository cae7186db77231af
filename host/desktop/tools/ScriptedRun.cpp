/*
 * Plays scripted input, takes screenshots and ends the run, each from its own hook of the frame.
 * The input follows the simulated time that beforeStep adds up, not the wall clock. isLastFrame
 * both stops the run and picks the default screenshot frame, so the two agree on where the run
 * ends.
 */
#include "host/desktop/tools/ScriptedRun.h"

#include <algorithm>
#include <cstdio>

#include "host/desktop/platform/DesktopWindow.h"
#include "host/desktop/platform/Screenshot.h"

namespace host {

// The options are kept by reference, so they must outlive this tool.
ScriptedRun::ScriptedRun(const DesktopOptions& o) : _options(o) {
  if (!o.inputScriptPath.empty()) _script = InputScript::load(o.inputScriptPath);
}

void ScriptedRun::beginFrame(ToolFrame& f) {
  if (f.view) pushDueInput(*f.view, f.window.id());
}

void ScriptedRun::beforeShow(ToolFrame& f) {
  // A failed write marks the exit code but does not stop the run.
  if (!takeScreenshotIfDue(f.frame, f.window.drawableWidth(), f.window.drawableHeight())) f.exitCode = 1;
}

void ScriptedRun::afterShow(ToolFrame& f) {
  if (isLastFrame(f.frame)) f.stop = true;
}

void ScriptedRun::pushDueInput(const engine::GLView& view, Uint32 windowId) {
  _script.pushDueEvents(_simTime, view, windowId);
}

bool ScriptedRun::takeScreenshotIfDue(int frame, int width, int height) const {
  // No screenshot due counts as success, so true does not mean that a file was written.
  if (!wantsScreenshot(_options, frame, isLastFrame(frame))) return true;
  const std::string path = screenshotName(_options, frame);
  if (host::saveScreenshot(path, width, height)) return true;
  std::fprintf(stderr, "fishgame: could not write %s\n", path.c_str());
  return false;
}

std::string ScriptedRun::boundHeadlessRun(DesktopOptions& o) {
  // Autoplay, replays and --dump have set their frames by now.
  if (!o.headless || o.frames > 0) return "";
  if (!o.screenshotPath.empty()) {
    // The latest frame counts, whatever the order: 30, 90, 60 gives a run of 90 frames.
    o.frames = o.screenshotFrames.empty()
                   ? kDefaultScreenshotFrames
                   : *std::max_element(o.screenshotFrames.begin(), o.screenshotFrames.end());
    return "";
  }
  return "fishgame: headless run without an end: it runs until stopped (Ctrl+C) or the game ends; "
         "bound it with --frames N or --autoplay SECONDS";
}

std::string ScriptedRun::screenshotName(const DesktopOptions& o, int frame) {
  if (o.screenshotFrames.size() <= 1) return o.screenshotPath;
  std::string path = o.screenshotPath;
  size_t dot = path.find_last_of('.');
  std::string suffix = "-" + std::to_string(frame);
  // Without a dot the number goes at the end: "shot" becomes "shot-3".
  if (dot == std::string::npos) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

bool ScriptedRun::wantsScreenshot(const DesktopOptions& o, int frame, bool lastFrame) {
  if (o.screenshotPath.empty()) return false;
  // With no frames listed, only a run with a frame limit has a last frame to picture.
  if (o.screenshotFrames.empty()) return lastFrame;
  for (int k : o.screenshotFrames)
    if (k == frame) return true;
  return false;
}

}  // namespace host
