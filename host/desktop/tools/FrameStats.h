// Frame statistics of a run, for scripts: per frame the draw calls and the
// main thread's CPU time (update plus drawing), and at the end one line
//   frames N draw_calls_mean X draw_calls_max Y cpu_ms_mean Z cpu_ms_p95 W peak_rss_mb R
// that `fishgame --headless --stats` prints when it exits; in a window,
// frames per second, draw calls and vertices in the title instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/tools/Tool.h"

namespace engine {
class Renderer;
}  // namespace engine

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

/// --stats as a tool of the frame loop. Headless: counts every frame's
/// draw calls and CPU time (the step, the dialog and showing the picture,
/// not reading a screenshot back; list it after the tools that take them),
/// says "first frame drawn" once the first frame is shown, and prints the
/// summary line when the run ends. In a window: the title every half second.
class FrameStatsReport : public Tool {
 public:
  FrameStatsReport(const engine::Renderer& renderer, bool headless) : _renderer(renderer), _headless(headless) {}

  void beforeStep(ToolFrame& f) override;
  void afterStep(ToolFrame& f) override;
  void beforeShow(ToolFrame& f) override;
  void afterShow(ToolFrame& f) override;
  int runEnded(int exitCode) override;

 private:
  const engine::Renderer& _renderer;
  bool _headless;
  FrameStats _stats;
  bool _drawing = false;   ///< the director drew this frame
  double _cpuFrom = 0.0;   ///< thread CPU at the start of the part being counted
  double _cpuSoFar = 0.0;  ///< this frame's CPU counted so far
  uint64_t _titleSince = 0;  ///< wall milliseconds of the last title
  int _titleFrames = 0;      ///< frames since then
};

}  // namespace host
