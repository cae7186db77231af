// Float vector helpers and the separating-axis test between two quads.
#include "gex/OBB.h"

#include <cmath>

namespace gex {

// [SECTION] VECTOR2

VECTOR2 MAKE_VECTOR2(float x, float y) { return VECTOR2{x, y}; }
VECTOR2 Vec2Add(const VECTOR2& a, const VECTOR2& b) { return {a.x + b.x, a.y + b.y}; }
VECTOR2 Vec2Sub(const VECTOR2& a, const VECTOR2& b) { return {a.x - b.x, a.y - b.y}; }
VECTOR2 Vec2Mul(const VECTOR2& a, float s) { return {a.x * s, a.y * s}; }
// Does not check for a zero divisor; Vec2Normalize tests the length before calling it.
VECTOR2 Vec2Div(const VECTOR2& a, float s) { return {a.x / s, a.y / s}; }
float Vec2Dot(const VECTOR2& a, const VECTOR2& b) { return a.x * b.x + a.y * b.y; }
float Vec2Length(const VECTOR2& a) { return std::sqrt(Vec2Dot(a, a)); }
VECTOR2 Vec2Normalize(const VECTOR2& a) {
  const float len = Vec2Length(a);
  // (3, 4) has length 5 and gives (0.6, 0.8). Without the length test a zero vector would become
  // NaN.
  return len > 0.f ? Vec2Div(a, len) : VECTOR2{};
}

// [SECTION] VECTOR3

VECTOR3 MAKE_VECTOR3(float x, float y, float z) { return VECTOR3{x, y, z}; }
VECTOR3 Vec3Add(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
VECTOR3 Vec3Sub(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
VECTOR3 Vec3Mul(const VECTOR3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
VECTOR3 Vec3Div(const VECTOR3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
float Vec3Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The result is perpendicular to both inputs, and swapping them flips its sign: (1, 0, 0) with (0,
// 1, 0) gives (0, 0, 1).
VECTOR3 Vec3Cross(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Vec3Length(const VECTOR3& a) { return std::sqrt(Vec3Dot(a, a)); }
VECTOR3 Vec3Normalize(const VECTOR3& a) {
  const float len = Vec3Length(a);
  return len > 0.f ? Vec3Div(a, len) : VECTOR3{};
}

// [SECTION] VECTOR4

VECTOR4 MAKE_VECTOR4(float x, float y, float z, float w) { return VECTOR4{x, y, z, w}; }
VECTOR4 Vec4Add(const VECTOR4& a, const VECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
VECTOR4 Vec4Sub(const VECTOR4& a, const VECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
VECTOR4 Vec4Mul(const VECTOR4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
VECTOR4 Vec4Div(const VECTOR4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
float Vec4Dot(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
VECTOR4 Vec4Cross(const VECTOR4& a, const VECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.f};
}
// w counts towards the length too, so normalising scales all four parts.
float Vec4Length(const VECTOR4& a) { return std::sqrt(Vec4Dot(a, a)); }
VECTOR4 Vec4Normalize(const VECTOR4& a) {
  const float len = Vec4Length(a);
  return len > 0.f ? Vec4Div(a, len) : VECTOR4{};
}

// [SECTION] OBB

void OBB::setVertex(int i, float x, float y) {
  // An index outside 0 to 3 is ignored and leaves the corners as they were.
  if (i >= 0 && i < 4) _vertex[i] = VECTOR2{x, y};
}

void OBB::setVertex(int i, const VECTOR2& v) { setVertex(i, v.x, v.y); }

VECTOR2 OBB::getVertex(int i) const { return (i >= 0 && i < 4) ? _vertex[i] : VECTOR2{}; }

void OBB::getAxies(VECTOR2 axes[4]) const {
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline from corner 3 back to corner 0, which is why corners must be
    // set in order around the box. For (0, 0) to (2, 0) the edge is (-1, 0) and the normal (0,
    // -1). Two equal corners give a zero axis, on which everything projects to 0 and so never
    // counts as separated.
    const VECTOR2 edge = Vec2Normalize(Vec2Sub(_vertex[i], _vertex[(i + 1) % 4]));
    axes[i] = VECTOR2{-edge.y, edge.x};
  }
}

Projection OBB::getProjection(const VECTOR2& axis) const {
  // Starting from corner 0 instead of zero keeps the interval tight for a box away from the
  // origin: corners at x 5 and 6 give [5, 6] on the axis (1, 0).
  float lo = Vec2Dot(_vertex[0], axis);
  float hi = lo;
  for (int i = 1; i < 4; ++i) {
    const float d = Vec2Dot(_vertex[i], axis);
    if (d < lo) lo = d;
    if (d > hi) hi = d;
  }
  return Projection(lo, hi);
}

bool OBB::isCollidWithOBB(const OBB& other) const {
  VECTOR2 axes[2][4];
  getAxies(axes[0]);
  other.getAxies(axes[1]);
  for (const auto& list : axes) {
    for (const VECTOR2& axis : list) {
      // One axis with a gap proves the boxes apart, so the loop stops there. Squares covering x 0
      // to 1 and 2 to 3 part on (1, 0). Both boxes' normals are needed, since a rotated box may be
      // separated only along its own.
      if (!getProjection(axis).overlap(other.getProjection(axis))) return false;
    }
  }
  return true;
}

}  // namespace gex
