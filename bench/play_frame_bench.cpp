// A busy drawn frame of the play scene, split into its parts: the real scene
// from app::PlayDriver on the real content in a hidden 960 x 540 window on
// Mesa's software GL, the automatic player holding a finger on the nearest
// fish, and the sea kept full through the scene's own entry points: shoals
// handed out until 60 fish swim, and extra shots from the cannon at the
// player's fish until 30 bullets fly (their nets and the coins they win fly
// too), under the whole HUD. After a warm-up minute each iteration is one
// frame:
//   update_us   the player, the clock and the director's step (no drawing)
//   batch_us    the scene's visit into the renderer, less the GL submission
//   submit_us   handing the batches to GL (vertex upload and draw calls)
//   finish_us   glFinish: the main thread waiting for the rasteriser
// (main-thread CPU time each), main_cpu_us their sum, process_cpu_us the
// CPU time of every thread of the process (llvmpipe rasterises on threads of
// its own), and the frame's draw calls. Run pinned for the 2-core figure:
//   taskset -c 0,1 bench/play_frame_bench
// With --batches the last frame's draw calls are listed (sheet, vertices).
// With --fill FRAMES no benchmark runs: FRAMES busy frames are drawn with
// every draw call finished on its own, and the time the rasteriser took is
// printed per sheet as CSV (sheet, draws a frame, ms a frame, share).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "host/desktop/platform/HiddenGLWindow.h"
#include "app/BusySea.h"
#include "app/PlayDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/FormMap.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpFrames = 3600;
bool listBatches = false;

std::string buildFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  const fs::path exe = n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))) : fs::path("./x");
  return exe.parent_path().parent_path().string();
}

double cpuMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

/// The window, the driver and its player, and the busy sea.
struct BusySea {
  BusySea() {
    if (!window.ok()) return;
    engine::AutoreleasePool::current();
    app::PlayDriver::Options o;
    o.resDir = buildFolder() + "/res";
    o.draw = true;
    driver = std::make_unique<app::PlayDriver>(o);
    driver->setPlayer(&player);
    if (!driver->start()) return;
    renderer = driver->renderer();
    renderer->setFrameLog(true);
    for (int i = 0; i < kWarmUpFrames; ++i) frame(nullptr);
    ready = driver->form() != nullptr;
  }

  struct Times {
    double update = 0, batch = 0, submit = 0, finish = 0, process = 0;
  };
  /// One frame: the step without drawing, then the scene drawn as the director draws it.
  void frame(Times* t) {
    engine::Director* director = engine::Director::getInstance();
    if (FormMap* form = driver->form()) app::keepSeaBusy(*form, player.target());
    const double p0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), t0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    director->setRenderer(nullptr);
    driver->step();
    director->setRenderer(renderer);
    const double t1 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    if (engine::Scene* scene = director->getRunningScene()) {
      renderer->beginFrame();
      scene->visit(*renderer, engine::AffineTransform::identity());
      renderer->endFrame();
    }
    const double t2 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    glFinish();
    const double t3 = cpuMs(CLOCK_THREAD_CPUTIME_ID), p1 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    if (!t) return;
    t->update += t1 - t0;
    t->submit += renderer->getSubmitCpuMs();
    t->batch += t2 - t1 - renderer->getSubmitCpuMs();
    t->finish += t3 - t2;
    t->process += p1 - p0;
  }

  host::HiddenGLWindow window{960, 540};
  engine::Renderer* renderer = nullptr;  ///< the driver's
  app::NearestFishPlayer player;
  std::unique_ptr<app::PlayDriver> driver;
  bool ready = false;
};

BusySea& sea() {
  static BusySea s;
  return s;
}

/// What each draw call of the last frame drew: the sheet (or a node's own GL draw) and its vertices.
void printBatches(const engine::Renderer& renderer) {
  int i = 0;
  for (const engine::Renderer::BatchRecord& b : renderer.getFrameBatches()) {
    const std::string sheet = !b.program ? "(a node's own GL draw)"
                              : b.texture ? b.texture->getSourcePath()
                                          : "(untextured)";
    std::fprintf(stderr, "draw %2d  %5u vertices  blend %04x/%04x  %s\n", ++i, b.vertices, b.blend.src,
                 b.blend.dst, sheet.empty() ? "(texture made in code)" : sheet.c_str());
  }
}

