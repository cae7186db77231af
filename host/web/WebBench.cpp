// The browser build's benchmark mode (bench/web_bench.mjs turns it on): the
// play scene kept as busy as the desktop's frame benchmark keeps it
// (app/BusySea.h); the page times each frame (window.deepSea.lastFrameMs).
#include <emscripten.h>

#include "WebHost.h"
#include "app/BusySea.h"
#include "app/PlayDriver.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/Fish.h"
#include "game/FormMap.h"

namespace host::web {
namespace {

bool s_busy = false;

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

}  // namespace host::web

/// Makes the player the frame benchmark's seasoned one (level 15, every skill,
/// plenty of coins, no gifts or guide), before the sea is entered.
extern "C" EMSCRIPTEN_KEEPALIVE void web_bench_seasoned_player() {
  app::makeSeasonedPlayer(app::kSeasonedLevel, app::kSeasonedCoins, engine::Clock::current().epochSeconds());
}

/// Keeps the running sea busy from the next frame on (on != 0).
extern "C" EMSCRIPTEN_KEEPALIVE void web_bench_busy_sea(int on) { host::web::s_busy = on != 0; }
