// [SECTION] bitmap fonts: paint every character, shelf-pack them onto one
//           page, write the ".fnt" lines with kerning pairs.
// [SECTION] character maps: fit the size, share one baseline, centre each
//           cell's glyphs.
#include "tools/fontgen/FontBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace fontgen {

namespace {

// The same gap is kept along the page edges, and it is the spacing reported in the info line.
constexpr int kPadding = 2;  ///< empty texels between packed glyphs (no bleeding when scaled)

// Copies `src` with its top-left corner at (x0, y0) and drops pixels that land outside `dst`.
// Pixels are replaced, not blended, so transparent source pixels erase what was there; callers
// must hand in rectangles that do not overlap.
void blit(const sheetpack::Image& src, sheetpack::Image* dst, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const int dx = x0 + x, dy = y0 + y;
      if (dx >= 0 && dy >= 0 && dx < dst->width && dy < dst->height) dst->at(dx, dy) = src.at(x, y);
    }
}

// Exact powers come back unchanged and anything up to 1 gives 1: 256 stays 256, 300 becomes 512.
int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Embedded double quotes are dropped rather than escaped, so the value cannot end early inside a
// ".fnt" line.
std::string quoted(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return "\"" + out + "\"";
}

}  // namespace

// [SECTION] bitmap fonts

bool buildBitmapFont(const FontRecipe& recipe, GlyphStyler& styler, const std::string& pageFile, BitmapFont* out,
                     std::string* error) {
  // The size has to be set before the rendering, metrics and kerning calls below, because they all
  // read the face at its current size.
  if (!styler.setPixelSize(recipe.pixelSize)) {
    *error = "cannot set the size";
    return false;
  }
  const GlyphStyle& style = recipe.style;
  struct Entry {
    unsigned id;
    StyledGlyph glyph;
    int x = 0, y = 0;
  };
  std::vector<Entry> entries;
  for (unsigned cp : recipe.chars) {
    // Only the picture and advance come from the substitute; the entry keeps `cp` as its id, so
    // texts still look it up under the original character.
    const auto drawn = recipe.drawAs.find(cp);
    StyledGlyph g = styler.render(drawn == recipe.drawAs.end() ? cp : drawn->second, style);
    if (!g.found) continue;  // the face lacks it; labels skip missing characters
    entries.push_back({cp, std::move(g)});
  }
  if (entries.empty()) {
    *error = "the face has none of the characters";
    return false;
  }

  // Shelf packing, tallest first, into rows of the page width.
  std::vector<size_t> order(entries.size());
  // Indices are sorted instead of the entries, so the char lines written later keep the order of
  // `recipe.chars`.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return entries[a].glyph.image.height > entries[b].glyph.image.height;
  });
  int penX = kPadding, penY = kPadding, shelf = 0;
  for (size_t i : order) {
    Entry& e = entries[i];
    // Blank glyphs such as the space take no page area but stay in `entries` for their advance.
    if (e.glyph.image.empty()) continue;
    // With padding counted on both sides, passing this check means the glyph is sure to fit at the
    // start of a fresh shelf.
    if (e.glyph.image.width + 2 * kPadding > recipe.pageWidth) {
      *error = "a glyph is wider than the page";
      return false;
    }
    // On a 64-wide page with 20-wide glyphs the pen goes 2, 24, 46; the third glyph would need 46
    // + 20 + 2 = 68, so it opens a new shelf below the tallest glyph of this one.
    if (penX + e.glyph.image.width + kPadding > recipe.pageWidth) {
      penX = kPadding;
      penY += shelf + kPadding;
      shelf = 0;
    }
    e.x = penX;
    e.y = penY;
    penX += e.glyph.image.width + kPadding;
    shelf = std::max(shelf, e.glyph.image.height);
  }
  const int pageHeight = nextPowerOfTwo(penY + shelf + kPadding);
  if (pageHeight > 2048) {
    *error = "the characters do not fit on one 2048-texel page";
    return false;
  }
  // Every failure return lies above this point, so `out` is left untouched when the build fails.
  out->page = sheetpack::Image(recipe.pageWidth, pageHeight);
  for (const Entry& e : entries)
    if (!e.glyph.image.empty()) blit(e.glyph.image, &out->page, e.x, e.y);

  // Line metrics grow by the outline on both sides and by the shadow below.
  const FaceMetrics m = styler.metrics();
  const float grow = style.outlineWidth;
  const float shadowBelow = style.shadowColor.a > 0.f ? std::max(0.f, style.shadowDy) : 0.f;
  // With ascender 28.4, descender 7.2, outline 2 and shadow 3 below, `base` is ceil(30.4) = 31 and
  // `lineHeight` is ceil(42.6) = 43. Rounding up keeps fractional metrics from cutting into the
  // line.
  const int base = static_cast<int>(std::ceil(m.ascender + grow));
  const int lineHeight = static_cast<int>(std::ceil(m.ascender + m.descender + 2.f * grow + shadowBelow));
  // Half the outline width widens each advance: outline 3 adds lround(1.5) = 2 pixels, plus the
  // recipe's spacing.
  const int advanceExtra = static_cast<int>(std::lround(grow * 0.5f)) + recipe.spacing;

  std::string text;
  char line[256];
  std::snprintf(line, sizeof line,
                "info face=%s size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
                quoted(styler.familyName() + " " + styler.styleName()).c_str(),
                static_cast<int>(std::lround(recipe.pixelSize)), kPadding, kPadding,
                static_cast<int>(std::lround(grow)));
  text += line;
  std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                lineHeight, base, out->page.width, out->page.height);
  text += line;
  text += "page id=0 file=" + quoted(pageFile) + "\n";
  std::snprintf(line, sizeof line, "chars count=%zu\n", entries.size());
  text += line;
  for (const Entry& e : entries) {
    // `glyph.top` counts up from the baseline while yoffset counts down from the line's top, hence
    // base - top: base 31 and top 24 give 7. Blank glyphs get zeros and only their advance
    // matters.
    const bool ink = !e.glyph.image.empty();
    std::snprintf(line, sizeof line,
                  "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                  e.id, ink ? e.x : 0, ink ? e.y : 0, e.glyph.image.width, e.glyph.image.height,
                  ink ? e.glyph.left : 0, ink ? base - e.glyph.top : 0,
                  static_cast<int>(std::lround(e.glyph.advance)) + advanceExtra);
    text += line;
  }
  // Collected apart from `text` because the count line must come first and pairs that round to 0
  // are left out.
  std::string kerningLines;
  size_t kerningCount = 0;
  for (const Entry& a : entries)
    for (const Entry& b : entries) {
      const int amount = static_cast<int>(std::lround(styler.kerning(a.id, b.id)));
      if (amount == 0) continue;
      std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", a.id, b.id, amount);
      kerningLines += line;
      ++kerningCount;
    }
  if (kerningCount > 0) {
    std::snprintf(line, sizeof line, "kernings count=%zu\n", kerningCount);
    text += line;
    text += kerningLines;
  }
  out->fntText = text;
  return true;
}

