// Source descriptions of the generated art, read from assets/art/*.json:
// per fish kind its look and frame counts, and the colour sets of effects
// and sea floors. Missing keys take the defaults written here.
#pragma once

#include "tools/artgen/Canvas.h"

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct FishLook {
  int kind = 0;
  std::string name;             ///< readable name, for the docs
  std::string group = "a";      ///< sheet: "gres/fish/fish_<group>.png"
  std::string shape = "fish";   ///< fish, puffer, angel, shark, whale, sword, dragon, lantern,
                                ///< jelly, turtle, manta
  double length = 80;           ///< nose to tail tip, pixels at game scale
  double height = 0.45;         ///< body height / length
  int frames = 10;              ///< swim frames
  int catchFrames = 8;          ///< caught frames
  std::string pattern = "none"; ///< none, bands, stripes, spots, scales
  std::string tail = "fork";    ///< fork, round, lunate, fluke, fan
  double dorsal = 0.5;          ///< dorsal fin height relative to the body half height
  double eye = 1.0;             ///< eye size factor
  Rgb body, belly, fin, accent, outline;
  bool hasAura = false;         ///< a soft halo marks the grand kinds
  Rgb aura;
};

struct NamedColors {
  std::map<std::string, Rgb> colors;
  Rgb get(const std::string& key, const Rgb& fallback) const;
};

/// Reads "fish.json": {"fish": [ {...}, ... ]}; empty on failure (message in *error).
std::vector<FishLook> loadFishLooks(const std::string& path, std::string* error);
/// Reads a flat JSON object of "#rrggbb" strings nested one level:
/// {"section": {"name": "#rrggbb", ...}, ...} -> "section.name" -> colour.
NamedColors loadColors(const std::string& path, std::string* error);

}  // namespace artgen
