// Texture loading through the cache, the way sprites ask for their pictures:
// 48 small PNG files found in the last of four search folders (the first
// three do not hold them), once loaded cold (read, decode, upload) and once
// asked for again while cached (what every Sprite::create(file) of a loaded
// picture costs).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/desktop/platform/HiddenGLWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace {

// Both benchmarks share two function-local statics, the picture folders and the hidden GL window,
// each built on first use and kept until the program exits. A run first checks the window, then
// drops the texture cache and file utils and sets the search paths on the fresh instance, and only
// then asks for the pictures by bare name. The cold run repeats that reset in each iteration with
// the timer paused; the cached run resets once and fills the cache before timing starts.
constexpr int kImages = 48;


/// The picture folders, written once and removed at exit.
struct Pictures {
  Pictures() {
    root = fs::temp_directory_path() / ("texture_bench_" + std::to_string(::getpid()));
    for (const char* folder : {"a", "b", "c", "pictures"}) {
      fs::create_directories(root / folder);
      searchPaths.push_back((root / folder).string());
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < kImages; ++i) {
      // Red steps by 5 so that each picture has its own colour; the last one gets 47 * 5 = 235,
      // which still fits a Uint8.
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(i * 5), 80, 200, 255));
      names.push_back("fish_" + std::to_string(i) + ".png");
      IMG_SavePNG(s, (root / "pictures" / names.back()).string().c_str());
    }
    SDL_FreeSurface(s);
  }
  ~Pictures() {
    // The error_code overload reports failure without throwing a filesystem error, which would end
    // the program if it left a destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  std::vector<std::string> searchPaths;
  std::vector<std::string> names;
};


Pictures& pictures() {
  static Pictures p;
  return p;
}

host::HiddenGLWindow& window() {
  static host::HiddenGLWindow w(64, 64);
  return w;
}

void useSearchPaths() { engine::FileUtils::getInstance()->setSearchPaths(pictures().searchPaths); }

void BM_TextureLoadCold(benchmark::State& state) {
  if (!window().ok()) {
    state.SkipWithError("no GL ES 2 context");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Dropping only the textures would keep whatever the file utils hold from the last pass. The
    // new instance has no search paths of ours, so they are set again before timing resumes.
    engine::TextureCache::destroyInstance();
    engine::FileUtils::destroyInstance();
    useSearchPaths();
    state.ResumeTiming();
    for (const std::string& name : pictures().names) {
      benchmark::DoNotOptimize(engine::TextureCache::getInstance()->addImage(name));
    }
  }
  engine::TextureCache::destroyInstance();
  state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_TextureLoadCold)->Unit(benchmark::kMicrosecond);

void BM_TextureCachedAgain(benchmark::State& state) {
  if (!window().ok()) {
    state.SkipWithError("no GL ES 2 context");
    return;
  }
  engine::TextureCache::destroyInstance();
  engine::FileUtils::destroyInstance();
  useSearchPaths();
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  for (const std::string& name : pictures().names) cache->addImage(name);
  for (auto _ : state) {
    for (const std::string& name : pictures().names) benchmark::DoNotOptimize(cache->addImage(name));
  }
  engine::TextureCache::destroyInstance();
  state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_TextureCachedAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::AutoreleasePool pool;
  benchmark::RunSpecifiedBenchmarks();
  pool.clear();
  // The window static outlives main, so the textures go while it still exists.
  engine::TextureCache::destroyInstance();
  engine::FileUtils::destroyInstance();
  benchmark::Shutdown();
  return 0;
}
