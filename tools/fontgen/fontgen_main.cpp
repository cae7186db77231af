// fontgen: paints one font description from assets/fonts into the resource
// tree: a bitmap font ("<name>.fnt" + "<name>.png") or a character map
// ("<name>.png"), <name> being the description's file name without ".json".
//   fontgen DESCRIPTION.json TTF_DIR OUT_DIR [MESSAGES.dat [FALLBACK_FONT_DIR]]
// A description with "charsFromMessages" also takes every character of the
// game's messages table; its "fallback" face is looked up in FALLBACK_FONT_DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/fontgen/FontBuilder.h"
#include "tools/fontgen/FontRecipe.h"
#include "tools/fontgen/GlyphStyler.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: fontgen DESCRIPTION.json TTF_DIR OUT_DIR [MESSAGES.dat [FALLBACK_FONT_DIR]]\n");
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
  if (recipe.charsFromMessages) {
    if (argc < 5) return fail("the description takes its characters from the messages table: name it");
    std::ifstream messages(argv[4], std::ios::binary);
    if (!messages) return fail(std::string("cannot read ") + argv[4]);
    const std::string text((std::istreambuf_iterator<char>(messages)), {});
    if (!fontgen::addMessageChars(text, &recipe, &error)) return fail(error);
  }
  fontgen::GlyphStyler styler;
  if (!styler.open((ttfDir / recipe.face).string(), &error)) return fail(error);
  if (!recipe.fallbackFace.empty()) {
    if (argc < 6) return fail("the description has a fallback face: name its folder");
    if (!styler.addFallback((fs::path(argv[5]) / recipe.fallbackFace).string(), recipe.fallbackIndex, &error))
      return fail(error);
  }
  std::error_code ec;
  fs::create_directories(outDir, ec);

  if (recipe.kind == fontgen::FontKind::BitmapFont) {
    fontgen::BitmapFont font;
    if (!fontgen::buildBitmapFont(recipe, styler, name + ".png", &font, &error)) return fail(error);
    if (!sheetpack::savePng(font.page, (outDir / (name + ".png")).string())) return fail("cannot write the page");
    std::ofstream fnt(outDir / (name + ".fnt"), std::ios::binary | std::ios::trunc);
    fnt << font.fntText;
    if (!fnt) return fail("cannot write the .fnt file");
  } else {
    sheetpack::Image map;
    if (!fontgen::buildCharMap(recipe, styler, &map, &error)) return fail(error);
    if (!sheetpack::savePng(map, (outDir / (name + ".png")).string())) return fail("cannot write the map");
  }
  return 0;
}
