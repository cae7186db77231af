// The description of one generated font, read from a JSON file under
// assets/fonts: which TTF face, which characters, and the game styling
// (fill gradient, outline, drop shadow) shared by bitmap fonts and
// character maps.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fontgen {

/// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};

/// One colour stop of the fill; `at` 0 is the top of the capitals, 1 the baseline.
struct GradientStop {
  float at = 0.f;
  Rgba color;
};

struct GlyphStyle {
  std::vector<GradientStop> fill;  ///< sorted by `at`; one stop is a flat fill
  float outlineWidth = 0.f;        ///< pixels around the fill, 0 for none
  Rgba outlineColor;
  float shadowDx = 0.f;            ///< shadow offset in pixels, right
  float shadowDy = 0.f;            ///< shadow offset in pixels, down
  Rgba shadowColor{0.f, 0.f, 0.f, 0.f};  ///< alpha 0: no shadow
};

enum class FontKind { BitmapFont, CharMap };

struct FontRecipe {
  FontKind kind = FontKind::BitmapFont;
  std::string face;       ///< TTF file name, looked up in the font folder
  /// A second face for the characters the first lacks (Chinese and Japanese),
  /// looked up in the fallback font folder; empty: none.
  std::string fallbackFace;
  int fallbackIndex = 0;  ///< face number within a collection (.ttc)
  /// Bitmap font: also every character of every text in the game's messages table.
  bool charsFromMessages = false;
  float pixelSize = 32.f; ///< em size; for a character map the largest size tried
  GlyphStyle style;
  /// Bitmap font: the characters to include (code points).
  std::vector<unsigned> chars;
  int pageWidth = 512;    ///< bitmap font page width in pixels
  int spacing = 0;        ///< extra pen advance between characters, pixels
  /// Bitmap font: characters drawn with another character's glyph, so game
  /// texts that use plain ASCII markers ("<" before a count) show a sign.
  std::map<unsigned, unsigned> drawAs;
  /// Character map: cell size and what each cell shows (UTF-8 text per cell;
  /// cell i stands for the character `firstChar` + i).
  int cellWidth = 0, cellHeight = 0;
  unsigned firstChar = '0';
  std::vector<std::string> cells;
};

/// Parses "#rrggbb" or "#rrggbbaa"; false on anything else.
bool parseColor(const std::string& text, Rgba* out);
/// Adds every character of the texts of the game's messages table (mess.dat) to the recipe's characters.
bool addMessageChars(const std::string& json, FontRecipe* recipe, std::string* error);
/// Reads a description; on failure returns false with a message in `error`.
bool readFontRecipe(const std::string& json, FontRecipe* out, std::string* error);

}  // namespace fontgen
