#include "host/desktop/FrameLoop.h"

#include <cstdint>

#include "engine/director/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "engine/runtime/Runtime.h"
#include "host/desktop/platform/DesktopSdkHost.h"
#include "host/desktop/platform/DesktopWindow.h"
#include "host/desktop/platform/HostDialogView.h"
#include "host/desktop/tools/Tool.h"

namespace host {
namespace {

/// Calls `point` of every tool in order.
template <typename Point>
void callTools(const std::vector<Tool*>& tools, Point point) {
  for (Tool* tool : tools) point(*tool);
}

}  // namespace

double fixedFrameStep(const DesktopOptions& o, double frameInterval) {
  if (o.fixedDt > 0.0) return o.fixedDt;
  return o.headless || o.frames > 0 ? frameInterval : 0.0;
}

int runFrameLoop(engine::Runtime& runtime, DesktopWindow& window, const DesktopOptions& o, const LifeCycle& life,
                 DesktopSdkHost& bridge, const std::vector<Tool*>& tools) {
  engine::Director* director = engine::Director::getInstance();
  HostDialogView dialogView;
  bool dialogShown = false;
  ToolFrame f{0, 0.0, window, bridge};
  const InputFilter dialogInput = [&](const SDL_Event& e) {
    for (Tool* tool : tools)
      if (tool->takeInput(e, f)) return true;
    return bridge.handleEvent(e, window.drawableWidth(), window.drawableHeight(), window.pixelsPerWindowUnit());
  };
  const InputObserver heard = [&](const SDL_Event& e) {
    if (f.view) callTools(tools, [&](Tool& t) { t.heardInput(e, f); });
  };

  for (int frame = 1;; ++frame) {
    f.frame = frame;
    f.view = engine::GLView::getCurrent();
    if (f.view) callTools(tools, [&](Tool& t) { t.beginFrame(f); });
    if (!pumpSdlEvents(window, life, dialogInput, heard)) break;
    f.view = engine::GLView::getCurrent();
    callTools(tools, [&](Tool& t) { t.beforeAnswers(f); });
    bridge.beginFrame();

    f.dt = runtime.nextStep();
    callTools(tools, [&](Tool& t) { t.beforeStep(f); });

    // The director begins and ends the renderer's frame when it draws.
    const bool drawing = director->isAnimating();
    runtime.step(f.dt);
    if (const HostDialog* dialog = bridge.dialog()) {
      // The dialog is modal from the frame it appears in: a finger that was
      // down on the game when it came is lifted for the game.
      if (!dialogShown) engine::TouchInput::getInstance()->cancelAllTouches();
      if (drawing) dialogView.draw(*dialog, window.drawableWidth(), window.drawableHeight());
    }
    dialogShown = bridge.dialog() != nullptr;
    callTools(tools, [&](Tool& t) { t.afterStep(f); });
    if (f.stop) break;

    callTools(tools, [&](Tool& t) { t.beforeShow(f); });
    window.swap();
    callTools(tools, [&](Tool& t) { t.afterShow(f); });
    if (runtime.isEndRequested() || f.stop) break;
    if (!drawing && !o.headless) SDL_Delay(16);  // in the background: do not spin
  }
  return f.exitCode;
}

}  // namespace host
