/*
 * Collects shapes as triangles in node space and submits them whenever the node is drawn. The
 * shape methods all end in addTriangle, and what they add stays until clear(). draw works on a
 * copy, so the stored vertices never pick up a transform or opacity.
 */
#include "engine/nodes/DrawNode.h"

#include <cmath>

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 24;
constexpr float kPi = 3.14159265358979f;

// Out-of-range channels are clamped and the rest rounded: 1.5 gives 255, 0.5 gives 128.
Color4B toBytes(const Color4F& c) {
  auto clamp = [](float v) {
    return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f));
  };
  return Color4B(clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a));
}

}  // namespace

DrawNode* DrawNode::create() {
  return makeAutoreleased(new DrawNode(), [&](DrawNode& d) {
    if (!d.init()) return false;
    d.setGLProgram(GLProgramCache::getInstance()->getProgram(kShaderPositionColor));
    return true;
  });
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
  // Indices are 16-bit and each triangle adds three vertices of its own, so the highest index is
  // 65531. Triangles past that are dropped silently, which can leave a shape incomplete.
  if (_vertices.size() + 3 > 65532) return;
  Color4B col = toBytes(color);
  for (const Vec2& p : {a, b, c}) {
    V3F_C4B_T2F v;
    v.x = p.x;
    v.y = p.y;
    v.color = col;
    _indices.push_back(static_cast<uint16_t>(_vertices.size()));
    _vertices.push_back(v);
  }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
  for (int i = 0; i < kCircleSegments; ++i) {
    // Each of the 24 slices spans 15 degrees, so one dot costs 72 vertices.
    float a0 = 2.f * kPi * static_cast<float>(i) / kCircleSegments;
    float a1 = 2.f * kPi * static_cast<float>(i + 1) / kCircleSegments;
    addTriangle(center, center + Vec2(std::cos(a0), std::sin(a0)) * radius,
                center + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
  }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  Vec2 dir = (to - from).normalized();
  // n is the direction turned a quarter left. From (0,0) to (10,0) with radius 2 it is (0,2): the
  // body spans y -2 to 2, and the end dots reach x -2 and 12.
  Vec2 n(-dir.y * radius, dir.x * radius);
  addTriangle(from + n, from - n, to + n, color);
  addTriangle(to + n, from - n, to - n, color);
  drawDot(from, radius, color);
  drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
  if (!vertices || count < 3) return;
  if (fillColor.a > 0.f) {
    // A fan around the first corner, hence the need for a convex outline; five corners give three
    // triangles.
    for (unsigned i = 1; i + 1 < count; ++i)
      addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
  }
  if (borderWidth > 0.f && borderColor.a > 0.f) {
    // The modulo closes the outline. The width is passed as a radius, so the border extends that
    // far to both sides of the edge.
    for (unsigned i = 0; i < count; ++i)
      drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, borderColor);
  }
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& fillColor) {
  const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                           Vec2(origin.x, destination.y)};
  drawPolygon(corners, 4, fillColor, 0.f, fillColor);
}

void DrawNode::clear() {
  _vertices.clear();
  _indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (_indices.empty()) return;
  _scratch = _vertices;
  const float opacity = _displayedOpacity / 255.f;
  for (V3F_C4B_T2F& v : _scratch) {
    Vec2 p = nodeToWorld.apply(Vec2(v.x, v.y));
    v.x = p.x;
    v.y = p.y;
    // Only alpha is scaled: 200 at displayed opacity 128 becomes 100.
    v.color.a = static_cast<uint8_t>(std::lround(v.color.a * opacity));
  }
  renderer.drawTriangles(_scratch.data(), _scratch.size(), _indices.data(), _indices.size(),
                         nullptr, _glProgram, _blendFunc);
}

}  // namespace engine
