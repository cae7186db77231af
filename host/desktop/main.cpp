// The desktop program: options, the window, the engine's view and renderer,
// the host bridge, then the game (or the engine demo, or the layout
// previewer) in the frame loop, and the player record written when the
// program ends. The SDL backend of the platform lives in platform/
// (DesktopWindow: the window and its GL ES 2 context; SdlEvents: SDL events
// into engine input and the life cycle; DesktopSdkHost with HostDialog and
// HostDialogView: the payment and exit dialogs), the frames in FrameLoop, and
// the developer tools in tools/ (scripted runs, seeded runs, recorded and
// replayed sessions, the autoplayer, the ledger check, frame statistics, the
// previewer and the demos), each plugged into the frame loop as a host::Tool.
//
// PLATFORM: Linux desktop, SDL2 + Mesa GL ES 2.
// LIMITATIONS: one window; the GL context is never lost on desktop; no
// payment service stands behind the payment dialog (the player's answer is
// the payment's outcome).
// POSSIBLE IMPROVEMENTS: frame pacing without vsync; window size saved between runs.
#include <malloc.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "data/Language.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/runtime/Runtime.h"
#include "gex/Form.h"
#include "gex/SdkBridge.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/FrameLoop.h"
#include "host/desktop/platform/DesktopFiles.h"
#include "host/desktop/platform/DesktopPlatform.h"
#include "host/desktop/platform/DesktopSdkHost.h"
#include "host/desktop/platform/DesktopWindow.h"
#include "host/desktop/tools/Autoplay.h"
#include "host/desktop/tools/DemoScene.h"
#include "host/desktop/tools/DialogDemo.h"
#include "host/desktop/tools/FrameStats.h"
#include "host/desktop/tools/LedgerWatch.h"
#include "host/desktop/tools/Preview.h"
#include "host/desktop/tools/ScriptedRun.h"
#include "host/desktop/tools/SaveWatch.h"
#include "host/desktop/tools/SeaDemo.h"
#include "host/desktop/tools/SeededRun.h"
#include "host/desktop/tools/SessionMode.h"
#include "host/desktop/tools/TuneTool.h"

namespace {

/// The whole text of the host data file `path`, at most `most` bytes; ""
/// and the reason in `error` when it is no plain file, cannot be read whole
/// (a folder, /proc/self/mem) or is larger.
bool readDataFile(const std::string& path, size_t most, std::string& text, std::string& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return error = std::strerror(errno), false;
  if (!S_ISREG(st.st_mode)) return error = "not a plain file", false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return error = std::strerror(errno), false;
  text.clear();
  char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() <= most) text.append(chunk, n);
  const bool failed = std::ferror(file) != 0;
  const int fault = errno;
  std::fclose(file);
  if (failed) return error = std::string("cannot be read: ") + std::strerror(fault), false;
  if (text.size() > most)
    return error = "larger than the " + std::to_string(most) + " bytes the game takes from its host", false;
  return true;
}

