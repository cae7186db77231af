// A bitmap font read from the AngelCode text ".fnt" format: line metrics, the
// page images and one rectangle per character. Fonts are parsed once and
// shared by every label that names the same file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

struct BMFontGlyph {
  Rect rect;         ///< texels in the page image, origin at the image's top left
  float xOffset = 0.f;  ///< from the pen to the glyph's left edge
  float yOffset = 0.f;  ///< from the line's top down to the glyph's top edge
  float xAdvance = 0.f; ///< pen movement after the glyph
  int page = 0;
};

class BMFontConfiguration : public Ref {
 public:
  /// The parsed font of `fntFile` (read through the file utilities), cached
  /// by name; nullptr when the file is missing or has no characters.
  static BMFontConfiguration* getOrLoad(const std::string& fntFile);
  /// Parses font text; page file names are resolved against `directory`.
  static BMFontConfiguration* createWithText(const std::string& text, const std::string& directory);
  static void purgeCachedFonts();

  float getLineHeight() const { return _lineHeight; }
  float getBase() const { return _base; }
  /// Page image paths by page id, ready for the texture cache.
  const std::vector<std::string>& getPageFiles() const { return _pages; }
  /// nullptr when the font has no such character.
  const BMFontGlyph* glyph(uint32_t codePoint) const;
  /// Extra pen movement between two characters (0 when none is listed).
  float kerning(uint32_t first, uint32_t second) const;

 private:
  BMFontConfiguration() = default;
  bool parse(const std::string& text, const std::string& directory);

  float _lineHeight = 0.f;
  float _base = 0.f;
  std::vector<std::string> _pages;
  std::map<uint32_t, BMFontGlyph> _glyphs;
  std::map<std::pair<uint32_t, uint32_t>, float> _kernings;
};

/// Decodes UTF-8 into code points; broken bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
