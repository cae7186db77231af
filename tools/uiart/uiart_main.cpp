// uiart: draws the interface pictures described in assets/ui-art/ui.json
// (buttons, panels, bars, captions, item icons and names, goods, logo) and
// packs them into the sheets "gres/ui/*.plist" + ".png" of the resource tree,
// with the font pages a sheet lists (read from the resource tree). The words
// on them come from the game's messages table: the sheets in English, and
// for each language a sheet "gres/ui/lang_<code>" holding every picture with
// words under the English picture's frame name, which the game lays over the
// interface sheets' frames when it shows that language.
//   uiart DESCRIPTION.json RES_DIR [STAMP_FILE]
// The stamp file is written on success so the build knows the step is done.
#include "tools/sheetpack/SheetPacker.h"
#include "tools/uiart/Parts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

/// The languages of the messages table, and the face their words are drawn in.
const struct {
  const char* code;
  const char* family;
} kLanguages[] = {{"en", "DejaVu Sans"},
                  {"es", "DejaVu Sans"},
                  {"de", "DejaVu Sans"},
                  {"zh", "Noto Sans CJK SC"},
                  {"ja", "Noto Sans CJK JP"}};

/// A part with the words of the recipe's current language.
uiart::Part inLanguage(const uiart::Part& part, const uiart::UiRecipe& recipe) {
  uiart::Part shown = part;
  if (!part.textId.empty()) shown.text = recipe.say(part.textId, part.text);
  return shown;
}
uiart::ItemLook inLanguage(const uiart::ItemLook& item, const uiart::UiRecipe& recipe) {
  uiart::ItemLook shown = item;
  shown.name = recipe.say("item_" + item.id, item.name);
  return shown;
}
/// Parts with words in them: captions and titles by message, and the sound switch.
bool hasWords(const uiart::Part& part) { return !part.textId.empty() || part.kind == "switch_track"; }

bool writePacked(const std::vector<sheetpack::Frame>& frames, const std::string& name, const std::string& res,
                 std::string* error) {
  sheetpack::Sheet packed;
  std::string packError;
  if (!sheetpack::packFrames(frames, {}, packed, &packError)) {
    *error = name + ": " + packError;
    return false;
  }
  std::string base = res + "/" + name;
  if (!uikit::makeDirs(base.substr(0, base.find_last_of('/'))) ||
      !sheetpack::writeSheet(packed, base + ".plist", base + ".png")) {
    *error = "cannot write " + base;
    return false;
  }
  return true;
}

/// "gres/ui/lang_<code>": every picture with words, in the recipe's language.
bool buildLanguageSheet(const uiart::UiRecipe& recipe, const std::string& res, std::string* error) {
  std::vector<sheetpack::Frame> frames;
  for (const uiart::ItemLook& item : recipe.items)
    frames.push_back({"name_" + item.id + ".png", uiart::itemName(inLanguage(item, recipe), recipe)});
  for (const uiart::SheetRecipe& sheet : recipe.sheets) {
    for (const uiart::Part& part : sheet.parts) {
      if (!hasWords(part)) continue;
      sheetpack::Image image;
      const uiart::Part shown = inLanguage(part, recipe);
      if (!uiart::drawPlate(shown, recipe, image) && !uiart::drawPicture(shown, recipe, image)) {
        *error = part.frame + ": unknown kind \"" + part.kind + "\"";
        return false;
      }
      frames.push_back({part.frame, image});
    }
  }
  return writePacked(frames, "gres/ui/lang_" + recipe.language, res, error);
}

bool buildSheet(const uiart::SheetRecipe& sheet, const uiart::UiRecipe& recipe, const std::string& res,
                std::string* error) {
  std::vector<sheetpack::Frame> frames;
  if (sheet.items) {
    for (const uiart::ItemLook& item : recipe.items) {
      frames.push_back({"icon_" + item.id + ".png", uiart::itemIcon(item, recipe)});
      frames.push_back({"icon1_" + item.id + ".png", uiart::itemSmallIcon(item, recipe)});
      frames.push_back({"name_" + item.id + ".png", uiart::itemName(inLanguage(item, recipe), recipe)});
    }
  }
  for (const std::string& page : sheet.pages) {
    sheetpack::Image image = sheetpack::loadPng(res + "/" + page);
    if (image.empty()) {
      *error = page + ": no font page in " + res;
      return false;
    }
    frames.push_back({page, image, true});
  }
  for (const uiart::Part& part : sheet.parts) {
    sheetpack::Image image;
    const uiart::Part shown = inLanguage(part, recipe);
    if (!uiart::drawPlate(shown, recipe, image) && !uiart::drawPicture(shown, recipe, image)) {
      *error = part.frame + ": unknown kind \"" + part.kind + "\"";
      return false;
    }
    frames.push_back({part.frame, image});
  }
  return writePacked(frames, sheet.name, res, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: uiart DESCRIPTION.json RES_DIR [STAMP]\n");
    return 2;
  }
  std::string error;
  uiart::UiRecipe recipe;
  if (!uiart::loadUiRecipe(argv[1], recipe, &error)) {
    std::fprintf(stderr, "uiart: %s\n", error.c_str());
    return 1;
  }
  for (const uiart::SheetRecipe& sheet : recipe.sheets) {
    if (!buildSheet(sheet, recipe, argv[2], &error)) {
      std::fprintf(stderr, "uiart: %s\n", error.c_str());
      return 1;
    }
  }
  for (const auto& language : kLanguages) {
    recipe.language = language.code;
    uikit::setTitleFamily(language.family);
    if (!buildLanguageSheet(recipe, argv[2], &error)) {
      std::fprintf(stderr, "uiart: %s\n", error.c_str());
      return 1;
    }
  }
  if (argc > 3) std::ofstream(argv[3], std::ios::trunc) << "uiart\n";
  // Let go of the font caches the captions filled, so leak checkers stay quiet.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
