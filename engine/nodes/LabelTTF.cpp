// Index: [SECTION] fonts (name resolution, cache)  [SECTION] line breaking
//        [SECTION] rendering into a texture  [SECTION] node
// Lines are rendered white one by one with SDL2_ttf and copied into one RGBA
// image; the node's colour tints them when drawn.
#include "engine/nodes/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <memory>
#include <vector>

#include "engine/nodes/WidgetQuads.h"
#include "engine/render/Renderer.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ResourceData.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

/// The widest and tallest a label's picture may be, in pixels.
constexpr int kMostTextureSide = 4096;

// [SECTION] fonts

std::string& defaultFontFile() {
  static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return path;
}

std::string boldVariant(const std::string& path) {
  const std::string ext = ".ttf";
  if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
    return path.substr(0, path.size() - ext.size()) + "-Bold.ttf";
  return path;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool hasFontExtension(const std::string& name) {
  const std::string l = lower(name);
  auto ends = [&](const char* ext) {
    const size_t n = std::strlen(ext);
    return l.size() > n && l.compare(l.size() - n, n, ext) == 0;
  };
  return ends(".ttf") || ends(".otf") || ends(".ttc");
}

struct LoadedFont {
  std::vector<uint8_t> bytes;  ///< SDL_ttf reads glyphs from these for the font's lifetime
  TTF_Font* font = nullptr;
  ~LoadedFont() {
    if (font) TTF_CloseFont(font);
  }
};

TTF_Font* openFont(const std::string& file, int size, int faceIndex = 0) {
  static std::map<std::tuple<std::string, int, int>, std::unique_ptr<LoadedFont>> cache;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  auto key = std::make_tuple(file, size, faceIndex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second ? it->second->font : nullptr;
  auto loaded = std::make_unique<LoadedFont>();
  // System fonts outside the resources are opened where they are (a CJK
  // collection is some 20 MB: not read into memory whole).
  if (file.rfind('/', 0) != 0) loaded->bytes = readResourceData(file);
  if (!loaded->bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(loaded->bytes.data(), static_cast<int>(loaded->bytes.size()));
    if (rw) loaded->font = TTF_OpenFontIndexRW(rw, 1, size, faceIndex);
  } else {
    loaded->font = TTF_OpenFontIndex(file.c_str(), size, faceIndex);
  }
  TTF_Font* font = loaded->font;
  cache[key] = font ? std::move(loaded) : nullptr;
  return font;
}

/// Whether the text holds Chinese or Japanese characters, and whether kana (Japanese).
void scanScripts(const std::string& text, bool* cjk, bool* kana) {
  *cjk = *kana = false;
  for (uint32_t cp : decodeUtf8(text)) {
    if (cp >= 0x3040 && cp <= 0x30FF) *kana = true;
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
      *cjk = true;
  }
}

// [SECTION] line breaking

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

/// Byte length of the UTF-8 character starting at `s[i]`.
size_t charLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

/// Wraps one paragraph at `maxWidth`: at spaces, and inside words too long for a line.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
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
  lines.push_back(line);
}

// [SECTION] rendering into a texture

/// Copies a rendered line (any SDL format) into the RGBA image at (x, y) from the top.
void blitLine(SDL_Surface* line, std::vector<uint8_t>& image, int width, int height, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height) continue;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      uint8_t* dst = image.data() + (static_cast<size_t>(ty) * width + tx) * 4;
      const uint8_t* s = src + static_cast<size_t>(col) * 4;
      if (s[3] > dst[3]) std::memcpy(dst, s, 4);  // lines may overlap by a pixel
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

std::string LabelTTF::resolveFontFile(const std::string& fontName) {
  // Labels change text often (counters); a name is looked up once.
  static std::map<std::string, std::string> resolved;
  auto it = resolved.find(fontName);
  auto systemFont = [&] {
    // Not stored as a path: setDefaultFontFile may change it later.
    return lower(fontName).find("bold") != std::string::npos ? boldVariant(defaultFontFile())
                                                              : defaultFontFile();
  };
  if (it != resolved.end()) return it->second.empty() ? systemFont() : it->second;
  std::string file;
  if (!fontName.empty()) {
    if (hasFontExtension(fontName)) {
      if (!readResourceData(fontName).empty()) file = fontName;
    } else {
      for (const std::string& candidate : {fontName + ".ttf", "fonts/" + fontName + ".ttf"}) {
        if (!readResourceData(candidate).empty()) {
          file = candidate;
          break;
        }
      }
    }
  }
  resolved[fontName] = file;
  return file.empty() ? systemFont() : file;
}

void LabelTTF::setDefaultFontFile(const std::string& path) { defaultFontFile() = path; }

bool LabelTTF::findCjkFont(const std::string& text, bool bold, std::string* file, int* faceIndex) {
  bool cjk = false, kana = false;
  scanScripts(text, &cjk, &kana);
  if (!cjk) return false;
  // Noto Sans CJK (the desktop's fonts-noto-cjk, and Android's own system
  // font), else a collection packed with the game. Face 0 draws Japanese, 2
  // Simplified Chinese.
  const std::string name = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
  for (const std::string& candidate : {"/usr/share/fonts/opentype/noto/" + name, "/system/fonts/" + name,
                                       std::string("/system/fonts/NotoSansCJK-Regular.ttc"), "fonts/" + name}) {
    const bool onDisk = candidate[0] == '/';
    struct stat st;
    if (onDisk ? ::stat(candidate.c_str(), &st) != 0 : readResourceData(candidate).empty()) continue;
    *file = candidate;
    *faceIndex = kana ? 0 : 2;
    return true;
  }
  return false;
}

// [SECTION] node

LabelTTF* LabelTTF::create() { return create("", "", 12.f); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
  return makeAutoreleased(new LabelTTF(), [&](LabelTTF& label) {
    return label.initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
  });
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _text = text;
  _fontName = fontName;
  _fontSize = fontSize;
  _dimensions = dimensions;
  _hAlignment = hAlignment;
  _vAlignment = vAlignment;
  _initialised = true;
  render();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  render();
}

void LabelTTF::setFontName(const std::string& fontName) {
  _fontName = fontName;
  render();
}

void LabelTTF::setFontSize(float fontSize) {
  _fontSize = fontSize;
  render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  _dimensions = dimensions;
  render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
  _hAlignment = alignment;
  render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
  _vAlignment = alignment;
  render();
}

void LabelTTF::render() {
  if (!_initialised) return;
  _texture.reset();
  // No label is larger than its texture may be: a box from a damaged layout
  // (hundreds of millions of points) must not take gigabytes for its pixels.
  const auto side = [](float v) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(std::lround(v), 0L, static_cast<long>(kMostTextureSide))) : 0;
  };
  const int boxW = side(_dimensions.width);
  const int boxH = side(_dimensions.height);
  std::string file = resolveFontFile(_fontName);
  int faceIndex = 0;
  // The system's Latin face has no Chinese or Japanese: those texts take a face that has.
  if (file.rfind('/', 0) == 0) findCjkFont(_text, lower(_fontName).find("bold") != std::string::npos, &file, &faceIndex);
  TTF_Font* font = openFont(file, std::max(1, static_cast<int>(std::lround(_fontSize))), faceIndex);
  if (!font || _text.empty()) {
    setContentSize(Size(static_cast<float>(boxW), static_cast<float>(boxH)));
    return;
  }
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= _text.size()) {
    size_t end = _text.find('\n', start);
    if (end == std::string::npos) end = _text.size();
    std::string paragraph = _text.substr(start, end - start);
    if (boxW > 0) wrapParagraph(font, paragraph, boxW, lines);
    else lines.push_back(paragraph);
    start = end + 1;
  }
  const int lineSkip = TTF_FontLineSkip(font);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, textWidth(font, line));
  const int textH = lineSkip * static_cast<int>(lines.size());
  const int width = std::min(boxW > 0 ? boxW : widest, kMostTextureSide);
  const int height = std::min(boxH > 0 ? boxH : textH, kMostTextureSide);
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  if (width <= 0 || height <= 0) return;

  int top = 0;
  if (boxH > 0 && _vAlignment == TextVAlignment::CENTER) top = (boxH - textH) / 2;
  if (boxH > 0 && _vAlignment == TextVAlignment::BOTTOM) top = boxH - textH;
  std::vector<uint8_t> image(static_cast<size_t>(width) * height * 4, 0);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (!surface) continue;
    int x = 0;
    if (_hAlignment == TextHAlignment::CENTER) x = (width - surface->w) / 2;
    if (_hAlignment == TextHAlignment::RIGHT) x = width - surface->w;
    blitLine(surface, image, width, height, x, top + static_cast<int>(i) * lineSkip);
    SDL_FreeSurface(surface);
  }
  _texture = Texture2D::createWithRGBA(image.data(), width, height);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Texture2D* texture = _texture.get();
  if (!texture || getDisplayedOpacity() == 0) return;
  const Size s = getContentSize();
  const V3F_C4B_T2F_Quad quad =
      makeWorldQuad(Rect(0.f, 0.f, s.width, s.height),
                    texelRectTexCoords(texture, Rect(0.f, 0.f, s.width, s.height)), nodeToWorld,
                    displayedColor4B(*this));
  renderer.drawQuad(quad, texture, programOrDefault(*this), _blend);
}

}  // namespace engine
