// FreeType rasterising and the layered painting of one styled glyph:
// shadow, then outline, then the gradient fill, composed "over" in
// premultiplied colour.
#include "tools/fontgen/GlyphStyler.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace fontgen {

namespace {

/// Coverage of one layer; (left, top) as in StyledGlyph.
struct Coverage {
  // `left` counts pixels right of the pen, and `top` is the height of the first row above the
  // baseline, with later rows going down. A top of 5 and a height of 7 cover the heights 5 to -1.
  int left = 0, top = 0, width = 0, height = 0;
  // One byte per pixel, row after row with no padding.
  std::vector<uint8_t> alpha;

  float at(int x, int yAbove) const {  // x right of pen, yAbove: row's height above baseline
    const int cx = x - left, cy = top - yAbove;
    // Pixels outside the box read as uncovered, so render can sample layers with different boxes
    // at the same position.
    if (cx < 0 || cy < 0 || cx >= width || cy >= height) return 0.f;
    return alpha[static_cast<size_t>(cy) * width + cx] / 255.f;
  }
  bool empty() const { return width == 0 || height == 0; }
};

// Takes ownership of `glyph` and releases it on both paths, so callers pass a copy if they still
// need the outline. A failed conversion returns an empty coverage.
Coverage toCoverage(FT_Glyph glyph) {
  Coverage cov;
  // The last argument makes FreeType destroy the source glyph on success and leave the new bitmap
  // glyph in `glyph`. On failure `glyph` is still the source, so one FT_Done_Glyph is due either
  // way.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return cov;
  }
  auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bitmapGlyph->bitmap;
  cov.left = bitmapGlyph->left;
  cov.top = bitmapGlyph->top;
  cov.width = static_cast<int>(bm.width);
  cov.height = static_cast<int>(bm.rows);
  cov.alpha.resize(static_cast<size_t>(cov.width) * cov.height);
  // `pitch` is the distance in bytes between rows and may exceed the width, so the rows can't be
  // copied as one block.
  for (int y = 0; y < cov.height; ++y)
    for (int x = 0; x < cov.width; ++x)
      cov.alpha[static_cast<size_t>(y) * cov.width + x] = bm.buffer[y * bm.pitch + x];
  FT_Done_Glyph(glyph);
  return cov;
}

// Positions before the first or after the last stop take that stop's colour, and an empty list
// gives opaque white. Expects the stops sorted by `at`.
Rgba gradientAt(const std::vector<GradientStop>& stops, float t) {
  if (stops.empty()) return Rgba{1.f, 1.f, 1.f, 1.f};
  if (t <= stops.front().at) return stops.front().color;
  if (t >= stops.back().at) return stops.back().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const GradientStop& a = stops[i - 1];
      const GradientStop& b = stops[i];
      const float span = b.at - a.at;
      // With stops at 0.25 and 0.75, a `t` of 0.5 gives k = 0.5, an even mix. The span test keeps
      // equal positions from dividing by zero.
      const float k = span > 0.f ? (t - a.at) / span : 1.f;
      return Rgba{a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                  a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
    }
  }
  return stops.back().color;
}

/// Premultiplied colour.
struct Pm {
  float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

// Takes a straight colour and premultiplies it on the way in. White at half coverage over opaque
// black gives 0.5 in each colour channel and an alpha of 0.5 + 0.5 = 1.
void over(Pm* dst, const Rgba& color, float coverage) {
  const float a = color.a * coverage;
  dst->r = color.r * a + dst->r * (1.f - a);
  dst->g = color.g * a + dst->g * (1.f - a);
  dst->b = color.b * a + dst->b * (1.f - a);
  dst->a = a + dst->a * (1.f - a);
}

// Packs as 0xAARRGGBB, so opaque red is 0xFFFF0000. Clamping first keeps a channel from spilling
// into its neighbour.
uint32_t packPm(const Pm& p) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return (byte(p.a) << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
}

}  // namespace

