/*
 * Time is read through one replaceable global pointer, falling back to a steady clock when none is
 * installed, while calendar seconds come from the system clock.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
Clock* g_clock = nullptr;
}

uint64_t SystemClock::nowMillis() const {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t Clock::epochSeconds() const {
  using namespace std::chrono;
  return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

Clock& Clock::current() {
  static SystemClock system;
  return g_clock ? *g_clock : system;
}

void Clock::setCurrent(Clock* clock) { g_clock = clock; }

void SteppedClock::advance(double seconds) {
  _elapsed += seconds;
  // Rounds the running total, not each step: three steps of 1/60 s read 17, 33 and 50 ms past the
  // start.
  _now = _startMillis + static_cast<uint64_t>(std::llround(_elapsed * 1000.0));
}

}  // namespace engine
