#include "host/desktop/tools/SeededRun.h"

#include <cmath>

#include "engine/base/Random.h"

namespace host {

SeededRun::SeededRun(uint32_t seed)
    : _startMillis(static_cast<uint64_t>(startSeconds(seed)) * 1000u), _clock(_startMillis) {
  engine::Random::shared().seed(seed);
  engine::Clock::setCurrent(&_clock);
}

SeededRun::~SeededRun() { engine::Clock::setCurrent(nullptr); }

void SeededRun::advance(double seconds) {
  _elapsed += seconds;
  _clock.set(_startMillis + static_cast<uint64_t>(std::llround(_elapsed * 1000.0)));
}

}  // namespace host
