// The browser build's benchmark mode (bench/web_bench.mjs turns it on): the
// play scene kept as busy as the desktop's frame benchmark keeps it
// (app/BusySea.h), and the time the game's own code took for each frame.
#include <emscripten.h>

#include "WebHost.h"
#include "app/BusySea.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/Fish.h"
#include "game/FormMap.h"

namespace host::web {
namespace {

bool s_busy = false;
double s_lastFrameMs = 0.0;

/// A swimming fish to aim the extra shots at.
const Fish* swimmingFish(const FormMap& form) {
  for (const auto& fish : form.getFishes())
    if (fish->getState() == FISH_STATE_MOVE && fish->getParent()) return fish.get();
  return nullptr;
}

}  // namespace

void beforeBenchFrame() {
  if (!s_busy) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (auto* form = scene ? dynamic_cast<FormMap*>(scene->getChildByTag(110)) : nullptr)
    app::keepSeaBusy(*form, swimmingFish(*form));
}

void benchFrameTook(double ms) { s_lastFrameMs = ms; }

}  // namespace host::web

/// Keeps the running sea busy from the next frame on (on != 0).
extern "C" EMSCRIPTEN_KEEPALIVE void web_bench_busy_sea(int on) { host::web::s_busy = on != 0; }

/// Milliseconds the game's own code (step and drawing calls) took in the last frame.
extern "C" EMSCRIPTEN_KEEPALIVE double web_bench_last_frame_ms() { return host::web::s_lastFrameMs; }
