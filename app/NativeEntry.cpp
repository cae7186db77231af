// The native host's entry points around GameApplication, over the one
// runtime (engine/runtime/Runtime.h).
#include "app/NativeEntry.h"

#include <memory>

#include "app/GameApplication.h"
#include "engine/runtime/Runtime.h"

namespace app {
namespace {

struct NativeHost {
  /// Frames are timed by the clock seam (a test drives it).
  engine::Runtime runtime{engine::Runtime::Settings{}};
  std::unique_ptr<GameApplication> game;
};

/// Never destroyed: nothing of the game may run while the process's statics go.
NativeHost& host() {
  static NativeHost* state = new NativeHost();
  return *state;
}

}  // namespace

void nativeInit(int widthPx, int heightPx) {
  NativeHost& state = host();
  if (state.runtime.isStarted()) {
    // A recreated surface: the old context took every GL object with it.
    state.runtime.contextRestored(widthPx, heightPx);
    return;
  }
  if (!engine::Runtime::fitSurfaceSize(widthPx, heightPx)) return;  // a later surface starts the game
  state.game = std::make_unique<GameApplication>();
  state.runtime.start(widthPx, heightPx, state.game.get());
}

void nativeResize(int widthPx, int heightPx) { host().runtime.resize(widthPx, heightPx); }

bool nativeRender() {
  NativeHost& state = host();
  if (!state.runtime.isStarted()) return true;  // no surface yet
  if (state.runtime.frame()) return true;
  // The game asked to end: the host closes after this frame.
  state.runtime.finish();
  return false;
}

void nativeOnPause() {
  if (host().runtime.isStarted()) host().runtime.enterBackground();
}

void nativeOnResume() {
  if (host().runtime.isStarted()) host().runtime.enterForeground();
}

void nativeContextLost() { host().runtime.contextLost(); }

void nativeShutdown() {
  NativeHost& state = host();
  state.runtime.stop();
  state.game.reset();
}

}  // namespace app
