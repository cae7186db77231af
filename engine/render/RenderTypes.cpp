/*
 * Builds and multiplies the column-major matrices that carry node coordinates to clip space;
 * column c, row r lies at m[c * 4 + r].
 */
#include "engine/render/RenderTypes.h"

namespace engine {

Mat4 Mat4::ortho(float left, float right, float bottom, float top) {
  Mat4 r;
  r.m[0] = 2.f / (right - left);
  r.m[5] = 2.f / (top - bottom);
  r.m[10] = -1.f;
  // With left 0 and right 800, x = 0 lands on -1 and x = 800 on 1.
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  return r;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
  Mat4 r;
  r.m[0] = t.a;
  r.m[1] = t.b;
  r.m[4] = t.c;
  r.m[5] = t.d;
  r.m[12] = t.tx;
  r.m[13] = t.ty;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float s = 0.f;
      // The product applies `o` first, then this matrix.
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
      r.m[col * 4 + row] = s;
    }
  }
  return r;
}

}  // namespace engine
