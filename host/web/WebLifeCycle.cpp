// The page's visibility as the game's life cycle: a hidden page (another tab,
// the phone's home screen, a locked screen) sends the game to the background,
// which writes a changed player record, stops its frames and pauses the
// music; shown again, it comes back where it was.
#include <emscripten/html5.h>

#include "WebHost.h"
#include "app/NativeEntry.h"

namespace host::web {
namespace {

bool s_hidden = false;

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden == s_hidden) return EM_FALSE;
  s_hidden = e->hidden;
  if (s_hidden) app::nativeOnPause();
  else app::nativeOnResume();
  return EM_FALSE;
}

}  // namespace

void installLifeCycle() {
  EmscriptenVisibilityChangeEvent now{};
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) s_hidden = now.hidden;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

bool isPageHidden() { return s_hidden; }

}  // namespace host::web
