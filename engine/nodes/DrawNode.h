// Shapes drawn in the node's own coordinates: filled dots, thick segments
// and polygons (filled convex, with an optional border). Used for debug
// drawing and as stencils of clipping nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  static DrawNode* create();

  void drawDot(const Vec2& center, float radius, const Color4F& color);
  /// A segment `radius` thick on each side, with round ends.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  /// Filled convex polygon (corners in order); border of `borderWidth` if > 0.
  void drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fillColor,
                   float borderWidth, const Color4F& borderColor);
  void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fillColor,
                   float borderWidth, const Color4F& borderColor) {
    drawPolygon(vertices.data(), static_cast<unsigned>(vertices.size()), fillColor, borderWidth,
                borderColor);
  }
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& fillColor);
  void clear();

  void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  bool isEmpty() const { return _indices.empty(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  DrawNode() = default;
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);

  std::vector<V3F_C4B_T2F> _vertices;  ///< node space, own colours
  std::vector<uint16_t> _indices;
  std::vector<V3F_C4B_T2F> _scratch;   ///< world-space copy made per draw
  BlendFunc _blendFunc;
};

}  // namespace engine