struct GlyphStyler::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // Stays null unless addFallback succeeds.
  FT_Face fallback = nullptr;
  FT_Stroker stroker = nullptr;
  // Height of the capitals in pixels at the current size; set by setPixelSize and read by render
  // to place the gradient.
  float capHeight = 0.f;
};

GlyphStyler::GlyphStyler() : _impl(std::make_unique<Impl>()) { FT_Init_FreeType(&_impl->library); }

// The stroker and the faces were created from the library, so it has to be released last.
GlyphStyler::~GlyphStyler() {
  if (_impl->stroker) FT_Stroker_Done(_impl->stroker);
  if (_impl->face) FT_Done_Face(_impl->face);
  if (_impl->fallback) FT_Done_Face(_impl->fallback);
  if (_impl->library) FT_Done_FreeType(_impl->library);
}

bool GlyphStyler::open(const std::string& ttfPath, std::string* error) {
  if (!_impl->library) {
    *error = "FreeType did not start";
    return false;
  }
  if (FT_New_Face(_impl->library, ttfPath.c_str(), 0, &_impl->face) != 0) {
    // The null pointer is what the other methods and the destructor test to see whether a face is
    // open.
    _impl->face = nullptr;
    *error = "cannot open font " + ttfPath;
    return false;
  }
  FT_Stroker_New(_impl->library, &_impl->stroker);
  return true;
}

// setPixelSize sizes only the faces open at that moment, so a fallback has to be added before it,
// or the size set again afterwards.
bool GlyphStyler::addFallback(const std::string& path, int index, std::string* error) {
  if (!_impl->library) {
    *error = "FreeType did not start";
    return false;
  }
  if (FT_New_Face(_impl->library, path.c_str(), index, &_impl->fallback) != 0) {
    _impl->fallback = nullptr;
    *error = "cannot open font " + path;
    return false;
  }
  return true;
}

// Sizes are passed in 1/64 points, and at 72 dpi a point is one pixel: 32 pixels become 2048. The
// width of 0 means the same as the height. Needs an open main face.
bool GlyphStyler::setPixelSize(float pixels) {
  if (!_impl->face) return false;
  if (_impl->fallback)
    FT_Set_Char_Size(_impl->fallback, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64.f)), 72, 72);
  if (FT_Set_Char_Size(_impl->face, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64.f)), 72, 72) != 0)
    return false;
  // The gradient spans the capitals, so measure them once per size.
  _impl->capHeight = pixels * 0.72f;
  // horiBearingY is the height of the top of the 'H' above the baseline, in 1/64 pixel. The 0.72
  // estimate stands only if the load fails.
  if (FT_Load_Char(_impl->face, 'H', FT_LOAD_NO_BITMAP) == 0)
    _impl->capHeight = static_cast<float>(_impl->face->glyph->metrics.horiBearingY) / 64.f;
  return true;
}

// Describes the main face alone, even when characters come from the fallback. Without an open face
// it returns the default values.
FaceMetrics GlyphStyler::metrics() const {
  FaceMetrics m;
  if (!_impl->face || !_impl->face->size) return m;
  m.ascender = static_cast<float>(_impl->face->size->metrics.ascender) / 64.f;
  // FreeType counts the descender as negative below the baseline, so the sign is turned: -448
  // becomes 7 pixels.
  m.descender = -static_cast<float>(_impl->face->size->metrics.descender) / 64.f;
  m.capHeight = _impl->capHeight;
  return m;
}

