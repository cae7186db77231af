// respack: packs a resource folder into the game's enciphered archive, or
// lists an archive's entries.
//   respack build SRC_DIR OUT_FILE [--key TEXT] [--mask N]
//   respack list PACK [--key TEXT] [--mask N]
// Key and mask default to the build's pack settings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <BuildSettings.h>

#include "engine/platform/ResourcePack.h"
#include "host/desktop/platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Turns command-line words into one of two jobs that share a key and a mask byte. Building walks a
// folder, reads its regular files into memory in name order, seals them in one call and writes the
// result; listing reads a pack, unseals it and prints its parsed index. The exit code is 0 on
// success, 1 when a job fails and 2 when the command line is wrong.
const char* const kUsage =
    "usage: respack build SRC_DIR OUT_FILE [--key TEXT] [--mask N]\n"
    "       respack list PACK [--key TEXT] [--mask N]\n"
    "  build   packs every file under SRC_DIR into the enciphered archive OUT_FILE\n"
    "  list    prints each entry of PACK with its size\n"
    "  --key TEXT   the pack key (default: the build's)\n"
    "  --mask N     the mask byte, 0..255 (default: the build's)\n";

// Returns the exit code as well, so that main can end with "return usage()".
int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Replaces whatever out held. An empty file still succeeds and gives an empty vector; false means
// the file could not be opened or read.
bool readFile(const fs::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int build(const fs::path& source, const std::string& outFile, const std::string& key, uint8_t mask) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    std::fprintf(stderr, "respack: %s is not a folder\n", source.c_str());
    return 1;
  }
  // Sorted by relative name, so the same tree always gives the same pack.
  std::vector<std::string> names;
  // The error_code forms report trouble through ec instead of throwing. An error ends the loop
  // early, so ec must be checked before names is used.
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    // Names are relative with forward slashes: for SRC_DIR "res", the file res/a/b.png becomes
    // "a/b.png". Folders get no entry of their own, so an empty one leaves no trace.
    if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), source, ec).generic_string());
  }
  if (ec) {
    std::fprintf(stderr, "respack: cannot walk %s: %s\n", source.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(names.begin(), names.end());
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes;
    // One unreadable file stops the build before OUT_FILE is touched.
    if (!readFile(source / name, bytes)) {
      std::fprintf(stderr, "respack: cannot read %s\n", (source / name).c_str());
      return 1;
    }
    files.emplace_back(name, std::move(bytes));
  }
  const std::vector<uint8_t> stored = engine::ResourcePack::seal(files, key, mask);
  const fs::path parent = fs::path(outFile).parent_path();
  // A bare file name such as "out.pak" has an empty parent and needs no folder.
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (!host::writeFileAtomically(outFile, stored.data(), stored.size())) {
    std::fprintf(stderr, "respack: cannot write %s\n", outFile.c_str());
    return 1;
  }
  return 0;
}

int list(const std::string& packFile, const std::string& key, uint8_t mask) {
  std::vector<uint8_t> stored;
  if (!readFile(packFile, stored)) {
    std::fprintf(stderr, "respack: cannot read %s\n", packFile.c_str());
    return 1;
  }
  const auto plain = engine::ResourcePack::unseal(stored, key, mask);
  if (!plain) {
    std::fprintf(stderr, "respack: %s does not decipher with this key\n", packFile.c_str());
    return 1;
  }
  for (const engine::PackEntry& entry : engine::ResourcePack::parseIndex(plain->data(), plain->size())) {
    std::printf("%s\t%u\n", entry.name.c_str(), entry.size);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string key = build_settings::kPackKey;
  long mask = build_settings::kPackMask;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // An option that comes last has no value, fails this test and ends in usage() below. The word
    // after an option is taken as its value even if it starts with "--".
    if ((arg == "--key" || arg == "--mask") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--key") {
        key = value;
        continue;
      }
      char* end = nullptr;
      // Base 0 accepts decimal, hex and octal: "255" and "0xFF" both give 255, while "010" gives
      // 8.
      mask = std::strtol(value.c_str(), &end, 0);
      // The empty check is needed because an empty value leaves end on the terminator, just like a
      // fully parsed number. Trailing text such as "12x" leaves end on the "x".
      if (value.empty() || *end != '\0' || mask < 0 || mask > 255) {
        std::fprintf(stderr, "respack: --mask wants a number 0..255, got %s\n", value.c_str());
        return 2;
      }
    } else if (arg.rfind("--", 0) == 0) {
      return usage();
    } else {
      positional.push_back(arg);
    }
  }
  const auto maskByte = static_cast<uint8_t>(mask);
  // The count includes the command word. Options were taken out above, so they may stand before,
  // between or after these words.
  if (positional.size() == 3 && positional[0] == "build") return build(positional[1], positional[2], key, maskByte);
  if (positional.size() == 2 && positional[0] == "list") return list(positional[1], key, maskByte);
  return usage();
}