// [SECTION] character maps

namespace {

/// Paints every cell at `size`; false when one of them does not fit its cell.
bool paintCells(const FontRecipe& recipe, GlyphStyler& styler, float size, std::vector<StyledGlyph>* runs,
                int* maxTop, int* minBottom) {
  if (!styler.setPixelSize(size)) return false;
  runs->clear();
  *maxTop = 0;
  *minBottom = 0;
  // Tells the first inked cell from the initial zeros. If the only ink spans heights 14 to 20,
  // `minBottom` must become 14, not stay at 0.
  bool any = false;
  for (const std::string& cell : recipe.cells) {
    StyledGlyph run = renderRun(styler, cell, recipe.style);
    if (!run.image.empty()) {
      // The 2 leaves at least one free texel on each side once the run is centred; the height test
      // at the end does the same vertically.
      if (run.image.width + 2 > recipe.cellWidth) return false;
      *maxTop = any ? std::max(*maxTop, run.top) : run.top;
      *minBottom = any ? std::min(*minBottom, run.top - run.image.height) : run.top - run.image.height;
      any = true;
    }
    // Blank runs are stored too, so the index in `runs` stays the cell's number.
    runs->push_back(std::move(run));
  }
  return any && (*maxTop - *minBottom) + 2 <= recipe.cellHeight;
}

}  // namespace

bool buildCharMap(const FontRecipe& recipe, GlyphStyler& styler, sheetpack::Image* out, std::string* error) {
  std::vector<StyledGlyph> runs;
  int maxTop = 0, minBottom = 0;
  // Each failed try lowers the size by half a pixel and repaints every cell, so the first size
  // that fits is the largest of those steps. Leaving the loop below 4 means none did.
  float size = recipe.pixelSize;
  while (size >= 4.f && !paintCells(recipe, styler, size, &runs, &maxTop, &minBottom)) size -= 0.5f;
  if (size < 4.f) {
    *error = "the glyphs do not fit the cells at any size";
    return false;
  }
  *out = sheetpack::Image(recipe.cellWidth * static_cast<int>(runs.size()), recipe.cellHeight);
  // One baseline for all cells, with the tallest ink centred vertically, so
  // digits and signs line up when the label puts the cells side by side.
  const int inkHeight = maxTop - minBottom;
  // For cell height 32 and ink from 20 above to 4 below the baseline, inkHeight is 24 and the
  // baseline lands on row 4 + 20 = 24; a run with top 8 then starts at row 16.
  const int baselineRow = (recipe.cellHeight - inkHeight) / 2 + maxTop;
  for (size_t i = 0; i < runs.size(); ++i) {
    const StyledGlyph& run = runs[i];
    if (run.image.empty()) continue;
    const int x0 = static_cast<int>(i) * recipe.cellWidth + (recipe.cellWidth - run.image.width) / 2;
    blit(run.image, out, x0, baselineRow - run.top);
  }
  return true;
}

}  // namespace fontgen
