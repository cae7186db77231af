// Turns a font description into files the engine reads: a bitmap font (the
// AngelCode text ".fnt" plus one page picture) or a character map (one row
// of equal cells, the first cell standing for the first character).
#pragma once

#include <string>

#include "tools/fontgen/FontRecipe.h"
#include "tools/fontgen/GlyphStyler.h"
#include "tools/sheetpack/Image.h"

namespace fontgen {

struct BitmapFont {
  std::string fntText;     ///< the ".fnt" file
  sheetpack::Image page;   ///< its one page
};

/// `pageFile` is the page's file name as written in the ".fnt" (next to it).
bool buildBitmapFont(const FontRecipe& recipe, GlyphStyler& styler, const std::string& pageFile, BitmapFont* out,
                     std::string* error);

/// Picks the largest size up to the description's that lets every cell's
/// painted glyphs fit inside its cell, then paints the map.
bool buildCharMap(const FontRecipe& recipe, GlyphStyler& styler, sheetpack::Image* out, std::string* error);

}  // namespace fontgen
