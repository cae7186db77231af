// The game's short sound effects: clicks, coins, one shot per cannon, nets,
// catches, level-up, item pick-up, the skills and a jingle for each tier of
// big win, each a small synthesis
// recipe written as mono 44.1 kHz samples.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

/// Names of every effect the generator knows (file name without ".mp3").
std::vector<std::string> effectNames();
/// Renders one effect; false when the name is unknown.
bool renderEffect(const std::string& name, std::vector<float>* samples);

}  // namespace soundgen
