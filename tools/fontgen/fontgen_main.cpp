// fontgen: paints one font description from assets/fonts into the resource
// tree: a bitmap font ("<name>.fnt" + "<name>.png") or a character map
// ("<name>.png"), <name> being the description's file name without ".json".
//   fontgen DESCRIPTION.json TTF_DIR OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/fontgen/FontBuilder.h"
#include "tools/fontgen/FontRecipe.h"
#include "tools/fontgen/GlyphStyler.h"

namespace fs = std::filesystem;

// Runs one conversion from start to end. The description is read whole and parsed into a recipe,
// the recipe names the face file to open under TTF_DIR, and its kind decides whether a bitmap font
// or a character map is built and saved. A failed read, parse, open, build or write goes through
// one helper that prints the message and gives exit code 1; a wrong argument count gives 2.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fontgen DESCRIPTION.json TTF_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path descPath = argv[1], ttfDir = argv[2], outDir = argv[3];
  const std::string name = descPath.stem().string();
  auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "fontgen %s: %s\n", name.c_str(), message.c_str());
    return 1;
  };
  std::ifstream in(descPath, std::ios::binary);
  if (!in) return fail("cannot read " + descPath.string());
  const std::string json((std::istreambuf_iterator<char>(in)), {});
  fontgen::FontRecipe recipe;
  std::string error;
  if (!fontgen::readFontRecipe(json, &recipe, &error)) return fail(error);
  fontgen::GlyphStyler styler;
  if (!styler.open((ttfDir / recipe.face).string(), &error)) return fail(error);
  std::error_code ec;
  // The result in ec is not tested here: when the folder cannot be made, the page or map write
  // below fails and reports it.
  fs::create_directories(outDir, ec);

  if (recipe.kind == fontgen::FontKind::BitmapFont) {
    fontgen::BitmapFont font;
    if (!fontgen::buildBitmapFont(recipe, styler, name + ".png", &font, &error)) return fail(error);
    if (!sheetpack::savePng(font.page, (outDir / (name + ".png")).string())) return fail("cannot write the page");
    std::ofstream fnt(outDir / (name + ".fnt"), std::ios::binary | std::ios::trunc);
    fnt << font.fntText;
    // Tested after the insertion, so a file that did not open is caught here too.
    if (!fnt) return fail("cannot write the .fnt file");
  } else {
    sheetpack::Image map;
    if (!fontgen::buildCharMap(recipe, styler, &map, &error)) return fail(error);
    if (!sheetpack::savePng(map, (outDir / (name + ".png")).string())) return fail("cannot write the map");
  }
  return 0;
}
