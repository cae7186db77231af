// Frame statistics of a run, for scripts: per frame the draw calls and the
// main thread's CPU time (update plus drawing), and at the end one line
//   frames N draw_calls_mean X draw_calls_max Y cpu_ms_mean Z cpu_ms_p95 W peak_rss_mb R
// that `fishgame --headless --stats` prints when it exits.
#pragma once

#include <string>
#include <vector>

namespace host {

class FrameStats {
 public:
  /// CPU time the calling thread has used so far, in milliseconds.
  static double threadCpuMs();
  /// The largest resident size the process has had, in MiB (0 when unknown).
  static double peakRssMb();

  /// Records one frame: its draw calls and the thread CPU time it took.
  void addFrame(unsigned drawCalls, double cpuMs);
  int frames() const { return static_cast<int>(_cpuMs.size()); }

  /// The summary line (no newline) with the given peak resident size.
  std::string summary(double peakRssMb) const;

 private:
  std::vector<double> _cpuMs;
  double _drawCallsSum = 0.0;
  unsigned _drawCallsMax = 0;
};

}  // namespace host
