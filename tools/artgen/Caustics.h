// The caustic light of the sea floors: sunlight bent by the waves into thin,
// uneven lines of light. Each floor gets two pictures that repeat across the
// screen, a fine one and a broad one, which the play scene drifts over the
// floor at different speeds, so that where they cross the light shimmers.
// The light is strong under the surface and fades to nothing above the sand.
#pragma once

#include "tools/artgen/Canvas.h"
#include "tools/sheetpack/Image.h"

namespace artgen {

/// The two layers of a floor's light.
enum class CausticLayer {
  Fine,   ///< small cells, thin lines; drawn 1:1 (512 x 560 points)
  Broad,  ///< large cells, soft wide lines; half size, drawn twice as large
};

/// Picture size of a layer, in pixels.
int causticWidth(CausticLayer layer);
int causticHeight(CausticLayer layer);

/// The design height (points from the bottom of the screen) above which the
/// light begins; below it, over the sand, the layers are clear.
constexpr double kCausticFloorY = 112.0;
/// The play scene lays each layer this many points below the screen's
/// bottom edge, so that it can rise and sink without showing its top edge.
constexpr double kCausticMargin = 10.0;

/// How strong the light is at design height `y` (0 at the bottom of the
/// screen, 540 at the top), 0..1: full under the surface, nothing over the sand.
double causticDepth(double y);

/// One layer of a floor's light: white (or `tint`) lines on clear, at most
/// `strength` (0..1) of full brightness, repeating seamlessly across; with
/// `fadeWithDepth` false the light is as strong at the bottom as at the top
/// (water seen from above).
sheetpack::Image causticPicture(CausticLayer layer, double strength, const Rgb& tint, unsigned seed,
                                bool fadeWithDepth = true);

}  // namespace artgen