/// Writes the resources a run read, by the names the game asked for (each
/// full path without the search folder it was found in), sorted.
bool writeReadList(const std::string& listPath, const std::set<std::string>& fullPaths) {
  std::set<std::string> names;
  for (const std::string& full : fullPaths) {
    std::string name = full;
    for (const std::string& folder : engine::FileUtils::getInstance()->getSearchPaths()) {
      if (!folder.empty() && full.compare(0, folder.size(), folder) == 0) {
        name = full.substr(folder.size());
        break;
      }
    }
    names.insert(name);
  }
  std::ofstream out(listPath);
  for (const std::string& name : names) out << name << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures come and go with what is shown (a sheet is 8 MiB in the GL
  // driver): with a fixed threshold every block of a mebibyte or more is a
  // mapping of its own, given back to the system when it is freed, instead of
  // a heap that only grows with every picture ever drawn.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // The desktop's backends of the engine's platform services: files, the
  // store's file, pictures, sound and system-font text.
  host::DesktopPlatform::installShared();
  std::vector<std::string> args(argv + 1, argv + argc);
  const host::PreviewOptions preview = host::extractPreviewOptions(args);
  const host::DialogDemoOptions dialogDemo = host::extractDialogDemoOptions(args);
  host::DesktopOptions opts = host::parseDesktopOptions(args);
  if (opts.error.empty()) opts.error = preview.error;
  if (opts.showHelp || !opts.error.empty()) {
    if (!opts.error.empty()) std::fprintf(stderr, "fishgame: %s\n", opts.error.c_str());
    std::fputs(host::desktopUsage(), opts.error.empty() ? stdout : stderr);
    std::fputs(host::previewUsage(), opts.error.empty() ? stdout : stderr);
    std::fputs(host::dialogDemoUsage(), opts.error.empty() ? stdout : stderr);
    return opts.error.empty() ? 0 : 2;
  }
  if (preview.dump) opts.frames = 1;
  std::string sdkData;
  std::string fileError;
  if (!opts.sdkDataPath.empty() && !readDataFile(opts.sdkDataPath, gex::kMostSdkDataBytes, sdkData, fileError)) {
    std::fprintf(stderr, "fishgame: --sdk-data %s: %s\n", opts.sdkDataPath.c_str(), fileError.c_str());
    return 2;
  }
  // A replay sets the run from its file; a recording makes the run repeatable.
  host::SessionMode session;
  if (!session.prepareOptions(opts, sdkData)) return 2;
  if (!opts.storePath.empty() && opts.storePath != engine::UserDefault::kMemoryOnly) {
    const std::string problem = host::storePathProblem(opts.storePath);
    if (!problem.empty()) {
      std::fprintf(stderr, "fishgame: --store %s %s; the game could not save there\n", opts.storePath.c_str(),
                   problem.c_str());
      return 2;
    }
  }
  if (!opts.inputScriptPath.empty()) {
    // A script with a mistake would play another run than the one asked for.
    const host::InputScript script = host::InputScript::load(opts.inputScriptPath);
    for (const std::string& problem : script.problems())
      std::fprintf(stderr, "fishgame: --input-script %s: %s\n", opts.inputScriptPath.c_str(), problem.c_str());
    if (!script.problems().empty()) return 2;
  }
  if (opts.headless || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
    opts.headless = true;
    const std::string note = host::ScriptedRun::boundHeadlessRun(opts);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    host::DesktopWindow::prepareHeadless();
    // Nobody listens: opening (and at exit closing) a sound device and
    // decoding the sounds would only slow the run down.
    if (!opts.audio) engine::AudioEngine::setDeviceAllowed(false);
  }
  // The game's language: --lang for this run, else what the player chose,
  // else the desktop's own (its locale).
  data::forceLanguage(opts.language);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(name);
    if (locale && *locale) {
      data::setDeviceLanguage(data::languageOfLocale(locale));
      break;
    }
  }
  // Every mode reads and writes as the game does: its data folder, its pack cipher.
  app::GameApplication::applyEngineSettings();
  const bool seaDemo = opts.demo && opts.demoKind == "sea";
  const bool readsPack = (!opts.demo || seaDemo) && !preview.active() && !dialogDemo.active();
  if (readsPack && opts.packDir.empty()) opts.packDir = host::DesktopFiles::besideProgram("pack");
  // Opening the window and its GL context takes a while: the pack is read
  // and deciphered meanwhile, and the launch takes it from there.
  if (readsPack && !opts.packDir.empty()) {
    // The name the pack folder's search path will resolve it to.
    const std::string folder = opts.packDir.back() == '/' ? opts.packDir : opts.packDir + "/";
    engine::FileUtils::getInstance()->prepareReadRes(folder + app::GameApplication::kPackName);
  }
  host::DesktopWindow window;
  if (!window.open(opts.windowWidth, opts.windowHeight, opts.headless)) return 1;

  engine::AutoreleasePool::current();
  // Before anything reads the store, the clock or the random source.
  if (!opts.storePath.empty()) engine::UserDefault::setStorePath(opts.storePath);
  session.prepareStore();
  std::unique_ptr<host::SeededRun> seeded;
  if (opts.seeded) seeded = std::make_unique<host::SeededRun>(opts.seed);
  // The game opens its pack by name through the search paths (the pack
  // folder first); loose files in the resource folder serve names it lacks.
  std::unique_ptr<app::GameApplication> game;
  if (readsPack) {
    if (opts.resDir.empty()) opts.resDir = host::defaultResourceDir();
    if (!seaDemo) game = std::make_unique<app::GameApplication>();
  }
  if ((preview.active() || dialogDemo.active()) && opts.resDir.empty())
    opts.resDir = host::defaultResourceDir();
  if (!opts.resDir.empty()) engine::FileUtils::getInstance()->addSearchPath(opts.resDir, true);
  if (!opts.packDir.empty()) engine::FileUtils::getInstance()->addSearchPath(opts.packDir, true);
  std::set<std::string> reads;
  if (!opts.listReadsPath.empty())
    engine::FileUtils::getInstance()->setReadHook([&reads](const std::string& path) { reads.insert(path); });

  // The host bridge serves every mode that may ask for a payment or to leave;
  // its data block is handed over before the first screen is built, so the
  // first screen already shows the host's texts.
  host::DesktopSdkHost bridge(host::DesktopSdkHost::Script{opts.payAnswer, opts.exitAnswer, opts.deliveries});
  gex::setSdkHost(&bridge);
  if (!opts.sdkDataPath.empty() || !sdkData.empty()) gex::setSdkData(sdkData);

  // The engine on the window: the view (the game's design area, which the
  // demo and the previewer show too; the game sets it again at launch), GL
  // defaults, programs and renderer, then the game's launch. Frames are
  // paced by real time, even while a seeded run's clock stands in for the game's.
  const bool runsGame = game && !preview.active() && !dialogDemo.active();
  static const engine::SystemClock wallClock;
  engine::Runtime::Settings settings;
  settings.designSize = gex::Form::_baseSize;
  settings.dpi = opts.dpi;
  settings.frameClock = &wallClock;
  engine::Runtime runtime(settings);
  auto stop = [&runtime](int code) {
    runtime.stop();
    gex::setSdkHost(nullptr);
    return code;
  };
  if (!runtime.start(window.drawableWidth(), window.drawableHeight(), runsGame ? game.get() : nullptr))
    return stop(1);
  engine::Director* director = engine::Director::getInstance();
  if (preview.active()) {
    const std::string problem = host::PreviewScene::fileProblem(preview.file);
    if (!problem.empty()) {
      std::fprintf(stderr, "fishgame: --preview %s: %s\n", preview.file.c_str(), problem.c_str());
      return stop(2);
    }
    host::PreviewScene* scene = host::PreviewScene::create(preview.file);
    if (preview.dump && scene) std::fputs(scene->dumpJson().c_str(), stdout);
    director->runWithScene(scene);
  } else if (dialogDemo.active()) {
    if (!host::runDialogDemo(dialogDemo.name)) return stop(2);
  } else if (seaDemo) {
    director->runWithScene(host::createSeaDemoScene());
  } else if (!runsGame) {
    director->runWithScene(host::createDemoScene());
  }
  // The game runs on from loose files when its pack does not open; the host
  // says so and ends the run, as a player would otherwise see a black screen.
  if (runsGame && engine::FileUtils::getInstance()->getPackState() == engine::FileUtils::PackState::Unreadable) {
    std::fprintf(stderr, "fishgame: the resource pack %s does not open (cut, damaged, or not made for this game)\n",
                 app::GameApplication::kPackName);
    return stop(1);
  }
  if (opts.stats) director->setDisplayStats(true);
  // Scripted and headless runs step by a fixed step, so they repeat exactly.
  runtime.setFixedStep(host::fixedFrameStep(opts, director->getAnimationInterval()));

  // The game pauses itself in the background; the demo and the previewer
  // only stop their frames.
  host::LifeCycle life;
  life.enterBackground = [&runtime] { runtime.enterBackground(); };
  life.enterForeground = [&runtime] { runtime.enterForeground(); };
  life.resized = [&runtime](int widthPx, int heightPx) { runtime.resize(widthPx, heightPx); };
  // The developer tools, in the order the frame loop calls them: scripted
  // input and screenshots, the seeded clock, a recorded or replayed
  // session, the autoplayer and the ledger check (the game only), and the
  // frame statistics last, so that they do not count the tools' work.
  std::vector<host::Tool*> tools;
  host::ScriptedRun scripted(opts);
  tools.push_back(&scripted);
  if (seeded) tools.push_back(seeded.get());
  if (session.start(bridge)) tools.push_back(&session);
  std::unique_ptr<host::Autoplayer> autoplay;
  if (runsGame && opts.autoplaySeconds > 0.0) {
    autoplay = std::make_unique<host::Autoplayer>(opts.seed);
    tools.push_back(autoplay.get());
  }
  std::unique_ptr<host::LedgerWatch> ledger;
  if (runsGame && opts.ledgerCheck) {
    ledger = std::make_unique<host::LedgerWatch>();
    tools.push_back(ledger.get());
  }
  host::SaveWatch saves;
  if (runsGame) tools.push_back(&saves);
  std::unique_ptr<host::FrameStatsReport> stats;
  if (opts.stats) {
    stats = std::make_unique<host::FrameStatsReport>(*runtime.renderer(), opts.headless);
    tools.push_back(stats.get());
  }
  // Live tuning serves the game and the previewer.
  std::unique_ptr<host::TuneTool> tune;
  if (opts.tune && (runsGame || preview.active())) {
    tune = std::make_unique<host::TuneTool>(opts.tuneDir.empty() ? std::string(GAME_ASSET_DIR) : opts.tuneDir, true);
    tools.push_back(tune.get());
  }
  int exitCode = host::runFrameLoop(runtime, window, opts, life, bridge, tools);
  // However the run ended (the exit answer, the window closed, the last
  // scripted frame), what the player won is written before the scenes go.
  runtime.finish();
  for (host::Tool* tool : tools) exitCode = tool->runEnded(exitCode);
  stop(0);
  for (host::Tool* tool : tools) exitCode = tool->afterTeardown(exitCode);
  std::fflush(stdout);
  engine::AutoreleasePool::current()->clear();
  engine::FileUtils::getInstance()->setReadHook({});
  if (!opts.listReadsPath.empty() && !writeReadList(opts.listReadsPath, reads)) {
    std::fprintf(stderr, "fishgame: cannot write --list-reads %s\n", opts.listReadsPath.c_str());
    return 2;
  }
  return exitCode;
}
