// Repeatable runs of the desktop program (--seed): the game's one random
// source starts from the seed, and the clock seam is a clock that starts at a
// fixed date and moves only by the frames' steps. With a fixed step and an
// input script, every draw and every time the game reads (the spawning pass
// reseeds from the clock's seconds) is the same in every run.
#pragma once

#include <cstdint>

#include "engine/base/Clock.h"
#include "host/desktop/tools/Tool.h"

namespace host {

class SeededRun : public Tool {
 public:
  /// The date every seeded run starts at: 2026-01-01 00:00:00 UTC.
  static constexpr int64_t kEpochSeconds = 1767225600;

  /// Seeds the random source and installs the clock.
  explicit SeededRun(uint32_t seed);
  /// Gives the system clock back.
  ~SeededRun();
  SeededRun(const SeededRun&) = delete;
  SeededRun& operator=(const SeededRun&) = delete;

  /// Moves the clock on by one frame's step (whole milliseconds of the total,
  /// so that steps like 1/60 s add up without drift).
  void advance(double seconds);
  void beforeStep(ToolFrame& f) override { advance(f.dt); }
  const engine::Clock& clock() const { return _clock; }

 private:
  engine::ManualClock _clock;
  double _elapsed = 0.0;
};

}  // namespace host
