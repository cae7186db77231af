// The effect pictures that are drawings in their own right: the fishing net
// with its diamond mesh, the forked lightning bolt, and the frost of the
// time stop. effects.cpp packs them into the effect sheets.
#pragma once

#include "tools/artgen/Canvas.h"

namespace artgen {

/// An open fishing net seen from above, size x size: a rope rim with floats
/// round a knotted diamond mesh that bulges towards the viewer. Higher
/// kinds have a finer mesh, a thicker rope and more floats.
void drawNet(cairo_t* cr, int kind, const Rgb& colour, double size);

/// A lightning bolt from (4, h/2) to (w - 4, h/2): a few big zigzags broken
/// into smaller ones, a white core that thins towards the end, a forked
/// branch, and a glow. `seed` picks the bolt.
void drawBolt(cairo_t* cr, unsigned seed, double w, double h, const Rgb& glow, const Rgb& core);

/// The time stop's ice over the sea, w x h: frost creeping in from the
/// edges with crystals on the rim, the middle left clear.
void drawFrostFrame(cairo_t* cr, double w, double h);

/// One six-armed ice crystal filling a size x size square.
void drawIceCrystal(cairo_t* cr, double size);

}  // namespace artgen
