// Drawings of the things that stand on the sea floors (rocks, corals, weeds,
// the wreck, far silhouettes), each fitted into its layout box and clipped
// to it, and the colours a floor paints them in.
#pragma once

#include "tools/artgen/ArtRecipe.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/FloorLayout.h"

#include <string>

namespace artgen {

/// Seeded draws, so every build paints the same floors. At most one draw goes
/// into one call's arguments: the order in which a call's arguments are
/// worked out is the compiler's own.
struct Lcg {
  unsigned state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

struct SeaPalette {
  Rgb waterTop, waterBottom, far, sand, sandDark, rock, coral[3], plant, feature;
};

/// The colours of "map_<n>" in backgrounds.json.
SeaPalette seaPalette(const NamedColors& colors, const std::string& map);

/// Draws the prop inside its box; `haze` (0..1) fades it into the water
/// colour, the further away the more.
void drawProp(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& prop, double haze);

/// A clump of three kelp ribbons rooted at (x, y), w x h; `sway` (radians)
/// is the moment of the current's cycle, for the swaying kelp animation.
void drawKelpClump(cairo_t* cr, const SeaPalette& p, double x, double y, double w, double h,
                   unsigned seed, double sway);

/// Soft glow spots of light, used by the deep floor.
void glowSpecks(cairo_t* cr, Lcg& rng, const SeaPalette& p, int count, const std::vector<Box>& keepOut);

}  // namespace artgen
