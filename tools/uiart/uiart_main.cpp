// uiart: draws the interface pictures described in assets/ui-art/ui.json
// (buttons, panels, bars, captions, item icons and names, goods, logo) and
// packs them into the sheets "gres/ui/*.plist" + ".png" of the resource tree,
// with the font pages a sheet lists (read from the resource tree).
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

bool buildSheet(const uiart::SheetRecipe& sheet, const uiart::UiRecipe& recipe, const std::string& res,
                std::string* error) {
  std::vector<sheetpack::Frame> frames;
  if (sheet.items) {
    for (const uiart::ItemLook& item : recipe.items) {
      frames.push_back({"icon_" + item.id + ".png", uiart::itemIcon(item, recipe)});
      frames.push_back({"icon1_" + item.id + ".png", uiart::itemSmallIcon(item, recipe)});
      frames.push_back({"name_" + item.id + ".png", uiart::itemName(item, recipe)});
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
    if (!uiart::drawPlate(part, recipe, image) && !uiart::drawPicture(part, recipe, image)) {
      *error = part.frame + ": unknown kind \"" + part.kind + "\"";
      return false;
    }
    frames.push_back({part.frame, image});
  }
  sheetpack::Sheet packed;
  std::string packError;
  if (!sheetpack::packFrames(frames, {}, packed, &packError)) {
    *error = sheet.name + ": " + packError;
    return false;
  }
  std::string base = res + "/" + sheet.name;
  if (!uikit::makeDirs(base.substr(0, base.find_last_of('/'))) ||
      !sheetpack::writeSheet(packed, base + ".plist", base + ".png")) {
    *error = "cannot write " + base;
    return false;
  }
  return true;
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
  if (argc > 3) std::ofstream(argv[3], std::ios::trunc) << "uiart\n";
  // Let go of the font caches the captions filled, so leak checkers stay quiet.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
