// Vertex layouts the renderer feeds to GL and the 4x4 matrix used for the
// model-view-projection uniform.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

/// One vertex of a textured, coloured quad: position, colour, texture coordinate.
struct V3F_C4B_T2F {
  float x = 0.f, y = 0.f, z = 0.f;
  Color4B color;
  float u = 0.f, v = 0.f;
};

/// Quad corners in the order top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl;
  V3F_C4B_T2F bl;
  V3F_C4B_T2F tr;
  V3F_C4B_T2F br;
};

/// Column-major 4x4 matrix as GL expects it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 ortho(float left, float right, float bottom, float top);
  /// Embeds a 2D affine transform (z untouched).
  static Mat4 fromAffine(const AffineTransform& t);
  Mat4 operator*(const Mat4& o) const;
};

}  // namespace engine
