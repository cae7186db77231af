// The pictograms drawn on buttons and item icons (clock, bolt, crosshair,
// gear, cart, ...), each a white or coloured shape with a bold dark rim,
// picked by a key from the interface description.
#pragma once

#include "tools/uiart/UiKit.h"

#include <string>

namespace uiart {

/// Draws pictogram `key` centred on (cx, cy) inside a box of `size`;
/// `accent` colours the parts that are not white, `rim` is the outline.
/// False for an unknown key (nothing drawn).
bool drawSymbol(cairo_t* cr, const std::string& key, double cx, double cy, double size,
                const uikit::Rgb& accent, const uikit::Rgb& rim);

}  // namespace uiart
