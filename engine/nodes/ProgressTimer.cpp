// The fill shape comes in the sprite's unit square; each point is mapped
// bilinearly onto the sprite's quad for both position and texture
// coordinate, so trimmed, rotated and mirrored frames fill correctly.
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/WidgetQuads.h"
#include "engine/render/ProgressGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Starts at the bottom-left corner and adds p.x of the bottom edge and p.y of the left edge. The
// top-right corner is never read, so the quad has to be a parallelogram, as a sprite's upright box
// is. The colour is left for draw to fill in.
V3F_C4B_T2F lerpQuad(const V3F_C4B_T2F_Quad& q, const Vec2& p) {
  V3F_C4B_T2F v;
  v.x = q.bl.x + (q.br.x - q.bl.x) * p.x + (q.tl.x - q.bl.x) * p.y;
  v.y = q.bl.y + (q.br.y - q.bl.y) * p.x + (q.tl.y - q.bl.y) * p.y;
  v.u = q.bl.u + (q.br.u - q.bl.u) * p.x + (q.tl.u - q.bl.u) * p.y;
  v.v = q.bl.v + (q.br.v - q.bl.v) * p.x + (q.tl.v - q.bl.v) * p.y;
  return v;
}

// Multiplies two channels as fractions of 255, rounding to nearest: 10 and 20 give (200 + 127) /
// 255 = 1, where plain division would give 0. 255 leaves the other value unchanged.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return makeAutoreleased(new ProgressTimer(), [&](ProgressTimer& t) { return t.initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

// The size is copied once, so a sprite resized later needs another call here. Null gives an empty
// size and draw then shows nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
  _sprite = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
  _percentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  _midpoint = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Sprite* sprite = _sprite.get();
  if (!sprite || !sprite->getTexture() || _percentage <= 0.f) return;
  V3F_C4B_T2F_Quad quad = sprite->getQuad();
  const Color3B& own = getDisplayedColor();
  const Color3B& spriteColor = sprite->getColor();
  // The sprite's own colour is multiplied in by hand, because the sprite is held here and not
  // added as a child.
  const Color4B color(mul(own.r, spriteColor.r), mul(own.g, spriteColor.g), mul(own.b, spriteColor.b),
                      mul(getDisplayedOpacity(), sprite->getOpacity()));
  if (color.a == 0) return;

  std::vector<Vec2> shape;
  _indices.clear();
  if (_type == ProgressTimerType::RADIAL) {
    shape = radialProgressFan(_percentage, _midpoint, _reverseDirection);
    // Point 0 is shared by every triangle: five points give 0-1-2, 0-2-3 and 0-3-4. Writing the
    // test as i + 1 < size keeps it from wrapping around for an empty shape.
    for (size_t i = 1; i + 1 < shape.size(); ++i) {
      _indices.push_back(0);
      _indices.push_back(static_cast<uint16_t>(i));
      _indices.push_back(static_cast<uint16_t>(i + 1));
    }
  } else {
    Rect r = barProgressRect(_percentage, _midpoint, _barChangeRate);
    shape = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
             {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
    _indices = {0, 1, 2, 0, 2, 3};
  }
  if (_indices.empty()) return;
  _vertices.clear();
  for (const Vec2& p : shape) {
    // Interpolates in the sprite's local space first and transforms afterwards; only this node's
    // transform is applied, not the sprite's own position.
    V3F_C4B_T2F v = lerpQuad(quad, p);
    Vec2 world = nodeToWorld.apply(Vec2(v.x, v.y));
    v.x = world.x;
    v.y = world.y;
    v.color = color;
    _vertices.push_back(v);
  }
  renderer.drawTriangles(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(),
                         sprite->getTexture(), getGLProgram() ? getGLProgram() : programOrDefault(*sprite),
                         sprite->getBlendFunc());
}

}  // namespace engine
