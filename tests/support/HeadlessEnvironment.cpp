// Every test program runs headless: SDL's offscreen video driver on Mesa and
// its dummy audio driver, unless the caller chose other drivers already. (The
// desktop's backends of the engine's services are installed before main by
// host/desktop/platform/DesktopPlatformAtStart.cpp; a test of the engine with
// a backend of its own installs it for its time: engine::ScopedPlatform.)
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
