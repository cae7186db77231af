// Start-up loading: reading and deciphering the resource pack and splitting it
// into files, then loading every data table from it; beside it the same
// tables read as loose files. The resource tree is the build's res/ folder
// when it holds the tables, else the small test fixtures (the label says which).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <BuildSettings.h>

#include "data/Config.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ResourcePack.h"
#include "gex/ConfigMgr.h"

namespace fs = std::filesystem;

namespace {

struct Content {
  std::string root;   ///< folder holding gres/dat/...
  std::string label;  ///< "content" or "fixtures"
  std::string packPath;
  size_t files = 0;
  size_t bytes = 0;
};

std::string exeFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().string() : ".";
}

/// Finds the resource tree once and writes its stored pack to a temp file.
const Content& content() {
  static const Content c = [] {
    Content out;
    const fs::path res = fs::path(exeFolder()) / ".." / "res";
    if (fs::exists(res / "gres/dat/fish.dat")) {
      out.root = fs::canonical(res).string();
      out.label = "content";
    } else {
      out.root = (fs::path(__FILE__).parent_path() / ".." / "tests/data/fixtures").string();
      out.label = "fixtures";
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const auto& entry : fs::recursive_directory_iterator(out.root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      out.bytes += bytes.size();
      files.emplace_back(fs::relative(entry.path(), out.root).generic_string(), std::move(bytes));
    }
    out.files = files.size();
    const std::vector<uint8_t> stored =
        engine::ResourcePack::seal(files, build_settings::kPackKey, build_settings::kPackMask);
    out.packPath = (fs::temp_directory_path() / ("startup_bench_pack_" + std::to_string(::getpid()))).string();
    std::ofstream(out.packPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    return out;
  }();
  return c;
}

void label(benchmark::State& state) {
  const Content& c = content();
  state.SetLabel(c.label + ", " + std::to_string(c.files) + " files, " + std::to_string(c.bytes) + " bytes");
}

/// Opens the pack the way the game does at start-up; files then come from it.
bool openPack() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({fs::path(content().packPath).parent_path().string()});
  files->setPackKey(build_settings::kPackKey);
  files->setPackMask(build_settings::kPackMask);
  return files->initReadRes(fs::path(content().packPath).filename().string());
}

void loadTables() {
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();
  Config::loadTables();
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();
}

void BM_OpenPack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(openPack());
  label(state);
}
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMillisecond);

void BM_StartupFromPack(benchmark::State& state) {
  for (auto _ : state) {
    if (!openPack()) state.SkipWithError("pack did not open");
    loadTables();
  }
  if (Config::getFishCount() == 0) state.SkipWithError("no fish loaded");
  label(state);
}
BENCHMARK(BM_StartupFromPack)->Unit(benchmark::kMillisecond);

void BM_LoadTablesFromPack(benchmark::State& state) {
  if (!openPack()) state.SkipWithError("pack did not open");
  for (auto _ : state) loadTables();
  label(state);
}
BENCHMARK(BM_LoadTablesFromPack)->Unit(benchmark::kMillisecond);

void BM_LoadTablesFromLooseFiles(benchmark::State& state) {
  engine::FileUtils::getInstance()->setResourcePack(nullptr);
  engine::FileUtils::getInstance()->setSearchPaths({content().root});
  for (auto _ : state) loadTables();
  if (Config::getFishCount() == 0) state.SkipWithError("no fish loaded");
  label(state);
}
BENCHMARK(BM_LoadTablesFromLooseFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(content().packPath.c_str());
  return 0;
}
