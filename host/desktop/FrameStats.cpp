/*
 * Collects per-frame costs and condenses them into one line. CPU times are kept one by one because
 * the percentile needs them all, while draw calls need only a running sum and maximum.
 */
#include "FrameStats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

// The value is a running total, so a frame's cost is the difference of two readings on the same
// thread.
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
    // For 30 frames, 28.5 rounds up to rank 29, index 28. A single frame gives rank 1, index 0, so
    // with n above 0 the index stays in range.
    const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    // Puts only that one element in its sorted place, which costs less than a full sort.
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

}  // namespace host
