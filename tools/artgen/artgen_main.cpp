// artgen: draws the game's fish, effects and backgrounds from the
// descriptions in assets/art and writes them into the resource tree.
//   artgen fish|effects|backgrounds ASSETS_DIR RES_DIR [STAMP_FILE] [FISH_SHEET]
// The stamp file is touched on success so the build knows the step is done;
// with FISH_SHEET (a group such as "a") only that fish sheet is drawn.
#include "tools/artgen/Backgrounds.h"
#include "tools/artgen/Effects.h"
#include "tools/artgen/Fish.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: artgen fish|effects|backgrounds ASSETS_DIR RES_DIR [STAMP]\n");
    return 2;
  }
  std::string what = argv[1], assets = argv[2], res = argv[3], error;
  bool ok = false;
  if (what == "fish") ok = artgen::generateFish(assets, res, &error, argc > 5 ? argv[5] : "");
  else if (what == "effects") ok = artgen::generateEffects(assets, res, &error);
  else if (what == "backgrounds") ok = artgen::generateBackgrounds(assets, res, &error);
  else error = "unknown subject " + what;
  if (!ok) {
    std::fprintf(stderr, "artgen %s: %s\n", what.c_str(), error.c_str());
    return 1;
  }
  if (argc > 4 && argv[4][0]) std::ofstream(argv[4], std::ios::trunc) << what << "\n";
  return 0;
}
