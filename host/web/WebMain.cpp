// The browser host: the page (page/index.html, page/loader.js) fetches the
// enciphered pack with a progress bar, puts it where the game opens it and
// starts this program, which makes the WebGL context, hooks up the page's
// input, visibility and dialogs, launches the game through app/NativeEntry.h
// and drives one frame per animation frame of the browser.
//
// PLATFORM: browsers with WebAssembly and WebGL 1 (phones and desktops).
// LIMITATIONS: sound starts only after the first touch, click or key (the
// browsers' rule); a game that ended (Quit) cannot close its tab, so the page
// says so and offers to start again; the store is the page's localStorage,
// which a browser may clear.
// POSSIBLE IMPROVEMENTS: the pack cached for offline play; WebGL 2.
#include <emscripten.h>

#include <cstdio>

#include "WebHost.h"
#include "app/NativeEntry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

// [SECTION] the page

EM_JS(void, web_page_frame_starts, (), { window.deepSea.frameStarts(); });
EM_JS(void, web_page_frame_drawn, (), { window.deepSea.frameDrawn(); });
EM_JS(void, web_page_game_ended, (), { window.deepSea.gameEnded(); });
EM_JS(void, web_page_failed, (const char* why), { window.deepSea.failed(UTF8ToString(why)); });

namespace host::web {
namespace {

/// Where page/loader.js writes the pack it fetched (the game opens it by name
/// through the search paths).
constexpr const char* kPackFolder = "/pack/";
/// The store's name in the page's storage.
constexpr const char* kStoreName = "game";

bool s_ended = false;

void frame() {
  if (s_ended || isContextLost()) return;
  int widthPx = 0;
  int heightPx = 0;
  if (fitCanvasToPage(widthPx, heightPx)) app::nativeResize(widthPx, heightPx);
  deliverSdkAnswers();
  beforeBenchFrame();
  web_page_frame_starts();
  const bool goesOn = app::nativeRender();
  web_page_frame_drawn();
  if (goesOn) return;
  s_ended = true;
  emscripten_cancel_main_loop();
  web_page_game_ended();
}

/// Every GL object went with the lost context: the game rebuilds them all in
/// the restored one and goes on where it was.
void contextRestored() {
  int widthPx = 0;
  int heightPx = 0;
  fitCanvasToPage(widthPx, heightPx);
  app::nativeInit(widthPx, heightPx);
}

}  // namespace
}  // namespace host::web

int main() {
  using namespace host::web;
  installPlatform();
  if (!createGLContext()) {
    web_page_failed("This browser cannot draw the game (no WebGL).");
    return 1;
  }
  engine::FileUtils::getInstance()->addSearchPath(kPackFolder, true);
  engine::UserDefault::setStorePath(kStoreName);
  installSdkHost();
  installInput();
  installLifeCycle();
  onContextRestored(contextRestored);
  int widthPx = 0;
  int heightPx = 0;
  fitCanvasToPage(widthPx, heightPx);
  app::nativeInit(widthPx, heightPx);
  // The launch has split the pack into memory: its file is not needed again.
  std::remove((std::string(kPackFolder) + "zuka_res").c_str());
  emscripten_set_main_loop(frame, 0, EM_FALSE);
  return 0;
}
