// The play scene's logic alone: app::PlayDriver runs the real scene on the
// real content without drawing (no window, no GL context), on its driven
// clock with a fixed 1/60 s step, and the automatic player holds a finger on
// the nearest fish (continuous fire at the cannon's rate). After a warm-up
// minute each iteration is one frame; the counter game_time_per_cpu_time is
// simulated seconds per second of CPU (times real time). BM_PlayHour plays a
// whole hour of game time (216,000 frames) in one go.
//
// For an instruction count: valgrind --tool=callgrind bench/play_logic_bench
//   --benchmark_filter=PlayMinute   (one minute after the warm-up, counted per frame)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "app/PlayDriver.h"
#include "data/Config.h"
#include "engine/base/AutoreleasePool.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerMinute = 3600;

std::string buildFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  const fs::path exe = n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))) : fs::path("./x");
  return exe.parent_path().parent_path().string();
}

/// One driver for the whole program (the director and the tables are shared), warmed up by a minute.
struct Session {
  Session() {
    engine::AutoreleasePool::current();
    app::PlayDriver::Options o;
    o.resDir = buildFolder() + "/res";
    driver = std::make_unique<app::PlayDriver>(o);
    driver->setPlayer(&player);
    ready = driver->start();
    if (ready) driver->run(kFramesPerMinute);
  }
  app::NearestFishPlayer player;
  std::unique_ptr<app::PlayDriver> driver;
  bool ready = false;
};

Session& session() {
  static Session s;
  return s;
}

void report(benchmark::State& state, const Session& s, long long frames) {
  const app::PlayDriver& driver = *s.driver;
  state.counters["game_time_per_cpu_time"] =
      benchmark::Counter(static_cast<double>(frames) * driver.options().dt, benchmark::Counter::kIsRate);
  FormMap* form = driver.form();
  if (!form) return;
  state.counters["fish_busy"] = static_cast<double>(form->getFishes().countBusy());
  state.counters["bullets_busy"] = static_cast<double>(form->getBullets().countBusy());
  state.counters["pooled_bullets"] = static_cast<double>(form->getBullets().size());
  state.counters["coins"] = static_cast<double>(Config::_userInfo.getCoin());
  state.counters["dialogs_closed"] = static_cast<double>(s.player.dialogsClosed());
  state.counters["level"] = static_cast<double>(Config::_userInfo.getLv());
}

/// Plays `framesPerIteration` frames per benchmark iteration and reports the
/// game time bought per CPU second.
void playFrames(benchmark::State& state, long long framesPerIteration) {
  Session& s = session();
  if (!s.ready) {
    state.SkipWithError("no content: build the game_res target");
    return;
  }
  long long frames = 0;
  for (auto _ : state) {
    s.driver->run(framesPerIteration);
    frames += framesPerIteration;
  }
  report(state, s, frames);
}

void BM_PlayFrameLogic(benchmark::State& state) { playFrames(state, 1); }
BENCHMARK(BM_PlayFrameLogic)->Unit(benchmark::kMicrosecond);

/// A minute of play per iteration: the figure for an instruction count.
void BM_PlayMinute(benchmark::State& state) { playFrames(state, kFramesPerMinute); }
BENCHMARK(BM_PlayMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlayHour(benchmark::State& state) { playFrames(state, 60LL * kFramesPerMinute); }
BENCHMARK(BM_PlayHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
