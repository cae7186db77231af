// The floor under every whole-program figure: a bare SDL + GL program that
// opens the same window as the game (GL ES 2, 8-bit RGBA, 8-bit stencil,
// 960 x 540, hidden and on the offscreen driver headless) and clears it every
// frame, nothing else. It takes the game's options for a timed run and speaks
// its --stats lines, so scripts measure both alike:
//   bare_window [--headless] [--frames N] [--stats]
// prints "first frame drawn" after the first frame (with --stats) and at exit
//   frames N draw_calls_mean 0.00 draw_calls_max 0 cpu_ms_mean X cpu_ms_p95 Y peak_rss_mb R
#include <SDL.h>
#include <SDL_opengles2.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false, stats = false;
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    else if (std::strcmp(argv[i], "--stats") == 0) stats = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
  }
  if (headless) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bare_window: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  // The attributes the game's desktop window asks for, written out here so
  // that nothing of the game is linked into the floor it is measured against.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 540, flags);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: no GL ES 2 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  std::vector<double> cpu;
  bool running = true;
  for (long f = 0; running && (frames <= 0 || f < frames); ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    const double t0 = threadCpuMs();
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (headless) glFinish();  // as the game: the offscreen swap pushes nothing through GL
    cpu.push_back(threadCpuMs() - t0);
    if (f == 0 && stats) {
      std::printf("first frame drawn\n");
      std::fflush(stdout);
    }
    SDL_GL_SwapWindow(window);
  }
  if (stats) {
    double mean = 0;
    for (double c : cpu) mean += c;
    mean = cpu.empty() ? 0 : mean / static_cast<double>(cpu.size());
    std::vector<double> sorted = cpu;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames %zu draw_calls_mean 0.00 draw_calls_max 0 cpu_ms_mean %.3f cpu_ms_p95 %.3f peak_rss_mb %.1f\n",
                cpu.size(), mean, p95, static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
