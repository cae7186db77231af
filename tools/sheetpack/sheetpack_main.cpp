// sheetpack: packs PNG pictures into one sprite sheet plus its ".plist".
//   sheetpack [--max N] [--padding N] OUT.plist IN.png...
// Each frame is named by its input file name (for example "fish_1_01.png");
// the sheet picture is written next to OUT.plist with the ending ".png".
#include "tools/sheetpack/SheetPacker.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage() {
  std::fprintf(stderr, "usage: sheetpack [--max N] [--padding N] OUT.plist IN.png...\n");
  return 2;
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  sheetpack::PackOptions options;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--max" || a == "--padding") && i + 1 < argc) {
      int v = std::atoi(argv[++i]);
      (a == "--max" ? options.maxSize : options.padding) = v;
    } else {
      args.push_back(a);
    }
  }
  if (args.size() < 2) return usage();
  std::string plist = args[0];
  if (plist.size() < 7 || plist.substr(plist.size() - 6) != ".plist") return usage();

  std::vector<sheetpack::Frame> frames;
  for (size_t i = 1; i < args.size(); ++i) {
    sheetpack::Frame f{baseName(args[i]), sheetpack::loadPng(args[i])};
    if (f.image.empty()) {
      std::fprintf(stderr, "sheetpack: cannot read %s\n", args[i].c_str());
      return 1;
    }
    frames.push_back(std::move(f));
  }
  sheetpack::Sheet sheet;
  std::string error;
  if (!sheetpack::packFrames(frames, options, sheet, &error)) {
    std::fprintf(stderr, "sheetpack: %s\n", error.c_str());
    return 1;
  }
  std::string png = plist.substr(0, plist.size() - 6) + ".png";
  if (!sheetpack::writeSheet(sheet, plist, png)) {
    std::fprintf(stderr, "sheetpack: cannot write %s\n", plist.c_str());
    return 1;
  }
  std::printf("%s: %zu frames, %d x %d\n", plist.c_str(), frames.size(), sheet.image.width,
              sheet.image.height);
  return 0;
}
