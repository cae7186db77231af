// The desktop frame loop: events, the host bridge's answers, one director
// step per frame (a fixed step in scripted runs, measured wall time
// otherwise), the host's dialog over the picture, screenshots, frame
// statistics in the window title, and a slower pace while in the background.
// An autoplayer, when given, plays through input events before each frame;
// a ledger watch checks the coin books after each step (exit code 3 and a
// message at the first difference).
#pragma once

#include "DesktopOptions.h"
#include "SdlEvents.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace host {

class Autoplayer;
class DesktopSdkHost;
class DesktopWindow;
class FrameTool;
class LedgerWatch;
class SeededRun;
class SessionTape;

/// Runs frames until the window closes, the game ends or the asked-for
/// frames are done; returns the program's exit code (1 when a screenshot
/// could not be written). The dialogs of `bridge` take input first and are
/// drawn over the game. A seeded run's clock moves on by each frame's step.
/// A session `tape` hears (or, replaying, gives) each frame's input and
/// answers and may stop the run after a frame. A developer `tool` takes
/// input first and hears each frame after the step.
int runFrameLoop(DesktopWindow& window, const DesktopOptions& options, const engine::Renderer& renderer,
                 const LifeCycle& life, DesktopSdkHost& bridge,
                 SeededRun* seeded = nullptr, SessionTape* tape = nullptr, Autoplayer* autoplay = nullptr,
                 LedgerWatch* ledger = nullptr, FrameTool* tool = nullptr);

}  // namespace host
