// Nine quads per draw, straight from the frame's texture: no child sprites,
// so the whole panel is one batch with whatever is drawn next to it.
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/nodes/WidgetQuads.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

/// Stretches three source lengths to `total`: the outer two keep their
/// length (shrinking together when they do not fit), the middle takes the rest.
Scale9Sprite::Slices stretch(float a, float b, float c, float total) {
  // Slices of 10, 20, 10 stretched to 100 become 10, 80, 10. Stretched to 10, the outer pair needs
  // 20, so f is 0.5 and the result is 5, 0, 5. A negative total counts as zero.
  Scale9Sprite::Slices s{{a, b, c}, {a, 0.f, c}};
  const float outer = a + c;
  if (total >= outer) {
    s.target[1] = total - outer;
  } else if (outer > 0.f) {
    const float f = std::max(0.f, total) / outer;
    s.target[0] = a * f;
    s.target[2] = c * f;
  }
  return s;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (!texture) return nullptr;
  Rect r = rect;
  // A rectangle without a positive width and height selects the whole texture.
  if (r.size.width <= 0.f || r.size.height <= 0.f) r = Rect(Vec2(), texture->getContentSize());
  return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, r), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return nullptr;
  return makeAutoreleased(new Scale9Sprite(), [&](Scale9Sprite& s) {
    return s.initWithSpriteFrame(frame, capInsets);
  });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  // An unknown name needs no check here, since createWithSpriteFrame turns a null frame into
  // nullptr.
  return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!Node::init()) return false;
  _frame = frame;
  _capInsets = capInsets;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // Must follow the assignment of _frame, which getOriginalSize reads. The sprite therefore starts
  // at the picture's size, unstretched.
  setContentSize(getOriginalSize());
  return true;
}

Size Scale9Sprite::getOriginalSize() const { return _frame ? _frame->getRect().size : Size(); }

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Null is ignored and the old picture stays. Nothing else needs refreshing, because draw works
  // out the slices anew each time.
  if (frame) _frame = frame;
}

Scale9Sprite::Slices Scale9Sprite::columns(float width) const {
  const Size o = getOriginalSize();
  // One empty dimension of the insets is enough to switch both columns and rows to thirds.
  const bool zero = _capInsets.size.width <= 0.f || _capInsets.size.height <= 0.f;
  const float left = zero ? o.width / 3.f : std::clamp(_capInsets.getMinX(), 0.f, o.width);
  // Limiting the right cap to what the left one leaves keeps the middle from going negative. For a
  // picture 30 wide with insets at x 10 and width 5, the columns are 10, 5 and 15.
  const float right = zero ? o.width / 3.f : std::clamp(o.width - _capInsets.getMaxX(), 0.f, o.width - left);
  return stretch(left, o.width - left - right, right, width);
}

Scale9Sprite::Slices Scale9Sprite::rows(float height) const {
  const Size o = getOriginalSize();
  const bool zero = _capInsets.size.width <= 0.f || _capInsets.size.height <= 0.f;
  // Insets are measured from the picture's top; rows go bottom to top.
  const float top = zero ? o.height / 3.f : std::clamp(_capInsets.getMinY(), 0.f, o.height);
  const float bottom = zero ? o.height / 3.f : std::clamp(o.height - _capInsets.getMaxY(), 0.f, o.height - top);
  // The bottom length goes in first, so index 0 is the lowest row, matching the upward walk in
  // draw.
  return stretch(bottom, o.height - top - bottom, top, height);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!_frame || !_frame->getTexture()) return;
  const Size size = getContentSize();
  const Slices cols = columns(size.width);
  const Slices rws = rows(size.height);
  const float pictureHeight = getOriginalSize().height;
  const Color4B color = displayedColor4B(*this);
  V3F_C4B_T2F_Quad quads[9];
  size_t count = 0;
  // Two cursors move together, one over the stretched panel and one over the picture. They advance
  // past skipped cells too, otherwise the cells after them would shift.
  float y = 0.f, srcYUp = 0.f;
  for (int j = 0; j < 3; ++j) {
    float x = 0.f, srcX = 0.f;
    for (int i = 0; i < 3; ++i) {
      // A cell with no area in the picture or on the panel is left out, so count can end anywhere
      // from 0 to 9.
      if (cols.target[i] > 0.f && rws.target[j] > 0.f && cols.source[i] > 0.f && rws.source[j] > 0.f) {
        // Picture rows are counted from the top.
        const Rect picture(srcX, pictureHeight - srcYUp - rws.source[j], cols.source[i], rws.source[j]);
        // The target rectangle counts y upwards while the picture counts it downwards: in a
        // picture 30 high, a bottom row of 10 starts at 30 - 0 - 10 = 20.
        quads[count++] = makeWorldQuad(Rect(x, y, cols.target[i], rws.target[j]),
                                       frameTexCoords(*_frame, picture), nodeToWorld, color);
      }
      x += cols.target[i];
      srcX += cols.source[i];
    }
    y += rws.target[j];
    srcYUp += rws.source[j];
  }
  if (count > 0)
    renderer.drawQuads(quads, count, _frame->getTexture(), programOrDefault(*this), _blend);
}

}  // namespace engine
