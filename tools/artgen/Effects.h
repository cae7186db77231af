// Effect pictures: chain lightning, bullets, nets, coins and coin bursts,
// the laser beam, the vortex, and the super-mode and fever glows, packed into
// sheets under "gres/effect/".
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

struct NamedColors;

/// The placeholder shown for missing pictures: a pink tile with a question mark.
void drawErrorPicture(cairo_t* cr, const NamedColors& colors, double size);

bool generateEffects(const std::string& assetsDir, const std::string& resDir, std::string* error);

}  // namespace artgen
