// System-font text on the desktop: SDL2_ttf renders each line white and the
// lines are copied into one RGBA image. Index: [SECTION] fonts (cache)
// [SECTION] line breaking  [SECTION] rendering
#include "host/desktop/platform/SdlTextRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ResourceData.h"

namespace host {
namespace {

using engine::TextHAlignment;
using engine::TextVAlignment;

std::string lower(std::string s) {
  // The cast matters: tolower is undefined for the negative values a plain char can hold in UTF-8
  // text.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Turns "Sans.ttf" into "Sans-Bold.ttf"; a path without that ending comes back unchanged.
std::string boldVariant(const std::string& path) {
  const std::string ext = ".ttf";
  if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
    return path.substr(0, path.size() - ext.size()) + "-Bold.ttf";
  return path;
}

// [SECTION] fonts

struct LoadedFont {
  std::vector<uint8_t> bytes;  ///< SDL_ttf reads glyphs from these for the font's lifetime
  TTF_Font* font = nullptr;
  // This body runs before the members are destroyed, so the font is closed while its bytes still
  // exist.
  ~LoadedFont() {
    if (font) TTF_CloseFont(font);
  }
};

// Opens a font once for each file and size. The cache owns the result, so callers must not close
// it. A failed open is stored as null and is not tried again.
TTF_Font* openFont(const std::string& file, int size) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<LoadedFont>> cache;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  auto key = std::make_pair(file, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second ? it->second->font : nullptr;
  auto loaded = std::make_unique<LoadedFont>();
  loaded->bytes = engine::readResourceData(file);
  if (!loaded->bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(loaded->bytes.data(), static_cast<int>(loaded->bytes.size()));
    // The 1 hands `rw` to SDL_ttf, which closes it with the font.
    if (rw) loaded->font = TTF_OpenFontRW(rw, 1, size);
  } else {
    loaded->font = TTF_OpenFont(file.c_str(), size);  // system fonts outside the resources
  }
  // Read before the move below, which empties `loaded`.
  TTF_Font* font = loaded->font;
  cache[key] = font ? std::move(loaded) : nullptr;
  return font;
}

// [SECTION] line breaking

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  // A failed measurement counts as width 0, like empty text, so it fits within a box of positive
  // width.
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

/// Byte length of the UTF-8 character starting at `s[i]`.
size_t charLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xC3 starts two bytes, 0xE2 three and 0xF0 four. A
  // stray continuation byte counts as one, so a cutting loop still moves on.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A character cut short at the end of the string yields just the bytes that are left.
  return std::min(n, s.size() - i);
}

/// Wraps one paragraph at `maxWidth`: at spaces, and inside words too long for a line.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
  // Greedy filling: `line` holds what fits so far and goes to `lines` only when the next word
  // would overflow it.
  std::string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    if (end == std::string::npos) end = paragraph.size();
    const std::string word = paragraph.substr(i, end - i);
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (textWidth(font, candidate) <= maxWidth) {
      line = candidate;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word wider than the box is cut between characters.
      for (size_t k = 0; k < word.size();) {
        const size_t n = charLength(word, k);
        const std::string next = line + word.substr(k, n);
        // The empty check puts at least one character on a line even when the box is narrower than
        // that character. The last piece stays in `line`, so the next word may still join it.
        if (!line.empty() && textWidth(font, next) > maxWidth) {
          lines.push_back(line);
          line = word.substr(k, n);
        } else {
          line = next;
        }
        k += n;
      }
    }
    i = end + 1;
  }
  // Pushed even when empty, so a blank paragraph keeps its line's height.
  lines.push_back(line);
}


/// Copies a rendered line (any SDL format) into the RGBA image at (x, y) from the top.
void blitLine(SDL_Surface* line, std::vector<uint8_t>& image, int width, int height, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const int ty = y + row;
    // Text taller than the image can start above it or run past its end; those rows are dropped
    // here, as columns are below.
    if (ty < 0 || ty >= height) continue;
    // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      uint8_t* dst = image.data() + (static_cast<size_t>(ty) * width + tx) * 4;
      const uint8_t* s = src + static_cast<size_t>(col) * 4;
      // The more opaque pixel wins whole, without blending: alpha 90 over 200 leaves 200.
      if (s[3] > dst[3]) std::memcpy(dst, s, 4);  // lines may overlap by a pixel
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

// [SECTION] rendering

std::string SdlTextRasteriser::systemFontFor(const std::string& fontName) {
  return lower(fontName).find("bold") != std::string::npos ? boldVariant(kSystemFont) : kSystemFont;
}

// Splits the text at newlines, wraps each paragraph if the box has a width, sizes the image, then
// draws line by line. It fails when the font cannot be opened or the text is empty.
bool SdlTextRasteriser::rasterise(const engine::TextRasterRequest& request, engine::TextRaster& out) {
  const std::string file = request.fontFile.empty() ? systemFontFor(request.fontName) : request.fontFile;
  TTF_Font* font = openFont(file, request.fontSize);
  if (!font || request.text.empty()) return false;
  const int boxW = request.boxWidth;
  const int boxH = request.boxHeight;
  std::vector<std::string> lines;
  size_t start = 0;
  // The `<=` keeps the empty line after a trailing newline: "a\n" gives "a" and "".
  while (start <= request.text.size()) {
    size_t end = request.text.find('\n', start);
    if (end == std::string::npos) end = request.text.size();
    std::string paragraph = request.text.substr(start, end - start);
    if (boxW > 0) wrapParagraph(font, paragraph, boxW, lines);
    else lines.push_back(paragraph);
    start = end + 1;
  }
  const int lineSkip = TTF_FontLineSkip(font);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, textWidth(font, line));
  const int textH = lineSkip * static_cast<int>(lines.size());
  // The cap crops the image and does not rescale the text; wrapping above has already used the
  // full box width.
  const int width = std::min(boxW > 0 ? boxW : widest, request.mostSide);
  const int height = std::min(boxH > 0 ? boxH : textH, request.mostSide);
  out.width = width;
  out.height = height;
  // An image without area still counts as success and leaves `out.rgba` as it was, so the size
  // must be checked before the pixels are read.
  if (width <= 0 || height <= 0) return true;

  // With a box 100 high and text 60 high, centred text starts at 20 and bottom text at 40. In a
  // box 50 high, centring gives -5 and both ends are cut.
  int top = 0;
  if (boxH > 0 && request.vAlignment == TextVAlignment::CENTER) top = (boxH - textH) / 2;
  if (boxH > 0 && request.vAlignment == TextVAlignment::BOTTOM) top = boxH - textH;
  // Starting at alpha 0 lets any visible text pixel win in blitLine.
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    // Nothing is drawn for a blank line, but its index still counts in the vertical offset, which
    // leaves the gap.
    if (lines[i].empty()) continue;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (!surface) continue;
    int x = 0;
    if (request.hAlignment == TextHAlignment::CENTER) x = (width - surface->w) / 2;
    if (request.hAlignment == TextHAlignment::RIGHT) x = width - surface->w;
    blitLine(surface, out.rgba, width, height, x, top + static_cast<int>(i) * lineSkip);
    SDL_FreeSurface(surface);
  }
  return true;
}

}  // namespace host
