// soundgen: synthesises the game's sounds and writes them as MP3 files.
//   soundgen effects OUT_DIR NAME...   short effects, mono
//   soundgen music NAME OUT_DIR        one looping background track, stereo
//   soundgen list                      every name it can make
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Mp3Writer.h"
#include "tools/soundgen/Music.h"

namespace fs = std::filesystem;

namespace {

// Stream errors stick, so the one test at the end also reports a file that could not be opened.
bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Returns the exit code, so main can print the message and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "soundgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  std::error_code ec;
  if (what == "list") {
    for (const std::string& n : soundgen::effectNames()) std::printf("%s\n", n.c_str());
    for (const std::string& n : soundgen::musicNames()) std::printf("%s\n", n.c_str());
    return 0;
  }
  if (what == "effects" && argc >= 3) {
    const fs::path outDir = argv[2];
    // Passing an error code keeps this call from throwing on a file system error. The code is not
    // examined: a folder that could not be made shows up as a failed write below.
    fs::create_directories(outDir, ec);
    // The first name that fails ends the run, and files written before it stay on disk. With no
    // names the loop is skipped and the exit code is 0.
    for (int i = 3; i < argc; ++i) {
      std::vector<float> samples;
      if (!soundgen::renderEffect(argv[i], &samples)) return fail(std::string("no effect named ") + argv[i]);
      std::string error;
      soundgen::Mp3Options options;
      options.channels = 1;
      options.kbps = 80;
      const std::vector<uint8_t> mp3 = soundgen::encodeMp3(samples, options, &error);
      // An empty result is the encoder's failure signal; the reason is in `error`.
      if (mp3.empty()) return fail(std::string(argv[i]) + ": " + error);
      if (!writeFile(outDir / (std::string(argv[i]) + ".mp3"), mp3)) return fail("cannot write " + outDir.string());
    }
    return 0;
  }
  // The name comes before the folder here, the reverse of the effects command.
  if (what == "music" && argc == 4) {
    const std::string name = argv[2];
    const fs::path outDir = argv[3];
    fs::create_directories(outDir, ec);
    std::vector<float> samples;
    size_t frames = 0;
    if (!soundgen::renderMusic(name, &samples, &frames)) return fail("no track named " + name);
    std::string error;
    soundgen::Mp3Options options;
    // Must match renderMusic, which returns left and right samples interleaved.
    options.channels = 2;
    options.kbps = 112;
    options.seamlessLoop = true;
    const std::vector<uint8_t> mp3 = soundgen::encodeMp3(samples, options, &error);
    if (mp3.empty()) return fail(name + ": " + error);
    if (!writeFile(outDir / (name + ".mp3"), mp3)) return fail("cannot write " + outDir.string());
    return 0;
  }
  std::fprintf(stderr, "usage: soundgen effects OUT_DIR NAME... | music NAME OUT_DIR | list\n");
  // Exit code 2 marks a command line that fits no form, such as music without a folder, while a
  // failed render, encode or write exits with 1.
  return 2;
}
