// Line breaking and glyph placement for bitmap-font labels, kept apart from
// drawing so that the layout rules can be checked without a GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class BMFontConfiguration;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct PlacedGlyph {
  uint32_t codePoint = 0;
  int page = 0;
  Rect texRect;  ///< texels in the page image, origin top left
  Rect quad;     ///< where it is drawn, in the label's space (origin bottom left, y up)
  int line = 0;
};

struct BMFontLayout {
  std::vector<PlacedGlyph> glyphs;
  /// Width of the longest line by the pen, height = lines x line height.
  Size contentSize;
  int lineCount = 0;
};

/// Lays `text` out in `font`. `lineWidth` > 0 wraps lines longer than it: at
/// spaces, or, when `breakWithoutSpace`, also between any two characters of
/// scripts written without spaces (Chinese, Japanese), never inside a word of
/// other letters unless the word alone is wider than a line; a closing mark
/// (。，！) never starts a line. Lines are aligned against the longest one.
/// Characters the font lacks are skipped.
BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::vector<uint32_t>& text,
                              float lineWidth, bool breakWithoutSpace, TextHAlignment alignment);

}  // namespace engine
