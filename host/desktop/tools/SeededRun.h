// Repeatable runs of the desktop program (--seed): the game's one random
// source starts from the seed, and the clock seam is a clock that starts on a
// fixed date, at a second of its morning that the seed picks, and moves only
// by the frames' steps. With a fixed step and an input script, every draw and
// every time the game reads (the spawning pass reseeds from the clock's
// seconds) is the same in every run, and another seed plays another sea.
#pragma once

#include <cstdint>

#include "engine/base/Clock.h"
#include "host/desktop/tools/Tool.h"

namespace host {

class SeededRun : public Tool {
 public:
  /// The date every seeded run starts at: 2026-01-01 00:00:00 UTC.
  static constexpr int64_t kEpochSeconds = 1767225600;
  /// A seeded run's clock starts seed % kSeedSeconds seconds after
  /// kEpochSeconds: the spawning pass reseeds from the clock, so the seed
  /// must move it, and half a day keeps every run on the same date (the
  /// daily gift sees the same day whatever the seed).
  static constexpr uint32_t kSeedSeconds = 43200;
  /// Where the clock of a run seeded with `seed` starts, in epoch seconds.
  static constexpr int64_t startSeconds(uint32_t seed) { return kEpochSeconds + seed % kSeedSeconds; }

  /// Seeds the random source and installs the clock.
  explicit SeededRun(uint32_t seed);
  /// Gives the system clock back.
  ~SeededRun();
  SeededRun(const SeededRun&) = delete;
  SeededRun& operator=(const SeededRun&) = delete;

  /// Moves the clock on by one frame's step.
  void advance(double seconds) { _clock.advance(seconds); }
  void beforeStep(ToolFrame& f) override { advance(f.dt); }
  const engine::Clock& clock() const { return _clock; }

 private:
  engine::SteppedClock _clock;
};

}  // namespace host
