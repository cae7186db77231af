// Remembers the GL state the engine last set (program, bound texture, blend
// factors, enabled vertex attributes) so redundant GL calls are skipped.
// After a lost context the cache is invalidated and everything is set anew.
#pragma once

#include <cstdint>

namespace engine {

/// Bits for enableVertexAttribs: one per built-in attribute index.
enum VertexAttribFlag : uint32_t {
  kVertexAttribFlagNone = 0,
  kVertexAttribFlagPosition = 1u << 0,
  kVertexAttribFlagColor = 1u << 1,
  kVertexAttribFlagTexCoords = 1u << 2,
  kVertexAttribFlagPosColorTex = 7u,
};

class GLStateCache {
 public:
  static void useProgram(uint32_t program);
  static void bindTexture2D(uint32_t texture);
  /// Blending is switched off for (GL_ONE, GL_ZERO) and on otherwise.
  static void blendFunc(uint32_t src, uint32_t dst);
  /// Enables exactly the attribute indices whose bits are set (0, 1, 2).
  static void enableVertexAttribs(uint32_t flags);
  /// Forgets a deleted texture/program so a new object reusing its name is bound again.
  static void deleteTexture(uint32_t texture);
  static void deleteProgram(uint32_t program);
  /// Forgets everything: the next call of each kind goes to GL.
  static void invalidate();
};

}  // namespace engine
