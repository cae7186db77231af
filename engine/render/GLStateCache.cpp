/*
 * Compares each requested GL state with the last one set here and calls GL only when they differ.
 * All methods share one static record, so code that changes this state with direct GL calls must
 * call invalidate afterwards.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/GL.h"

namespace engine {
namespace {

constexpr uint32_t kUnknown = 0xffffffffu;

struct CachedState {
  uint32_t program = kUnknown;
  uint32_t texture = kUnknown;
  uint32_t blendSrc = kUnknown;
  uint32_t blendDst = kUnknown;
  // -1 is unknown, 0 disabled, 1 enabled.
  int blendEnabled = -1;
  uint32_t attribs = kUnknown;
};

CachedState& state() {
  static CachedState s;
  return s;
}

}  // namespace

void GLStateCache::useProgram(uint32_t program) {
  if (state().program == program) return;
  state().program = program;
  glUseProgram(program);
}

void GLStateCache::bindTexture2D(uint32_t texture) {
  if (state().texture == texture) return;
  state().texture = texture;
  // The record covers texture unit 0 only, so that unit is selected before binding.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::blendFunc(uint32_t src, uint32_t dst) {
  CachedState& s = state();
  bool off = src == GL_ONE && dst == GL_ZERO;
  if (off) {
    if (s.blendEnabled != 0) glDisable(GL_BLEND);
    s.blendEnabled = 0;
    // The recorded factors stay valid because GL keeps them while blending is off; going back to
    // the same pair needs only glEnable.
    return;
  }
  if (s.blendEnabled != 1) glEnable(GL_BLEND);
  s.blendEnabled = 1;
  if (s.blendSrc == src && s.blendDst == dst) return;
  s.blendSrc = src;
  s.blendDst = dst;
  glBlendFunc(src, dst);
}

void GLStateCache::enableVertexAttribs(uint32_t flags) {
  CachedState& s = state();
  for (uint32_t i = 0; i < 3; ++i) {
    uint32_t bit = 1u << i;
    bool want = (flags & bit) != 0;
    bool known = s.attribs != kUnknown;
    bool had = known && (s.attribs & bit) != 0;
    // Going from flags 7 to 3 disables just index 2. In the unknown state all three indices are
    // set explicitly.
    if (known && want == had) continue;
    if (want) glEnableVertexAttribArray(i);
    else glDisableVertexAttribArray(i);
  }
  s.attribs = flags;
}

void GLStateCache::deleteTexture(uint32_t texture) {
  // GL may hand the freed name to a new texture, which bindTexture2D would otherwise take as
  // already bound.
  if (state().texture == texture) state().texture = kUnknown;
  GLuint name = texture;
  glDeleteTextures(1, &name);
}

void GLStateCache::deleteProgram(uint32_t program) {
  if (state().program == program) state().program = kUnknown;
  glDeleteProgram(program);
}

// Changes only the record and makes no GL call.
void GLStateCache::invalidate() { state() = CachedState{}; }

}  // namespace engine
