#include "FrameLoop.h"

#include <cstdint>
#include <cstdio>

#include "Autoplay.h"
#include "DesktopSdkHost.h"
#include "DesktopWindow.h"
#include "FrameStats.h"
#include "FrameTool.h"
#include "HostDialogView.h"
#include "LedgerWatch.h"
#include "ScriptedRun.h"
#include "SeededRun.h"
#include "SessionTape.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

namespace host {
namespace {

/// Frames are paced by real time, even while a seeded run's clock stands in
/// for the game's.
const engine::SystemClock& wallClock() {
  static const engine::SystemClock clock;
  return clock;
}

/// Every half second: frames per second and the last frame's draw calls and vertices.
void showStatsInTitle(SDL_Window* window, const engine::Renderer& renderer, int frame) {
  static uint64_t since = wallClock().nowMillis();
  static int framesSince = 0;
  ++framesSince;
  const uint64_t now = wallClock().nowMillis();
  if (now - since < 500) return;
  char title[160];
  std::snprintf(title, sizeof title, "Deep Sea Hunter - %.1f fps, %u draws, %u vertices, frame %d",
                framesSince * 1000.0 / static_cast<double>(now - since),
                renderer.getLastFrameDrawCalls(), renderer.getLastFrameVertices(), frame);
  SDL_SetWindowTitle(window, title);
  since = now;
  framesSince = 0;
}

}  // namespace

int runFrameLoop(DesktopWindow& window, const DesktopOptions& o, const engine::Renderer& renderer,
                 const LifeCycle& life, DesktopSdkHost& bridge,
                 SeededRun* seeded, SessionTape* tape, Autoplayer* autoplay, LedgerWatch* ledger,
                 FrameTool* tool) {
  engine::Director* director = engine::Director::getInstance();
  ScriptedRun run(o, director->getAnimationInterval());
  HostDialogView dialogView;
  uint64_t lastMs = wallClock().nowMillis();
  int exitCode = 0;
  bool dialogShown = false;
  const InputFilter dialogInput = [&](const SDL_Event& e) {
    if (tool && tool->handleEvent(e)) return true;
    return bridge.handleEvent(e, window.drawableWidth(), window.drawableHeight(), window.pixelsPerWindowUnit());
  };
  InputObserver heard;
  if (tape) {
    heard = [&](const SDL_Event& e) {
      if (engine::GLView* view = engine::GLView::getCurrent()) tape->heardInput(e, *view, window.pixelsPerWindowUnit());
    };
  }

  // Headless runs with --stats count every frame and print one line at the end.
  const bool countFrames = o.stats && o.headless;
  FrameStats stats;

  for (int frame = 1;; ++frame) {
    if (engine::GLView* view = engine::GLView::getCurrent()) {
      run.pushDueInput(*view, window.id());
      if (tape) tape->beginFrame(frame, *view, window.id());
      if (autoplay)
        autoplay->beforeFrame(frame, *view, window.id(), bridge, window.drawableWidth(), window.drawableHeight(),
                              window.pixelsPerWindowUnit());
    }
    if (!pumpSdlEvents(window, life, dialogInput, heard)) break;
    if (tape) tape->beforeAnswers(bridge);
    bridge.beginFrame();

    double dt = run.fixedStep();
    if (dt <= 0.0) {
      uint64_t now = wallClock().nowMillis();
      dt = static_cast<double>(now - lastMs) / 1000.0;
      lastMs = now;
      if (dt > 0.25) dt = 0.25;  // after a stall, do not jump the game far ahead
    }
    run.advance(dt);
    if (seeded) seeded->advance(dt);

    // The director begins and ends the renderer's frame when it draws.
    const bool drawing = director->isAnimating();
    const double cpuBefore = countFrames || tool ? FrameStats::threadCpuMs() : 0.0;
    if (engine::GLView* view = engine::GLView::getCurrent()) view->applyViewport();
    director->mainLoopStep(static_cast<float>(dt));
    if (const HostDialog* dialog = bridge.dialog()) {
      // The dialog is modal from the frame it appears in: a finger that was
      // down on the game when it came is lifted for the game.
      if (!dialogShown) engine::TouchInput::getInstance()->cancelAllTouches();
      if (drawing) dialogView.draw(*dialog, window.drawableWidth(), window.drawableHeight());
    }
    dialogShown = bridge.dialog() != nullptr;
    if (tool)
      tool->afterStep(FrameInfo{frame, dt, FrameStats::threadCpuMs() - cpuBefore, renderer.getLastFrameDrawCalls()});
    if (ledger && !ledger->check(frame)) {
      std::fprintf(stderr, "fishgame: %s\n", ledger->message().c_str());
      exitCode = 3;
      break;
    }

    // Reading a screenshot back is no part of the frame's cost.
    const double cpuBeforeShot = countFrames ? FrameStats::threadCpuMs() : 0.0;
    if (!run.takeScreenshotIfDue(frame, window.drawableWidth(), window.drawableHeight())) exitCode = 1;
    const double shotCpu = countFrames ? FrameStats::threadCpuMs() - cpuBeforeShot : 0.0;
    if (director->isDisplayStats() && !o.headless) showStatsInTitle(window.window(), renderer, frame);
    window.swap();
    if (countFrames) {
      stats.addFrame(drawing ? renderer.getLastFrameDrawCalls() : 0u, FrameStats::threadCpuMs() - cpuBefore - shotCpu);
      // A start-up probe waits for this line: the first frame is on the screen.
      if (frame == 1) {
        std::printf("first frame drawn\n");
        std::fflush(stdout);
      }
    }
    const bool tapeGoesOn = !tape || tape->endFrame();
    if (director->isEndRequested() || run.isLastFrame(frame) || !tapeGoesOn) break;
    if (!drawing && !o.headless) SDL_Delay(16);  // in the background: do not spin
  }
  if (countFrames) {
    std::printf("%s\n", stats.summary(FrameStats::peakRssMb()).c_str());
    std::fflush(stdout);
  }
  return exitCode;
}

}  // namespace host
