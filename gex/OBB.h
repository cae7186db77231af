// Separating-axis overlap test between two convex quads (possibly rotated
// rectangles), plus the small float vector helpers it is written with.
#pragma once

namespace gex {

struct VECTOR2 {
  float x = 0.f;
  float y = 0.f;
};
struct VECTOR3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
};
struct VECTOR4 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 0.f;
};

VECTOR2 MAKE_VECTOR2(float x, float y);
VECTOR2 Vec2Add(const VECTOR2& a, const VECTOR2& b);
VECTOR2 Vec2Sub(const VECTOR2& a, const VECTOR2& b);
VECTOR2 Vec2Mul(const VECTOR2& a, float s);
VECTOR2 Vec2Div(const VECTOR2& a, float s);
float Vec2Dot(const VECTOR2& a, const VECTOR2& b);
float Vec2Length(const VECTOR2& a);
/// Unit vector of `a`; the zero vector stays zero.
VECTOR2 Vec2Normalize(const VECTOR2& a);

VECTOR3 MAKE_VECTOR3(float x, float y, float z);
VECTOR3 Vec3Add(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Vec3Sub(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Vec3Mul(const VECTOR3& a, float s);
VECTOR3 Vec3Div(const VECTOR3& a, float s);
float Vec3Dot(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Vec3Cross(const VECTOR3& a, const VECTOR3& b);
float Vec3Length(const VECTOR3& a);
VECTOR3 Vec3Normalize(const VECTOR3& a);

VECTOR4 MAKE_VECTOR4(float x, float y, float z, float w);
VECTOR4 Vec4Add(const VECTOR4& a, const VECTOR4& b);
VECTOR4 Vec4Sub(const VECTOR4& a, const VECTOR4& b);
VECTOR4 Vec4Mul(const VECTOR4& a, float s);
VECTOR4 Vec4Div(const VECTOR4& a, float s);
float Vec4Dot(const VECTOR4& a, const VECTOR4& b);
/// Cross product of the xyz parts; w = 0.
VECTOR4 Vec4Cross(const VECTOR4& a, const VECTOR4& b);
float Vec4Length(const VECTOR4& a);
VECTOR4 Vec4Normalize(const VECTOR4& a);

/// The interval a shape covers on an axis.
class Projection {
 public:
  Projection(float min, float max) : _min(min), _max(max) {}
  float getMin() const { return _min; }
  float getMax() const { return _max; }
  /// Touching intervals overlap.
  bool overlap(const Projection& other) const { return !(_min > other._max || _max < other._min); }

 private:
  float _min;
  float _max;
};

/// Four corners listed in order around a (possibly rotated) rectangle.
class OBB {
 public:
  void setVertex(int i, float x, float y);
  void setVertex(int i, const VECTOR2& v);
  /// Out-of-range indices read as the zero vector.
  VECTOR2 getVertex(int i) const;

  /// The four edge normals (perpendiculars of the normalised edges).
  void getAxies(VECTOR2 axes[4]) const;
  Projection getProjection(const VECTOR2& axis) const;
  /// True unless some edge normal of either box separates them.
  bool isCollidWithOBB(const OBB& other) const;

 private:
  VECTOR2 _vertex[4];
};

}  // namespace gex