void BM_BusyPlayFrame(benchmark::State& state) {
  BusySea& s = sea();
  if (!s.ready) {
    state.SkipWithError("no content or no GL context");
    return;
  }
  BusySea::Times t;
  double drawCalls = 0;
  for (auto _ : state) {
    s.frame(&t);
    drawCalls += s.renderer->getLastFrameDrawCalls();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["update_us"] = 1e3 * t.update / n;
  state.counters["batch_us"] = 1e3 * t.batch / n;
  state.counters["submit_us"] = 1e3 * t.submit / n;
  state.counters["finish_us"] = 1e3 * t.finish / n;
  state.counters["main_cpu_us"] = 1e3 * (t.update + t.batch + t.submit + t.finish) / n;
  state.counters["process_cpu_us"] = 1e3 * t.process / n;
  state.counters["draw_calls"] = drawCalls / n;
  FormMap* form = s.driver->form();
  state.counters["fish"] = form ? static_cast<double>(form->getFishes().countBusy()) : 0.0;
  state.counters["bullets"] = form ? static_cast<double>(form->getBullets().countBusy()) : 0.0;
  state.counters["coins_flying"] = form ? static_cast<double>(form->getFlyingCoin()) : 0.0;
  if (listBatches) printBatches(*s.renderer);
}
BENCHMARK(BM_BusyPlayFrame)->Unit(benchmark::kMicrosecond);

/// The fill of the busy frame by sheet: each draw call timed on its own,
/// frames drawn in turn with the drawing shortcuts off (the plain picture)
/// and on, so both columns see the same load.
int printFill(int frames) {
  BusySea& s = sea();
  if (!s.ready) {
    std::fprintf(stderr, "no content or no GL context\n");
    return 1;
  }
  struct Sheet {
    double ms[2] = {0, 0};
    double draws[2] = {0, 0};
  };
  std::map<std::string, Sheet> sheets;
  double total[2] = {0, 0};
  s.renderer->setFillTiming(true);
  for (int f = 0; f < 2 * frames; ++f) {
    const int shortcuts = f % 2;
    engine::Renderer::setShortcutsEnabled(shortcuts != 0);
    s.frame(nullptr);
    for (const engine::Renderer::BatchRecord& b : s.renderer->getFrameBatches()) {
      std::string name = !b.program ? "(own GL draw)" : b.texture ? b.texture->getSourcePath() : "(untextured)";
      if (name.empty()) name = "(texture made in code)";
      if (b.blend.dst == 1) name += " (additive)";
      Sheet& sheet = sheets[name];
      sheet.ms[shortcuts] += b.fillMs;
      sheet.draws[shortcuts] += 1;
      total[shortcuts] += b.fillMs;
    }
  }
  engine::Renderer::setShortcutsEnabled(true);
  s.renderer->setFillTiming(false);
  std::printf("sheet,draws_plain,fill_ms_plain,share_plain,draws,fill_ms,share\n");
  for (const auto& [name, sheet] : sheets) {
    std::printf("%s,%.2f,%.3f,%.3f,%.2f,%.3f,%.3f\n", name.c_str(), sheet.draws[0] / frames, sheet.ms[0] / frames,
                total[0] > 0 ? sheet.ms[0] / total[0] : 0.0, sheet.draws[1] / frames, sheet.ms[1] / frames,
                total[1] > 0 ? sheet.ms[1] / total[1] : 0.0);
  }
  std::printf("all,,%.3f,1.000,,%.3f,1.000\n", total[0] / frames, total[1] / frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--batches") == 0) listBatches = true;
    if (std::strcmp(argv[i], "--fill") == 0 && i + 1 < argc) return printFill(std::atoi(argv[i + 1]));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
