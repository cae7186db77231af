// Index: [SECTION] fonts (name resolution, faces)  [SECTION] line breaking  [SECTION] node
// Lines are broken and placed here and drawn white one by one by the
// platform's text rasteriser (engine/platform/TextRasteriser.h) into one RGBA
// image; the node's colour tints them when drawn.
#include "engine/nodes/LabelTTF.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/nodes/WidgetQuads.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextRasteriser.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceData.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

/// The widest and tallest a label's picture may be, in pixels.
constexpr int kMostTextureSide = 4096;

// [SECTION] fonts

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

using Face = TextRasteriser::Face;

/// The rasteriser's face for a font name and size, opened once for each
/// rasteriser (a font file's bytes are read once).
const Face* openFace(const std::string& fontName, int size) {
  TextRasteriser* text = Platform::text();
  if (!text) return nullptr;
  const std::string file = LabelTTF::resolveFontFile(fontName);
  // Names that are no resource font are the platform's to tell apart.
  static std::map<std::tuple<TextRasteriser*, std::string, int>, std::unique_ptr<Face>> cache;
  const auto key = std::make_tuple(text, file.empty() ? fontName : file, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  const std::vector<uint8_t> bytes = file.empty() ? std::vector<uint8_t>() : readResourceData(file);
  return cache.emplace(key, text->openFace(fontName, file, bytes, size)).first->second.get();
}

// [SECTION] line breaking

int textWidth(const Face* font, const std::string& text) { return text.empty() ? 0 : font->lineWidth(text); }

/// Byte length of the UTF-8 character starting at `s[i]`.
size_t charLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

/// Wraps one paragraph at `maxWidth`: at spaces, and inside words too long for a line.
void wrapParagraph(const Face* font, const std::string& paragraph, int maxWidth,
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

}  // namespace

std::string LabelTTF::resolveFontFile(const std::string& fontName) {
  // Labels change text often (counters); a name is looked up once.
  static std::map<std::string, std::string> resolved;
  auto it = resolved.find(fontName);
  if (it != resolved.end()) return it->second;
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
  return file;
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
  const Face* font = openFace(_fontName, std::max(1, static_cast<int>(std::lround(_fontSize))));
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
  const int lineSkip = font->lineHeight();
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
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const int lineW = textWidth(font, lines[i]);
    int x = 0;
    if (_hAlignment == TextHAlignment::CENTER) x = (width - lineW) / 2;
    if (_hAlignment == TextHAlignment::RIGHT) x = width - lineW;
    font->drawLine(lines[i], image, width, height, x, top + static_cast<int>(i) * lineSkip);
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
