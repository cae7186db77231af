#include "host/desktop/tools/FrameStats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "host/desktop/platform/DesktopWindow.h"

namespace host {
namespace {

/// Titles are paced by real time, even while a seeded run's clock stands in for the game's.
const engine::SystemClock& wallClock() {
  static const engine::SystemClock clock;
  return clock;
}

}  // namespace

double FrameStats::threadCpuMs() {
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0.0;
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double FrameStats::peakRssMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

void FrameStats::addFrame(unsigned drawCalls, double cpuMs) {
  _cpuMs.push_back(cpuMs);
  _drawCallsSum += drawCalls;
  _drawCallsMax = std::max(_drawCallsMax, drawCalls);
}

std::string FrameStats::summary(double peakRssMb) const {
  const size_t n = _cpuMs.size();
  double cpuMean = 0.0, cpuP95 = 0.0;
  if (n > 0) {
    for (double ms : _cpuMs) cpuMean += ms;
    cpuMean /= static_cast<double>(n);
    // Nearest rank: the smallest frame time that at least 95 % of the frames do not exceed.
    std::vector<double> sorted = _cpuMs;
    const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    std::nth_element(sorted.begin(), sorted.begin() + (rank - 1), sorted.end());
    cpuP95 = sorted[rank - 1];
  }
  const double drawMean = n > 0 ? _drawCallsSum / static_cast<double>(n) : 0.0;
  char line[256];
  std::snprintf(line, sizeof line,
                "frames %zu draw_calls_mean %.2f draw_calls_max %u cpu_ms_mean %.3f cpu_ms_p95 %.3f peak_rss_mb %.1f",
                n, drawMean, _drawCallsMax, cpuMean, cpuP95, peakRssMb);
  return line;
}

void FrameStatsReport::beforeStep(ToolFrame&) {
  _drawing = engine::Director::getInstance()->isAnimating();
  if (_headless) _cpuFrom = FrameStats::threadCpuMs();
}

void FrameStatsReport::afterStep(ToolFrame&) {
  if (_headless) _cpuSoFar = FrameStats::threadCpuMs() - _cpuFrom;
}

void FrameStatsReport::beforeShow(ToolFrame& f) {
  if (_headless) {
    _cpuFrom = FrameStats::threadCpuMs();
    return;
  }
  // Every half second: frames per second and the last frame's draw calls and vertices.
  if (!engine::Director::getInstance()->isDisplayStats()) return;
  const uint64_t now = wallClock().nowMillis();
  if (_titleSince == 0) _titleSince = now;
  ++_titleFrames;
  if (now - _titleSince < 500) return;
  char title[160];
  std::snprintf(title, sizeof title, "Deep Sea Hunter - %.1f fps, %u draws, %u vertices, frame %d",
                _titleFrames * 1000.0 / static_cast<double>(now - _titleSince), _renderer.getLastFrameDrawCalls(),
                _renderer.getLastFrameVertices(), f.frame);
  SDL_SetWindowTitle(f.window.window(), title);
  _titleSince = now;
  _titleFrames = 0;
}

void FrameStatsReport::afterShow(ToolFrame& f) {
  if (!_headless) return;
  const double cpu = _cpuSoFar + FrameStats::threadCpuMs() - _cpuFrom;
  _stats.addFrame(_drawing ? _renderer.getLastFrameDrawCalls() : 0u, cpu);
  // A start-up probe waits for this line: the first frame is on the screen.
  if (f.frame == 1) {
    std::printf("first frame drawn\n");
    std::fflush(stdout);
  }
}

int FrameStatsReport::runEnded(int exitCode) {
  if (_headless) {
    std::printf("%s\n", _stats.summary(FrameStats::peakRssMb()).c_str());
    std::fflush(stdout);
  }
  return exitCode;
}

}  // namespace host
