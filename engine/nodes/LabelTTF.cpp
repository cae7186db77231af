// Index: [SECTION] fonts (name resolution)  [SECTION] node
// The text is rasterised white by the platform's text rasteriser
// (TextRaster.h); the node's colour tints it when drawn.
#include "engine/nodes/LabelTTF.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/nodes/TextRaster.h"
#include "engine/nodes/WidgetQuads.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceData.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

/// The widest and tallest a label's picture may be, in pixels.
constexpr int kMostTextureSide = 4096;

// [SECTION] fonts

std::string lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and char may be signed, so bytes
  // above 127 go through unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Compares in lower case, so "Title.TTF" counts as a file name. The strict > asks for at least one
// character before the extension: ".ttf" alone fails.
bool hasFontExtension(const std::string& name) {
  const std::string l = lower(name);
  auto ends = [&](const char* ext) {
    const size_t n = std::strlen(ext);
    return l.size() > n && l.compare(l.size() - n, n, ext) == 0;
  };
  return ends(".ttf") || ends(".otf") || ends(".ttc");
}

}  // namespace

// A name with a font extension is tried as it stands. A bare name such as "Title" is tried as
// "Title.ttf", then as "fonts/Title.ttf", and the first one with data wins. An empty result means
// that no file was found.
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
  // Failures are stored as "" too, so a missing font costs one search; a file that turns up later
  // under that name is not noticed while the program runs.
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
  // Has to come before render(), which returns at once while this flag is false.
  _initialised = true;
  render();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  render();
}

// Drops the old texture first, so that draw() cannot show the picture of earlier text when a later
// step leaves without a new one.
void LabelTTF::render() {
  if (!_initialised) return;
  _texture.reset();
  // No label is larger than its texture may be: a box from a damaged layout
  // (hundreds of millions of points) must not take gigabytes for its pixels.
  const auto side = [](float v) {
    // Rounds to a whole pixel and clamps: 199.6 gives 200, -5 gives 0, 10000 gives 4096. NaN and
    // infinity give 0, because std::lround has no defined result for them.
    return std::isfinite(v) ? static_cast<int>(std::clamp(std::lround(v), 0L, static_cast<long>(kMostTextureSide))) : 0;
  };
  TextRasterRequest request;
  request.text = _text;
  request.fontName = _fontName;
  request.fontFile = resolveFontFile(_fontName);
  // The request takes a whole size of at least 1: 12.4 becomes 12, and 0 becomes 1.
  request.fontSize = std::max(1, static_cast<int>(std::lround(_fontSize)));
  request.boxWidth = side(_dimensions.width);
  request.boxHeight = side(_dimensions.height);
  request.hAlignment = _hAlignment;
  request.vAlignment = _vAlignment;
  request.mostSide = kMostTextureSide;
  TextRaster raster;
  TextRasteriser* rasteriser = Platform::text();
  // Without a picture the content size falls back to the clamped box, so a label with a fixed box
  // keeps its extent when its text is emptied. A 0 x 0 box gives size zero.
  if (_text.empty() || !rasteriser || !rasteriser->rasterise(request, raster)) {
    setContentSize(Size(static_cast<float>(request.boxWidth), static_cast<float>(request.boxHeight)));
    return;
  }
  // One raster pixel becomes one unit of content size; draw() relies on this when it uses the same
  // rectangle for the quad and for the texels.
  setContentSize(Size(static_cast<float>(raster.width), static_cast<float>(raster.height)));
  if (raster.width <= 0 || raster.height <= 0) return;
  _texture = Texture2D::createWithRGBA(raster.rgba.data(), raster.width, raster.height);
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
