// Drawing of one sheet part by its kind: plates (buttons, tabs, panels,
// bars, switches) in Plates.cpp, pictures (captions, icons, goods, logo,
// banners) in Pictures.cpp.
#pragma once

#include "tools/uiart/UiRecipe.h"

namespace uiart {

/// Buttons, tabs, nine-slice panels, ribbons, bars, rings, switches, seats.
/// False when the kind is not one of them.
bool drawPlate(const Part& part, const UiRecipe& recipe, sheetpack::Image& out);
/// Captions, banners, guide arrow and frame, bursts, goods, weapon icons, logo.
bool drawPicture(const Part& part, const UiRecipe& recipe, sheetpack::Image& out);

/// The three pictures of an item: "icon_<id>.png", "icon1_<id>.png", "name_<id>.png".
sheetpack::Image itemIcon(const ItemLook& item, const UiRecipe& recipe);
sheetpack::Image itemSmallIcon(const ItemLook& item, const UiRecipe& recipe);
sheetpack::Image itemName(const ItemLook& item, const UiRecipe& recipe);

/// Outlined caption text on a clear canvas just large enough for it.
/// A caption `maxWidth` pixels wide at most (0: as wide as the text at `size`).
sheetpack::Image captionImage(const std::string& text, double size, const uikit::Tone& tone, double maxWidth = 0);

}  // namespace uiart
