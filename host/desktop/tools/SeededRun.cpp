/*
 * Seeds the shared random source and points the clock seam at its own member clock until it is
 * destroyed.
 */
#include "host/desktop/tools/SeededRun.h"

#include "engine/base/Random.h"

namespace host {

SeededRun::SeededRun(uint32_t seed)
    : _clock(static_cast<uint64_t>(startSeconds(seed)) * 1000u) {
  engine::Random::shared().seed(seed);
  engine::Clock::setCurrent(&_clock);
}

SeededRun::~SeededRun() { engine::Clock::setCurrent(nullptr); }

}  // namespace host
