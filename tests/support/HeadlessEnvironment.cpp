// Every test program runs headless: SDL's offscreen video driver on Mesa and
// its dummy audio driver, unless the caller chose other drivers already.
#include <cstdlib>

namespace {
struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};
const HeadlessEnvironment kHeadless;
}  // namespace
