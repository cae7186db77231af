// Decoding the game's pictures: every PNG of the built content (bin/../res)
// decoded to RGBA through the engine (its checks, then the desktop's decoder,
// libspng), by that decoder alone (what the checks and the platform seam
// cost) and, in the same run, by SDL2_image's libpng path with its surface
// conversion (the decoder before).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageDecode.h"
#include "host/desktop/platform/SdlImageDecoder.h"

namespace {

namespace fs = std::filesystem;

// Loads the bytes of the picture files into memory once, then times two decoders over those same
// bytes, so disk reads stay out of the figures. The list is filled on the first call and shared by
// both benchmarks, and the decoder is a template argument, so one loop serves both. If the list
// comes back empty, the benchmark is skipped with a message.
const std::vector<std::vector<uint8_t>>& pictures() {
  static const std::vector<std::vector<uint8_t>> all = [] {
    std::vector<std::vector<uint8_t>> found;
    char self[4096];
    // readlink writes no terminating zero, so the path is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return found;
    // A program at /a/bin/x looks in /a/bin/../res, whatever the working directory is.
    const fs::path res = fs::path(std::string(self, static_cast<size_t>(n))).parent_path() / ".." / "res";
    if (!fs::exists(res)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
      if (entry.path().extension() != ".png") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      found.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return found;
  }();
  return all;
}

template <bool (*Decode)(const uint8_t*, size_t, std::vector<uint8_t>&, int&, int&)>
void decodeAll(benchmark::State& state) {
  const auto& all = pictures();
  if (all.empty()) {
    state.SkipWithError("no built content beside the program");
    return;
  }
  // Kept outside the loops so its capacity can be reused from one decode to the next.
  std::vector<uint8_t> rgba;
  int64_t pixels = 0;
  for (auto _ : state) {
    for (const auto& png : all) {
      int w = 0, h = 0;
      if (!Decode(png.data(), png.size(), rgba, w, h)) state.SkipWithError("a picture did not decode");
      pixels += static_cast<int64_t>(w) * h;
    }
  }
  state.counters["pictures"] = static_cast<double>(all.size());
  // kIsRate divides the total by the measured time; a 1000 x 500 picture decoded 10 times adds 5
  // megapixels to that total.
  state.counters["Mpixels_per_s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

/// The desktop's decoder called directly, past the engine's checks and the platform seam.
bool decodeWithBackendAlone(const uint8_t* bytes, size_t length, std::vector<uint8_t>& rgba, int& w, int& h) {
  static host::SdlImageDecoder decoder;
  return decoder.decode(bytes, length, rgba, w, h);
}

void BM_DecodeAllWithSpng(benchmark::State& state) { decodeAll<engine::decodeImageRGBA>(state); }
void BM_DecodeAllWithSpngPastTheSeam(benchmark::State& state) { decodeAll<decodeWithBackendAlone>(state); }
void BM_DecodeAllWithSdlImage(benchmark::State& state) { decodeAll<host::SdlImageDecoder::decodeWithSdlImageOnly>(state); }
BENCHMARK(BM_DecodeAllWithSpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAllWithSpngPastTheSeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAllWithSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Done ahead of the benchmarks so that setting up PNG support is not charged to the first
  // SDL2_image decode.
  IMG_Init(IMG_INIT_PNG);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  IMG_Quit();
  return 0;
}
