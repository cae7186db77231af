// Frames of the play scene on the real content, as the director runs them:
// the scene entered through the scene flow, a warm-up of a minute of play
// (spawning, taps every quarter second, nets, coin flights), then one frame
// per iteration with a tap every 15th frame, ticked only or also drawn into a
// hidden 960 x 540 window. Heap allocations per frame are counted with a
// replaced global operator new. Frames that change the player record write
// it (as the game does), so the real time includes those writes. A third
// case draws the same frames with the vortex whirling.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "AllocationCount.h"
#include "host/desktop/platform/HiddenGLWindow.h"
#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/FormMap.h"
#include "ui/SceneFlow.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 3600;
const engine::Vec2 kTaps[] = {{480, 300}, {300, 350}, {650, 280}, {200, 250}, {760, 380}, {420, 420}};

std::string buildFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  const fs::path exe = n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))) : fs::path("./x");
  return exe.parent_path().parent_path().string();
}

/// The hidden window, the content, the director with a renderer, and the sea.
struct Play {
  Play() {
    if (!window.ok()) return;
    engine::UserDefault::setStorePath(fs::temp_directory_path().string() + "/play_bench_UserDefault.xml");
    engine::FileUtils::getInstance()->setSearchPaths({buildFolder() + "/res"});
    if (!engine::FileUtils::getInstance()->isFileExist("gres/dat/ini.dat")) return;
    if (!runtime.start(960, 540, nullptr)) return;
    engine::Director* director = engine::Director::getInstance();
    Config::initLoading();
    engine::Random::shared().seed(7);
    // A player past the welcome and today's gifts and the levels that unlock skills (so no
    // guide holds the taps back), with coins enough for the whole run.
    Config::_userInfo.setFrist(false);
    Config::_userInfo.setDailyGift(static_cast<int>(engine::Clock::current().epochSeconds()));
    Config::_userInfo.setLv(15);
    for (const char* item : {"pause", "fast", "aim", "fz", "vortex", "laser"}) Config::_userInfo.addLockItems(item);
    Config::_userInfo.setCoin(100000000);
    ui::SceneFlow::registerForm(ui::SceneKind::Play, [] { return FormMap::createInst(); });
    ui::SceneFlow::runScene(ui::SceneKind::Play);
    ready = director->getRunningScene() != nullptr;
  }
  /// One frame, with a tap on the sea every 15th.
  void frame() {
    if (++frames % 15 == 0) {
      engine::Touch* touch = engine::Touch::create();
      touch->setLocation(1, kTaps[(frames / 15) % 6]);
      engine::TouchDispatcher::getInstance()->touchesBegan({touch});
      engine::TouchDispatcher::getInstance()->touchesEnded({touch});
    }
    runtime.step(kFrame);
  }
  /// The engine on the window: the game's design area stretched over it.
  static engine::Runtime::Settings runtimeSettings() {
    engine::Runtime::Settings s;
    s.designSize = engine::Size(960.f, 540.f);
    return s;
  }
  host::HiddenGLWindow window{960, 540};
  engine::Runtime runtime{runtimeSettings()};
  bool ready = false;
  long long frames = 0;
};

Play& play() {
  static Play p;
  return p;
}

void BM_PlayFrame(benchmark::State& state) {
  Play& p = play();
  if (!p.ready) {
    state.SkipWithError("no content: build the game_res target");
    return;
  }
  engine::Director::getInstance()->setRenderer(state.range(0) ? p.runtime.renderer() : nullptr);
  if (p.frames == 0) {
    for (int i = 0; i < kWarmUpFrames; ++i) p.frame();
  }
  long long allocations = 0;
  for (auto _ : state) allocations += count([&p] { p.frame(); });
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  auto* form = dynamic_cast<FormMap*>(
      engine::Director::getInstance()->getRunningScene()->getChildByTag(ui::SceneFlow::kFormTag));
  state.counters["pooled_fish"] = form ? static_cast<double>(form->getFishes().size()) : 0.0;
  state.counters["pooled_bullets"] = form ? static_cast<double>(form->getBullets().size()) : 0.0;
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMicrosecond);

/// The same drawn frame with the vortex whirling over the sea (armed and
/// started again whenever one is over): its screen copy and swirled redraw,
/// the held sea and the pull, and the payout every 4 s.
void BM_PlayFrameVortex(benchmark::State& state) {
  Play& p = play();
  if (!p.ready) {
    state.SkipWithError("no content: build the game_res target");
    return;
  }
  engine::Director::getInstance()->setRenderer(p.runtime.renderer());
  if (p.frames == 0) {
    for (int i = 0; i < kWarmUpFrames; ++i) p.frame();
  }
  auto* form = dynamic_cast<FormMap*>(
      engine::Director::getInstance()->getRunningScene()->getChildByTag(ui::SceneFlow::kFormTag));
  if (!form) {
    state.SkipWithError("no play scene");
    return;
  }
  long long allocations = 0;
  for (auto _ : state) {
    if (!form->getIsSpWeapon()) {
      form->startVortex();
      form->runVortex();
    }
    allocations += count([&p] { p.frame(); });
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayFrameVortex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
