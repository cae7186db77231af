// The desktop program: an SDL2 window (or SDL's offscreen driver with
// --headless) holding a GL ES 2 context with a stencil buffer, the frame loop,
// pointer and back-key input, minimise/restore as background/foreground, and
// the scripted-run options (frames, fixed time step, screenshots, input script).
//
// PLATFORM: Linux desktop, SDL2 + Mesa GL ES 2.
// LIMITATIONS: one window; the GL context is never lost on desktop.
// POSSIBLE IMPROVEMENTS: frame pacing without vsync; window size saved between runs.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "DesktopOptions.h"
#include "Preview.h"
#include "SeaDemo.h"
#include "app/GameApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace {

/// Name of the screenshot taken after `frame` when several frames are asked for.
std::string screenshotName(const host::DesktopOptions& o, int frame) {
  if (o.screenshotFrames.size() <= 1) return o.screenshotPath;
  std::string path = o.screenshotPath;
  size_t dot = path.find_last_of('.');
  std::string suffix = "-" + std::to_string(frame);
  if (dot == std::string::npos) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

bool wantsScreenshot(const host::DesktopOptions& o, int frame, bool lastFrame) {
  if (o.screenshotPath.empty()) return false;
  if (o.screenshotFrames.empty()) return lastFrame;
  for (int k : o.screenshotFrames)
    if (k == frame) return true;
  return false;
}

/// Every half second: frames per second and the last frame's draw calls and vertices.
void showStatsInTitle(SDL_Window* window, const engine::Renderer& renderer, int frame) {
  static uint64_t since = engine::Clock::current().nowMillis();
  static int framesSince = 0;
  ++framesSince;
  const uint64_t now = engine::Clock::current().nowMillis();
  if (now - since < 500) return;
  char title[160];
  std::snprintf(title, sizeof title, "Deep Sea Hunter - %.1f fps, %u draws, %u vertices, frame %d",
                framesSince * 1000.0 / static_cast<double>(now - since),
                renderer.getLastFrameDrawCalls(), renderer.getLastFrameVertices(), frame);
  SDL_SetWindowTitle(window, title);
  since = now;
  framesSince = 0;
}

/// The build's pack folder beside its resource folder (bin/../pack), or "".
std::string defaultPackDir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir = std::string(base) + "../pack";
  SDL_free(base);
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 ? dir : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const host::PreviewOptions preview = host::extractPreviewOptions(args);
  host::DesktopOptions opts = host::parseDesktopOptions(args);
  if (opts.error.empty()) opts.error = preview.error;
  if (opts.showHelp || !opts.error.empty()) {
    if (!opts.error.empty()) std::fprintf(stderr, "fishgame: %s\n", opts.error.c_str());
    std::fputs(host::desktopUsage(), opts.error.empty() ? stdout : stderr);
    std::fputs(host::previewUsage(), opts.error.empty() ? stdout : stderr);
    return opts.error.empty() ? 0 : 2;
  }
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (preview.dump) opts.frames = 1;
  if (opts.headless || noDisplay) {
    opts.headless = true;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Nobody listens to a headless run; without this a machine with no sound
    // device fills the log with the audio library's complaints.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "fishgame: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opts.headless) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window =
      SDL_CreateWindow("Deep Sea Hunter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       opts.windowWidth, opts.windowHeight, flags);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "fishgame: no GL ES 2 context: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(opts.headless ? 0 : 1);

  int drawW = 0, drawH = 0, winW = 0, winH = 0;
  SDL_GL_GetDrawableSize(window, &drawW, &drawH);
  SDL_GetWindowSize(window, &winW, &winH);

  engine::AutoreleasePool::current();
  // The game opens its pack by name through the search paths (the pack
  // folder first); loose files in the resource folder serve names it lacks.
  std::unique_ptr<app::GameApplication> game;
  const bool seaDemo = opts.demo && opts.demoKind == "sea";
  if ((!opts.demo || seaDemo) && !preview.active()) {
    if (opts.resDir.empty()) opts.resDir = host::defaultResourceDir();
    if (opts.packDir.empty()) opts.packDir = defaultPackDir();
    if (!seaDemo) game = std::make_unique<app::GameApplication>();
  }
  if (preview.active() && opts.resDir.empty()) opts.resDir = host::defaultResourceDir();
  if (!opts.resDir.empty()) engine::FileUtils::getInstance()->addSearchPath(opts.resDir, true);
  if (!opts.packDir.empty()) engine::FileUtils::getInstance()->addSearchPath(opts.packDir, true);

  engine::GLView* view = engine::GLView::create();
  view->setFrameSize(static_cast<float>(drawW), static_cast<float>(drawH));
  view->setDesignResolutionSize(960.f, 540.f, engine::ResolutionPolicy::ExactFit);
  view->setDpi(opts.dpi);
  engine::applyDefaultGLState();
  engine::GLProgramCache::getInstance()->loadDefaultPrograms();

  engine::Renderer renderer;
  engine::Director* director = engine::Director::getInstance();
  director->setOpenGLView(view);
  director->setRenderer(&renderer);

  engine::Application* app = engine::Application::getInstance();
  if (preview.active()) {
    host::PreviewScene* scene = host::PreviewScene::create(preview.file);
    if (preview.dump && scene) std::fputs(scene->dumpJson().c_str(), stdout);
    director->runWithScene(scene);
  } else if (seaDemo) {
    director->runWithScene(host::createSeaDemoScene());
  } else if (opts.demo || !app) {
    director->runWithScene(host::createDemoScene());
  } else if (!app->applicationDidFinishLaunching()) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  if (opts.stats) director->setDisplayStats(true);
  engine::InputScript script;
  if (!opts.inputScriptPath.empty()) script = engine::InputScript::load(opts.inputScriptPath);
  const Uint32 windowId = SDL_GetWindowID(window);
  // Scripted and headless runs advance by a fixed step so they repeat exactly.
  const double fixedDt =
      opts.fixedDt > 0.0 ? opts.fixedDt
                         : (opts.headless || opts.frames > 0 ? director->getAnimationInterval() : 0.0);
  double simTime = 0.0;
  uint64_t lastMs = engine::Clock::current().nowMillis();
  bool running = true;
  int exitCode = 0;

  for (int frame = 1; running; ++frame) {
    script.pushDueEvents(simTime, *view, windowId);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        running = false;
      } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            engine::TouchInput::getInstance()->cancelAllTouches();
            if (app && !opts.demo) app->applicationDidEnterBackground();
            else director->stopAnimation();
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (app && !opts.demo) app->applicationWillEnterForeground();
            else director->startAnimation();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SDL_GL_GetDrawableSize(window, &drawW, &drawH);
            SDL_GetWindowSize(window, &winW, &winH);
            view->setFrameSize(static_cast<float>(drawW), static_cast<float>(drawH));
            break;
          case SDL_WINDOWEVENT_CLOSE:
            running = false;
            break;
          default:
            break;
        }
      } else {
        float scale = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.f;
        engine::TouchInput::getInstance()->handleSdlEvent(e, scale);
      }
    }
    if (!running) break;

    double dt = fixedDt;
    if (dt <= 0.0) {
      uint64_t now = engine::Clock::current().nowMillis();
      dt = static_cast<double>(now - lastMs) / 1000.0;
      lastMs = now;
      if (dt > 0.25) dt = 0.25;  // after a stall, do not jump the game far ahead
    }
    simTime += dt;

    // The director begins and ends the renderer's frame when it draws.
    const bool drawing = director->isAnimating();
    view->applyViewport();
    director->mainLoopStep(static_cast<float>(dt));

    const bool last = opts.frames > 0 && frame >= opts.frames;
    if (wantsScreenshot(opts, frame, last) &&
        !engine::saveScreenshot(screenshotName(opts, frame), drawW, drawH)) {
      std::fprintf(stderr, "fishgame: could not write %s\n", screenshotName(opts, frame).c_str());
      exitCode = 1;
    }
    if (director->isDisplayStats() && !opts.headless) showStatsInTitle(window, renderer, frame);
    SDL_GL_SwapWindow(window);
    if (director->isEndRequested() || last) running = false;
    if (!drawing && !opts.headless) SDL_Delay(16);  // in the background: do not spin
  }

  engine::Director::resetInstance();
  engine::AutoreleasePool::current()->clear();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return exitCode;
}
