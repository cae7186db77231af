// The whole launch of the game on the real content, as the desktop program
// does it through the runtime: open the pack, load every table, sprite sheet, sound, armature and
// animation, read the player record and build the title screen, then draw
// the first frame. Once from the build's pack, once from its loose resource
// tree. Every cache is emptied between runs so each one starts cold (apart
// from the operating system's file cache).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/desktop/platform/HiddenGLWindow.h"
#include "app/GameApplication.h"
#include "ui/SceneFlow.h"
#include "data/Config.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "gex/AudioMgr.h"
#include "gex/ConfigMgr.h"
#include "gex/EditorMgr.h"

namespace fs = std::filesystem;

namespace {

std::string buildFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  const fs::path exe = n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))) : fs::path("./x");
  return exe.parent_path().parent_path().string();
}

host::HiddenGLWindow& window() {
  static host::HiddenGLWindow w(960, 540);
  return w;
}

/// The engine's start-up and frames, and the game it launches, made anew for each launch.
struct Launched {
  std::unique_ptr<app::GameApplication> game;
  std::unique_ptr<engine::Runtime> runtime;
};

Launched& launched() {
  static Launched l;
  return l;
}

/// Everything a launch fills, emptied so the next launch starts cold.
void dropEverything() {
  if (launched().runtime) launched().runtime->stop();
  launched().runtime.reset();
  launched().game.reset();
  engine::AutoreleasePool::current()->clear();
  ui::SceneFlow::clear();
  gex::EditorMgr::purgeEditorMgr();
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();
  gex::AudioMgr::purgeAudioMgr();
  engine::ArmatureDataManager::destroyInstance();
  engine::AnimationCache::destroyInstance();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::GLProgramCache::destroyInstance();
  engine::GLStateCache::invalidate();
  engine::UserDefault::destroyInstance();
  engine::FileUtils::destroyInstance();
}

/// One launch and its first frame; false when the title screen is missing.
bool launch(const std::string& searchPath) {
  engine::UserDefault::setStorePath((fs::temp_directory_path() / "launch_bench_store.xml").string());
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath((fs::temp_directory_path() / "launch_bench").string());
  files->setSearchPaths({searchPath});
  Launched& l = launched();
  l.game = std::make_unique<app::GameApplication>();
  l.runtime = std::make_unique<engine::Runtime>(engine::Runtime::Settings{});
  l.runtime->start(960, 540, l.game.get());
  l.runtime->step(1.0 / 60.0);
  glFinish();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && scene->getChildByTag(ui::SceneFlow::kFormTag);
}

void runLaunches(benchmark::State& state, const std::string& searchPath, const char* what) {
  if (!window().ok()) {
    state.SkipWithError("no GL ES 2 context");
    return;
  }
  for (auto _ : state) {
    if (!launch(searchPath)) state.SkipWithError("no title screen");
    state.PauseTiming();
    const bool fromPack = engine::FileUtils::getInstance()->getResourcePack() != nullptr;
    dropEverything();
    state.ResumeTiming();
    if (fromPack != (std::string(what) == "pack")) state.SkipWithError("read from the wrong place");
  }
  state.SetLabel(std::string("from the ") + what + ", " + searchPath);
}

void BM_LaunchFromPack(benchmark::State& state) {
  const std::string pack = buildFolder() + "/pack";
  if (!fs::exists(pack + "/zuka_res")) {
    state.SkipWithError("the build has no pack");
    return;
  }
  runLaunches(state, pack, "pack");
}
BENCHMARK(BM_LaunchFromPack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LaunchFromLooseFiles(benchmark::State& state) {
  const std::string res = buildFolder() + "/res";
  if (!fs::exists(res + "/gres/dat/ini.dat")) {
    state.SkipWithError("the build has no resource tree");
    return;
  }
  runLaunches(state, res, "loose files");
}
BENCHMARK(BM_LaunchFromLooseFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
