// The clock seam: every read of wall time in the game goes through
// engine::Clock::current(), so tests and scripted runs can drive time exactly.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Monotonic milliseconds since some fixed start.
  virtual uint64_t nowMillis() const = 0;
  /// The 32-bit millisecond stamp the UI code compares; it wraps, so compare
  /// two stamps by their wrapped difference (elapsedMillis32), never with <.
  uint32_t nowMillis32() const { return static_cast<uint32_t>(nowMillis()); }
  /// Wall-clock seconds since the Unix epoch, for calendar dates (a new day,
  /// a new month); the system clock reads the real date.
  virtual int64_t epochSeconds() const;

  static Clock& current();
  /// Installs a clock (not owned); nullptr restores the system clock.
  static void setCurrent(Clock* clock);
};

/// later - earlier, correct across the 32-bit wrap.
inline uint32_t elapsedMillis32(uint32_t earlier, uint32_t later) { return later - earlier; }

class SystemClock final : public Clock {
 public:
  uint64_t nowMillis() const override;
};

/// A clock that only moves when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint64_t start = 0) : _now(start) {}
  uint64_t nowMillis() const override { return _now; }
  /// The manual milliseconds read as milliseconds since the epoch.
  int64_t epochSeconds() const override { return static_cast<int64_t>(_now / 1000); }
  void advance(uint64_t ms) { _now += ms; }
  void set(uint64_t ms) { _now = ms; }

 private:
  uint64_t _now;
};

/// A clock moved on by frame steps (driven and seeded runs): it reads its
/// start plus the whole milliseconds of all the steps so far, so that steps
/// like 1/60 s add up without drift.
class SteppedClock final : public Clock {
 public:
  explicit SteppedClock(uint64_t startMillis) : _startMillis(startMillis), _now(startMillis) {}
  uint64_t nowMillis() const override { return _now; }
  /// The stepped milliseconds read as milliseconds since the epoch.
  int64_t epochSeconds() const override { return static_cast<int64_t>(_now / 1000); }
  /// One step of `seconds`.
  void advance(double seconds);
  /// Seconds of all the steps so far.
  double elapsedSeconds() const { return _elapsed; }

 private:
  uint64_t _startMillis;
  uint64_t _now;
  double _elapsed = 0.0;
};

/// Installs a clock for the lifetime of the guard.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { Clock::setCurrent(&clock); }
  ~ScopedClock() { Clock::setCurrent(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace engine
