// Start-up as the player meets it: from starting the program to its first
// frame of the title scene on the screen, beside the same for the bare SDL +
// GL program that only opens the game's window (bare_window, the floor). Each iteration starts
// `fishgame --headless --frames 1 --stats` (the build's own, beside this
// program) and stops the clock when the program reports that the first frame
// is drawn (a headless frame is finished before the report). The program's
// own exit is not timed. Run it on the cores of the target, e.g.
//   taskset -c 0,1 bench/process_start_bench
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string programBeside(const char* name) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return name;
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + name;
}

/// Starts the game; the time until it prints "first frame drawn", or < 0.
double secondsToFirstFrame(const std::string& program, const std::vector<std::string>& extra) {
  int out[2];
  if (::pipe(out) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {program, "--headless", "--frames", "1", "--stats"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  double seconds = -1.0;
  if (spawned == 0) {
    std::string seen;
    char buffer[256];
    ssize_t got = 0;
    while (seen.find("first frame drawn") == std::string::npos && (got = ::read(out[0], buffer, sizeof buffer)) > 0)
      seen.append(buffer, static_cast<size_t>(got));
    if (seen.find("first frame drawn") != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(out[0]);
  return seconds;
}

void runStart(benchmark::State& state, const std::vector<std::string>& extra, const char* name = "fishgame") {
  const std::string program = programBeside(name);
  // A fresh player of its own each time: the real record is left alone.
  char folder[] = "/tmp/process_start_XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temp folder");
    return;
  }
  ::setenv("XDG_DATA_HOME", folder, 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    const double s = secondsToFirstFrame(program, extra);
    if (s < 0) {
      state.SkipWithError("the program did not report its first frame");
      break;
    }
    state.SetIterationTime(s);
  }
  std::system((std::string("rm -rf ") + folder).c_str());
}

void BM_ProcessToFirstTitleFrame(benchmark::State& state) { runStart(state, {}); }
BENCHMARK(BM_ProcessToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProcessToFirstSeaDemoFrame(benchmark::State& state) { runStart(state, {"--demo", "sea"}); }
BENCHMARK(BM_ProcessToFirstSeaDemoFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareProcessToFirstFrame(benchmark::State& state) { runStart(state, {}, "bare_window"); }
BENCHMARK(BM_BareProcessToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
