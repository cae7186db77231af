/*
 * Draws text as a row of equal cells cut from one image, picking each cell by the byte's code.
 * Setting the text stores it and resizes the node, while the quads are rebuilt on every draw from
 * the stored page, cell size and start code. They go to the renderer as a single batch, since they
 * share one texture.
 */
#include "engine/nodes/LabelAtlas.h"

#include "engine/nodes/WidgetQuads.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startCharMap) {
  return makeAutoreleased(new LabelAtlas(), [&](LabelAtlas& label) {
    return label.initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
  });
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharMap) {
  if (!Node::init()) return false;
  _page = resolveFontPage(charMapFile);
  // A negative size is stored as 0, and draw returns on 0 before it divides by it.
  _itemWidth = itemWidth > 0 ? itemWidth : 0;
  _itemHeight = itemHeight > 0 ? itemHeight : 0;
  _startChar = startCharMap;
  setString(text);
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  _text = text;
  setContentSize(Size(static_cast<float>(_itemWidth) * static_cast<float>(text.size()),
                      static_cast<float>(_itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Texture2D* texture = _page.texture.get();
  if (!texture || _itemWidth <= 0 || _itemHeight <= 0 || _text.empty()) return;
  const int columns = static_cast<int>(_page.size.width) / _itemWidth;
  const int rows = static_cast<int>(_page.size.height) / _itemHeight;
  if (columns <= 0 || rows <= 0) return;
  const Color4B color = displayedColor4B(*this);
  _quads.clear();
  const float w = static_cast<float>(_itemWidth), h = static_cast<float>(_itemHeight);
  for (size_t i = 0; i < _text.size(); ++i) {
    // The unsigned cast keeps bytes above 127 from becoming negative codes. With a start code of
    // 48 and 4 columns, the byte 55 gives cell 7, which is row 1, column 3.
    const int cell = static_cast<unsigned char>(_text[i]) - _startChar;
    if (cell < 0 || cell >= columns * rows) continue;  // not in the map: a blank cell
    const Rect texels(_page.origin.x + static_cast<float>(cell % columns) * w,
                      _page.origin.y + static_cast<float>(cell / columns) * h, w, h);
    // The x position comes from the byte index, so a skipped byte leaves a gap one cell wide.
    _quads.push_back(makeWorldQuad(Rect(static_cast<float>(i) * w, 0.f, w, h),
                                   texelRectTexCoords(texture, texels), nodeToWorld, color));
  }
  if (!_quads.empty())
    renderer.drawQuads(_quads.data(), _quads.size(), texture, programOrDefault(*this), _blend);
}

}  // namespace engine