StyledGlyph GlyphStyler::render(unsigned codePoint, const GlyphStyle& style) const {
  StyledGlyph out;
  FT_Face face = _impl->face;
  if (!face) return out;
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // Index 0 means the face has no glyph for the character. If the fallback lacks it too, the
  // result keeps its initial `found`.
  if (index == 0 && _impl->fallback) {
    face = _impl->fallback;
    index = FT_Get_Char_Index(face, codePoint);
  }
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return out;
  // `found` and `advance` are set before any painting, so a glyph with nothing to draw still moves
  // the pen. The advance is the face's own, and outline and shadow don't widen it.
  out.found = true;
  out.advance = static_cast<float>(face->glyph->advance.x) / 64.f;
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph) != 0) return out;
  // The stroker works on outlines only, so other glyph formats return without a picture.
  if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    FT_Done_Glyph(glyph);
    return out;
  }

  // toCoverage uses up the glyph it gets, and the stroker needs the untouched outline, so each
  // layer works on its own copy.
  FT_Glyph fillCopy = nullptr;
  FT_Glyph_Copy(glyph, &fillCopy);
  const Coverage fill = toCoverage(fillCopy);
  Coverage outline;
  if (style.outlineWidth > 0.f) {
    // The radius is in 1/64 pixel, so a width of 1.5 becomes 96. The border lies a full radius
    // away from the contour.
    FT_Stroker_Set(_impl->stroker, static_cast<FT_Fixed>(std::lround(style.outlineWidth * 64.f)),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph strokeCopy = nullptr;
    FT_Glyph_Copy(glyph, &strokeCopy);
    // The outside border of every contour, filled, is the glyph grown by the width.
    if (FT_Glyph_StrokeBorder(&strokeCopy, _impl->stroker, 0, 1) == 0) outline = toCoverage(strokeCopy);
    else FT_Done_Glyph(strokeCopy);
  }
  FT_Done_Glyph(glyph);

  // The shadow is cast by the outlined shape if there is an outline, otherwise by the plain fill.
  const Coverage& body = outline.empty() ? fill : outline;
  if (body.empty()) return out;  // a space: advance only
  const bool hasShadow = style.shadowColor.a > 0.f;
  // Whole-pixel offsets let the shadow reuse the body's coverage without resampling; 1.4 becomes
  // 1.
  const int sdx = static_cast<int>(std::lround(style.shadowDx));
  const int sdy = static_cast<int>(std::lround(style.shadowDy));
  Coverage shadow = body;
  shadow.left += sdx;
  // `top` grows upwards while the offset counts downwards, hence the minus: a top of 20 with an
  // offset of 2 becomes 18.
  shadow.top -= sdy;

  // The right and bottom limits are exclusive. A top of 20 and a height of 24 give minBottom = -4,
  // and the picture gets 20 - (-4) = 24 rows.
  int minX = body.left, maxX = body.left + body.width;
  int maxTop = body.top, minBottom = body.top - body.height;
  auto include = [&](const Coverage& c) {
    if (c.empty()) return;
    minX = std::min(minX, c.left);
    maxX = std::max(maxX, c.left + c.width);
    maxTop = std::max(maxTop, c.top);
    minBottom = std::min(minBottom, c.top - c.height);
  };
  include(fill);
  if (hasShadow) include(shadow);

  out.left = minX;
  out.top = maxTop;
  out.image = sheetpack::Image(maxX - minX, maxTop - minBottom);
  // At least 1, so the gradient division below stays valid for a zero height. With capitals 20
  // pixels high, the row at yAbove 20 has position 1 - 19.5/20 = 0.025, and the row at 1 has
  // 0.975.
  const float capHeight = std::max(1.f, _impl->capHeight);
  for (int row = 0; row < out.image.height; ++row) {
    const int yAbove = maxTop - row;
    // Gradient position of the row's centre: 0 at the capitals' top, 1 on the baseline.
    const Rgba fillColor = gradientAt(style.fill, 1.f - (static_cast<float>(yAbove) - 0.5f) / capHeight);
    for (int col = 0; col < out.image.width; ++col) {
      const int x = minX + col;
      Pm p;
      if (hasShadow) over(&p, style.shadowColor, shadow.at(x, yAbove));
      if (!outline.empty()) over(&p, style.outlineColor, outline.at(x, yAbove));
      over(&p, fillColor, fill.at(x, yAbove));
      out.image.at(col, row) = packPm(p);
    }
  }
  return out;
}

// Looks both characters up in the main face only, so the fallback's kerning is never used. The
// result is in pixels at the current size, negative when the pair moves closer: -64 gives -1.
float GlyphStyler::kerning(unsigned first, unsigned second) const {
  FT_Face face = _impl->face;
  if (!face || !FT_HAS_KERNING(face)) return 0.f;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                     FT_KERNING_DEFAULT, &delta) != 0)
    return 0.f;
  return static_cast<float>(delta.x) / 64.f;
}

