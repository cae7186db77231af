// Input scripts of the desktop program -> timed steps -> SDL events. Whatever
// a script holds, its steps come out in time order at finite, non-negative
// times, a drag stays a bounded number of moves, and every step becomes an
// event with window places inside the integer range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "host/desktop/tools/InputScript.h"

namespace {
/// The window the events are placed in, made once: it is the same for every input.
engine::GLView* g_view = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_view = engine::GLView::create();
  g_view->retain();
  g_view->setFrameSize(960.f, 540.f);
  g_view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  engine::AutoreleasePool::current()->clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const host::InputScript script =
      host::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (script.steps().size() > size * host::InputScript::kMostMovesPerDrag + 1) __builtin_trap();
  double last = 0.0;
  for (const host::InputScript::Step& step : script.steps()) {
    if (!std::isfinite(step.time) || step.time < last) __builtin_trap();
    last = step.time;
    (void)host::InputScript::toSdlEvent(step, *g_view, 1);
  }
  return 0;
}
