// The page's input as the engine's plain touch and back-key calls: every
// finger of a multi-touch is its own touch (ids from 1), the mouse is touch
// 0, and Escape or the browser's back button is the phone's back key. Places
// arrive in CSS pixels of the canvas and become drawing-buffer pixels here.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "WebHost.h"
#include "engine/input/TouchInput.h"

// While the page shows one of its dialogs, Escape is the dialog's.
EM_JS(int, web_page_dialog_open, (), { return window.deepSea && window.deepSea.dialogOpen ? 1 : 0; });

namespace host::web {
namespace {

using Phase = void (engine::TouchInput::*)(int, float, float);

void toPixels(long cssX, long cssY, float& x, float& y) {
  float sx = 1.f;
  float sy = 1.f;
  canvasScale(sx, sy);
  x = static_cast<float>(cssX) * sx;
  y = static_cast<float>(cssY) * sy;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  Phase phase = &engine::TouchInput::handleTouchMove;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = &engine::TouchInput::handleTouchBegin;
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = &engine::TouchInput::handleTouchEnd;
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = &engine::TouchInput::handleTouchCancel;
  engine::TouchInput* input = engine::TouchInput::getInstance();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    float x = 0.f;
    float y = 0.f;
    toPixels(t.targetX, t.targetY, x, y);
    (input->*phase)(static_cast<int>(t.identifier) + 1, x, y);
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
  engine::TouchInput* input = engine::TouchInput::getInstance();
  const int id = engine::TouchInput::kMouseTouchId;
  float x = 0.f;
  float y = 0.f;
  toPixels(e->targetX, e->targetY, x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input->handleTouchBegin(id, x, y);
  else if (type == EMSCRIPTEN_EVENT_MOUSEUP) input->handleTouchEnd(id, x, y);
  else if (e->buttons & 1) input->handleTouchMove(id, x, y);
  return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
  if (std::strcmp(e->key, "Escape") != 0 || e->repeat || web_page_dialog_open()) return EM_FALSE;
  engine::TouchInput::getInstance()->handleBackKey();
  return EM_TRUE;
}

}  // namespace

void installInput() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
}

}  // namespace host::web

/// The page's history went back (page/loader.js keeps one entry of its own
/// to catch it): the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void web_back_key() { engine::TouchInput::getInstance()->handleBackKey(); }
