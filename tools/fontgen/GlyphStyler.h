// Rasterises characters of one TTF face through FreeType and paints them in
// the game's font style: a vertical fill gradient, an outline stroked around
// the glyph's outline, and a drop shadow under both.
#pragma once

#include <memory>
#include <string>

#include "tools/fontgen/FontRecipe.h"
#include "tools/sheetpack/Image.h"

namespace fontgen {

/// One painted character. `image` may be empty (a space).
struct StyledGlyph {
  sheetpack::Image image;
  int left = 0;         ///< image's left edge, pixels right of the pen
  int top = 0;          ///< image's top edge, pixels above the baseline
  float advance = 0.f;  ///< pen movement, pixels
  bool found = false;   ///< the face has this character
};

/// Size-dependent line metrics of the face, in pixels.
struct FaceMetrics {
  float ascender = 0.f;   ///< above the baseline
  float descender = 0.f;  ///< below the baseline (positive)
  float capHeight = 0.f;  ///< top of the capitals above the baseline
};

class GlyphStyler {
 public:
  GlyphStyler();
  ~GlyphStyler();
  GlyphStyler(const GlyphStyler&) = delete;
  GlyphStyler& operator=(const GlyphStyler&) = delete;

  /// Opens the TTF file; false with a message when it cannot be read.
  bool open(const std::string& ttfPath, std::string* error);
  /// A second face (face `index` of a collection) drawing the characters the
  /// first lacks, at the same pixel size; false with a message when it cannot be read.
  bool addFallback(const std::string& path, int index, std::string* error);
  /// Sets the em size in pixels for the following calls.
  bool setPixelSize(float pixels);
  FaceMetrics metrics() const;
  StyledGlyph render(unsigned codePoint, const GlyphStyle& style) const;
  /// Extra pen movement between two characters, pixels (0 when the face has none).
  float kerning(unsigned first, unsigned second) const;
  /// Family and style names of the face, e.g. "DejaVu Sans" and "Bold".
  std::string familyName() const;
  std::string styleName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

/// Paints a run of characters (one character map cell) into one picture
/// whose origin is the pen at the start of the run; `top`/`left` as above.
StyledGlyph renderRun(const GlyphStyler& styler, const std::string& utf8, const GlyphStyle& style);

}  // namespace fontgen
