// One draw for the quads of a sheet that differ only in how they blend: a
// fish's picture blended over the sea and its grey hit flash added on top,
// or light added over a picture of the same sheet. The mixing program
// premultiplies the colour by its alpha and is drawn with (ONE,
// ONE_MINUS_SRC_ALPHA); a quad that adds its light writes an alpha of 0, so
// the destination is kept whole, as (SRC_ALPHA, ONE) keeps it. Each quad's
// kind goes into its vertices' z (no depth is drawn): bit 0 adds, bit 1 greys.
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr BlendFunc kPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr int kAdds = 1;
constexpr int kGreys = 2;

}  // namespace

int Renderer::kindOf(const GLProgram* program, BlendFunc blend) const {
  int kind = 0;
  if (blend == BlendFunc::additive()) kind |= kAdds;
  else if (blend != BlendFunc::alphaNonPremultiplied()) return -1;
  if (program == _greyProgram) kind |= kGreys;
  else if (program != _defaultProgram) return -1;
  return kind;
}

bool Renderer::mixesWith(unsigned texture, GLProgram* program, BlendFunc blend, unsigned batchTexture,
                         const GLProgram* batchProgram, BlendFunc batchBlend) {
  if (!holdingAllowed() || texture == 0 || texture != batchTexture || !_defaultProgram) return false;
  if (kindOf(program, blend) < 0) return false;
  if (isMixed(batchProgram)) return true;
  if (kindOf(batchProgram, batchBlend) < 0 || (batchProgram == program && batchBlend == blend)) return false;
  if (!_mixProgram && !_mixProgramTried) {
    _mixProgramTried = true;
    _mixProgram = GLProgramCache::getInstance()->getProgram(kShaderMixedBlend);
  }
  return _mixProgram != nullptr;
}

bool Renderer::fitsCurrent(unsigned texture, GLProgram* program, BlendFunc blend) {
  return sameBatch(texture, program, blend) ||
         (_used > 0 && _batchQuadsOnly && mixesWith(texture, program, blend, _batchTexture, _batchProgram, _batchBlend));
}

void Renderer::mixBatch(GLProgram*& program, BlendFunc& blend, std::vector<uint32_t>& marks, size_t used) const {
  if (isMixed(program)) return;
  noteKind(marks, program, blend, 0, used / 4);
  program = _mixProgram;
  blend = kPremultiplied;
}

void Renderer::noteKind(std::vector<uint32_t>& marks, const GLProgram* program, BlendFunc blend, size_t first,
                        size_t count) const {
  const int kind = kindOf(program, blend);
  if (kind <= 0) return;  // kind 0 is what every vertex gets unless marked
  for (size_t q = 0; q < count; ++q) marks.push_back(static_cast<uint32_t>((first + 4 * q) << 2 | kind));
}

void Renderer::markKinds(V3F_C4B_T2F* vertices, size_t used, const std::vector<uint32_t>& marks) {
  for (size_t v = 0; v < used; ++v) vertices[v].z = 0.f;
  for (uint32_t mark : marks) {
    const size_t first = mark >> 2;
    const auto kind = static_cast<float>(mark & 3u);
    for (size_t v = first; v < first + 4 && v < used; ++v) vertices[v].z = kind;
  }
}

}  // namespace engine
