// The desktop frame loop: the window's events, the host bridge's answers,
// one frame of the runtime (its time step: a fixed step in scripted and
// headless runs, measured wall time otherwise), the host's dialog over the
// picture, and a slower pace while in the background. Developer tools
// (host/desktop/tools) plug in at fixed points of every frame through host::Tool.
#pragma once

#include <vector>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/platform/SdlEvents.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace host {

class DesktopSdkHost;
class DesktopWindow;
class Tool;

/// The frame's step in seconds for these options: --fixed-dt when given,
/// else `frameInterval` for headless and counted runs (so they repeat
/// exactly), else 0: measured wall time.
double fixedFrameStep(const DesktopOptions& options, double frameInterval);

/// Runs frames until the window closes, the game ends or a tool stops the
/// run; returns the exit code the tools left (0 when none failed the run).
/// The dialogs of `bridge` take input first and are drawn over the game.
/// `tools` are called in their order at each point of every frame.
int runFrameLoop(engine::Runtime& runtime, DesktopWindow& window, const DesktopOptions& options,
                 const LifeCycle& life, DesktopSdkHost& bridge, const std::vector<Tool*>& tools);

}  // namespace host