// FreeType may leave the name null, and building a std::string from null is not allowed, so that
// case gives an empty text.
std::string GlyphStyler::familyName() const {
  return _impl->face && _impl->face->family_name ? _impl->face->family_name : "";
}

std::string GlyphStyler::styleName() const {
  return _impl->face && _impl->face->style_name ? _impl->face->style_name : "";
}

namespace {

std::vector<unsigned> codePoints(const std::string& utf8) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : 3;
    unsigned cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    // The bounds test stops at the end of a cut-off text, and the step below then moves past the
    // end and finishes the loop.
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

}  // namespace

// Works in two passes: the first renders each glyph and records its pen position, the second
// paints them into one picture sized to hold them all. A run of spaces returns an advance but no
// picture.
StyledGlyph renderRun(const GlyphStyler& styler, const std::string& utf8, const GlyphStyle& style) {
  struct Placed {
    StyledGlyph glyph;
    int penX;
  };
  std::vector<Placed> placed;
  float pen = 0.f;
  // 0 stands for no previous character, so the first one gets no kerning.
  unsigned previous = 0;
  StyledGlyph run;
  for (unsigned cp : codePoints(utf8)) {
    if (previous) pen += styler.kerning(previous, cp);
    StyledGlyph g = styler.render(cp, style);
    run.found = run.found || g.found;
    // `pen` keeps its fraction and only the drawing position is rounded, so errors don't add up.
    // With advances of 7.4 the glyphs start at 0, 7 and 15, not 0, 7 and 14.
    const int penX = static_cast<int>(std::lround(pen));
    pen += g.advance;
    previous = cp;
    // `g` is moved from here, so its advance has to be read before this.
    if (!g.image.empty()) placed.push_back({std::move(g), penX});
  }
  run.advance = pen;
  if (placed.empty()) return run;
  // These limits are relative to the run's starting pen position, so `left` can be negative when
  // the first glyph reaches back over it.
  int minX = placed[0].penX + placed[0].glyph.left, maxX = minX;
  int maxTop = placed[0].glyph.top, minBottom = maxTop;
  for (const Placed& p : placed) {
    minX = std::min(minX, p.penX + p.glyph.left);
    maxX = std::max(maxX, p.penX + p.glyph.left + p.glyph.image.width);
    maxTop = std::max(maxTop, p.glyph.top);
    minBottom = std::min(minBottom, p.glyph.top - p.glyph.image.height);
  }
  run.left = minX;
  run.top = maxTop;
  run.image = sheetpack::Image(maxX - minX, maxTop - minBottom);
  // Later glyphs go over earlier ones, so a shadow never covers a neighbour's face.
  for (const Placed& p : placed) {
    // Converts the glyph's corner to picture coordinates, where y grows downwards: with maxTop 20,
    // a glyph whose top is 14 starts at row 6.
    const int ox = p.penX + p.glyph.left - minX, oy = maxTop - p.glyph.top;
    for (int y = 0; y < p.glyph.image.height; ++y)
      for (int x = 0; x < p.glyph.image.width; ++x) {
        const uint32_t src = p.glyph.image.at(x, y);
        uint32_t& dst = run.image.at(ox + x, oy + y);
        const uint32_t sa = src >> 24;
        uint32_t result = 0;
        for (int shift = 0; shift <= 24; shift += 8) {
          const uint32_t s = (src >> shift) & 0xFFu, d = (dst >> shift) & 0xFFu;
          // The pixels are premultiplied, so the source is added unscaled and only the destination
          // is weakened. With s = 100, d = 200 and sa = 128 this gives 100 + (25400 + 127) / 255 =
          // 200. The 127 rounds to nearest, and the limit of 255 keeps a sum from running into the
          // next channel.
          result |= std::min<uint32_t>(255u, s + (d * (255u - sa) + 127u) / 255u) << shift;
        }
        dst = result;
      }
  }
  return run;
}

}  // namespace fontgen
