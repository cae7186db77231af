// What moves on the sea floors, in the sheet "gres/effect/floor.plist": the
// kelp forest's swaying clumps "kelp_sway_01.png".."16", and the pieces the
// play scene makes the sea's depth of: a shaft of light from the surface
// ("light_shaft.png"), a mote drifting in the water ("sea_speck.png"), a
// rising bubble ("sea_bubble.png") and a soft glow ("floor_glow.png", white,
// tinted by the game) for the deep floor's anemones; and the title's fish
// shadows seen from above ("fish_shadow_1.png".."3": a small fish, a long one,
// a ray).
#pragma once

#include "tools/artgen/SeaProps.h"
#include "tools/sheetpack/SheetPacker.h"

#include <vector>

namespace artgen {

/// Every frame of the floor sheet; the kelp in the kelp floor's colours.
std::vector<sheetpack::Frame> floorDecorFrames(const SeaPalette& kelpPalette);

}  // namespace artgen
