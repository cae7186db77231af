// Effect pictures: chain lightning, bullets, nets, coins and coin bursts,
// the laser beam, the vortex, and the super-mode and fever glows, packed into
// sheets under "gres/effect/".
#pragma once

#include <string>

namespace artgen {

bool generateEffects(const std::string& assetsDir, const std::string& resDir, std::string* error);

}  // namespace artgen
