/*
 * Lays out text with a bitmap font and draws one batch of quads for each font page that has glyphs
 * to show. Setters that affect the layout store their value and run relayout, which replaces the
 * placed glyphs and the content size. Drawing then reads only that stored layout and the page
 * list, so a new layout input must also end in relayout.
 */
#include "engine/nodes/LabelBMFont.h"

#include "engine/nodes/WidgetQuads.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

LabelBMFont* LabelBMFont::create() { return create("", "", 0.f, TextHAlignment::LEFT); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  return makeAutoreleased(new LabelBMFont(), [&](LabelBMFont& label) {
    return label.initWithString(text, fntFile, width, alignment);
  });
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _text = text;
  _width = width;
  _alignment = alignment;
  // This comes last because it runs relayout, which reads the text, width and alignment stored
  // above.
  setFntFile(fntFile);
  return true;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
  _fntFile = fntFile;
  _font = BMFontConfiguration::getOrLoad(fntFile);
  _pages.clear();
  if (_font) {
    // A page without a file name still gets an empty entry, so that the index in _pages stays
    // equal to the page id stored in the glyphs.
    for (const std::string& page : _font->getPageFiles())
      _pages.push_back(page.empty() ? FontPage() : resolveFontPage(page));
  }
  relayout();
}

void LabelBMFont::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  relayout();
}

void LabelBMFont::setWidth(float width) {
  _width = width;
  relayout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  _breakWithoutSpace = breakWithoutSpace;
  relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
  _alignment = alignment;
  relayout();
}

void LabelBMFont::relayout() {
  if (!_font) {
    // Clearing the old layout keeps draw from showing glyphs of the font used before.
    _layout = BMFontLayout();
    setContentSize(Size());
    return;
  }
  _layout = layoutBMFontText(*_font, decodeUtf8(_text), _width, _breakWithoutSpace, _alignment);
  setContentSize(_layout.contentSize);
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (_layout.glyphs.empty() || getDisplayedOpacity() == 0) return;
  const Color4B color = displayedColor4B(*this);
  GLProgram* program = programOrDefault(*this);
  // One batch per page image, in page order.
  for (size_t page = 0; page < _pages.size(); ++page) {
    Texture2D* texture = _pages[page].texture.get();
    const Vec2& origin = _pages[page].origin;
    if (!texture) continue;
    _quads.clear();
    for (const PlacedGlyph& g : _layout.glyphs) {
      if (g.page != static_cast<int>(page)) continue;
      // Glyph rectangles are relative to their page image, and the origin moves them to where the
      // page sits in its texture. A glyph at (10, 20) on a page with origin (100, 50) is read from
      // (110, 70).
      _quads.push_back(makeWorldQuad(g.quad, texelRectTexCoords(texture, Rect(g.texRect.origin.x + origin.x, g.texRect.origin.y + origin.y,
                                                            g.texRect.size.width, g.texRect.size.height)), nodeToWorld, color));
    }
    if (!_quads.empty()) renderer.drawQuads(_quads.data(), _quads.size(), texture, program, _blend);
  }
}

}  // namespace engine
