// The desktop frame loop: events, one director step per frame (a fixed step
// in scripted runs, measured wall time otherwise), screenshots, frame
// statistics in the window title, and a slower pace while in the background.
#pragma once

#include "DesktopOptions.h"
#include "SdlEvents.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace host {

class DesktopWindow;

/// Runs frames until the window closes, the game ends or the asked-for
/// frames are done; returns the program's exit code (1 when a screenshot
/// could not be written).
int runFrameLoop(DesktopWindow& window, const DesktopOptions& options, const engine::Renderer& renderer,
                 const LifeCycle& life);

}  // namespace host
