// The WebGL 1 context on the page's canvas, sized to the canvas's place on
// the page at the device's pixel ratio, and its loss and restoration (a phone
// may take the GPU from a page in the background; tests force it).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "WebHost.h"

// The GL library keeps its own buffers for drawing from client memory; those
// died with the lost context and are made again on demand once forgotten.
EM_JS(void, web_gl_forget_lost_buffers, (), {
  if (GL.currentContext && GL.generateTempBuffers) GL.generateTempBuffers(false, GL.currentContext);
});

namespace host::web {
namespace {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE s_context = 0;
bool s_lost = false;
void (*s_restored)() = nullptr;

EM_BOOL contextLost(int, const void*, void*) {
  s_lost = true;
  return EM_TRUE;  // the default would give the context up for good
}

EM_BOOL contextRestored(int, const void*, void*) {
  s_lost = false;
  emscripten_webgl_make_context_current(s_context);
  web_gl_forget_lost_buffers();
  if (s_restored) s_restored();
  return EM_TRUE;
}

}  // namespace

bool createGLContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.alpha = EM_FALSE;  // the sea is opaque; the page behind it never shows through
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_TRUE;  // clipping nodes draw their masks into it
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.enableExtensionsByDefault = EM_TRUE;
  s_context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (s_context <= 0) return false;
  emscripten_webgl_make_context_current(s_context);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, contextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, contextRestored);
  return true;
}

bool fitCanvasToPage(int& widthPx, int& heightPx) {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int wanted[2] = {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                         std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  emscripten_get_canvas_element_size(kCanvas, &widthPx, &heightPx);
  if (widthPx == wanted[0] && heightPx == wanted[1]) return false;
  emscripten_set_canvas_element_size(kCanvas, wanted[0], wanted[1]);
  widthPx = wanted[0];
  heightPx = wanted[1];
  return true;
}

void canvasScale(float& x, float& y) {
  double cssWidth = 0;
  double cssHeight = 0;
  int widthPx = 0;
  int heightPx = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  emscripten_get_canvas_element_size(kCanvas, &widthPx, &heightPx);
  x = cssWidth > 0 ? static_cast<float>(widthPx / cssWidth) : 1.f;
  y = cssHeight > 0 ? static_cast<float>(heightPx / cssHeight) : 1.f;
}

bool isContextLost() { return s_lost || emscripten_is_webgl_context_lost(s_context); }

void onContextRestored(void (*restored)()) { s_restored = restored; }

}  // namespace host::web
