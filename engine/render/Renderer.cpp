#include "engine/render/Renderer.h"

#include <time.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

Renderer*& currentRenderer() {
  static Renderer* s = nullptr;
  return s;
}

double wallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

bool& shortcutsSetting() {
  static bool on = true;
  return on;
}

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

Renderer::Renderer() {
  _vertices.resize(4096);
  _indices.reserve(6144);
}

V3F_C4B_T2F* Renderer::grow(size_t count) {
  // The vertex store only grows (doubling); the vertices in use are counted apart, so a
  // quad costs no construction of vertices that are written straight after.
  if (_used + count > _vertices.size()) _vertices.resize(std::max(_vertices.size() * 2, _used + count));
  V3F_C4B_T2F* out = _vertices.data() + _used;
  _used += count;
  return out;
}

Renderer::~Renderer() {
  if (currentRenderer() == this) currentRenderer() = nullptr;
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_quadIbo) glDeleteBuffers(1, &_quadIbo);
}

Renderer* Renderer::getCurrent() { return currentRenderer(); }

void Renderer::setDesignSize(const Size& size) {
  _projection = Mat4::ortho(0.f, size.width, 0.f, size.height);
}

Mat4 Renderer::mvpFor(const AffineTransform& nodeToWorld) const {
  return _projection * Mat4::fromAffine(nodeToWorld);
}

void Renderer::ensureBuffers() {
  if (!_vbo) glGenBuffers(1, &_vbo);
  if (!_ibo) glGenBuffers(1, &_ibo);
  if (!_quadIbo) {
    // Every batch of quads uses the same indices: two triangles a quad, made once.
    std::vector<uint16_t> indices(kMaxBatchVertices / 4 * 6);
    for (size_t q = 0; q < kMaxBatchVertices / 4; ++q) {
      const auto b = static_cast<uint16_t>(q * 4);
      const uint16_t six[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 2), uint16_t(b + 1)};
      std::copy(six, six + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &_quadIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }
}

void Renderer::writeQuadIndices() {
  _batchQuadsOnly = false;
  _indices.clear();
  for (size_t b = 0; b < _used; b += 4) {
    const auto base = static_cast<uint16_t>(b);
    const uint16_t six[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3), uint16_t(base + 2),
                             uint16_t(base + 1)};
    _indices.insert(_indices.end(), six, six + 6);
  }
}

void Renderer::beginFrame(const Color4F& clearColor) {
  currentRenderer() = this;
  _drawCalls = 0;
  _vertexCount = 0;
  _batches.clear();
  _submitCpuMs = 0.0;
  _used = 0;
  _indices.clear();
  _batchQuadsOnly = true;
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() {
  flush();
  _lastDrawCalls = _drawCalls;
  _lastVertexCount = _vertexCount;
}

bool Renderer::sameBatch(unsigned texture, GLProgram* program, BlendFunc blend) const {
  return _used > 0 && texture == _batchTexture && program == _batchProgram &&
         blend == _batchBlend;
}

void Renderer::beginBatch(const Texture2D* source, GLProgram* program, BlendFunc blend, size_t addVertices) {
  const unsigned texture = source ? source->getName() : 0;
  if (!sameBatch(texture, program, blend) || _used + addVertices > kMaxBatchVertices) {
    flush();
    _batchSource = source;
    _batchTexture = texture;
    _batchProgram = program;
    _batchBlend = blend;
  }
}

void Renderer::drawQuad(const V3F_C4B_T2F_Quad& quad, Texture2D* texture, GLProgram* program,
                        BlendFunc blend) {
  drawQuads(&quad, 1, texture, program, blend);
}

void Renderer::drawQuads(const V3F_C4B_T2F_Quad* quads, size_t count, Texture2D* texture,
                         GLProgram* program, BlendFunc blend) {
  if (!quads || count == 0) return;
  if (!program) program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  for (size_t done = 0; done < count;) {
    beginBatch(texture, program, blend, 4);
    size_t room = (kMaxBatchVertices - _used) / 4;
    size_t n = count - done < room ? count - done : room;
    // A quad's corners are its four vertices in drawing order (tl, bl, tr, br).
    const size_t first = _used;
    V3F_C4B_T2F* out = grow(4 * n);
    for (size_t i = 0; i < n; ++i, out += 4) {
      const V3F_C4B_T2F_Quad& q = quads[done + i];
      out[0] = q.tl;
      out[1] = q.bl;
      out[2] = q.tr;
      out[3] = q.br;
    }
    if (!_batchQuadsOnly) {
      for (size_t v = first; v < _used; v += 4) {
        const auto base = static_cast<uint16_t>(v);
        const uint16_t six[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3),
                                 uint16_t(base + 2), uint16_t(base + 1)};
        _indices.insert(_indices.end(), six, six + 6);
      }
    }
    done += n;
  }
}

V3F_C4B_T2F_Quad* Renderer::appendQuadChecked(Texture2D* texture, GLProgram* program, BlendFunc blend) {
  if (!program) program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  beginBatch(texture, program, blend, 4);
  const size_t first = _used;
  V3F_C4B_T2F* out = grow(4);
  if (!_batchQuadsOnly) {
    const auto base = static_cast<uint16_t>(first);
    const uint16_t six[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3), uint16_t(base + 2),
                             uint16_t(base + 1)};
    _indices.insert(_indices.end(), six, six + 6);
  }
  static_assert(sizeof(V3F_C4B_T2F_Quad) == 4 * sizeof(V3F_C4B_T2F), "a quad is its four vertices");
  return reinterpret_cast<V3F_C4B_T2F_Quad*>(out);
}

void Renderer::drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount, Texture2D* texture,
                             GLProgram* program, BlendFunc blend) {
  if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
  if (vertexCount > kMaxBatchVertices) return;
  if (!program) program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  beginBatch(texture, program, blend, vertexCount);
  if (_batchQuadsOnly) writeQuadIndices();
  auto base = static_cast<uint16_t>(_used);
  std::copy(vertices, vertices + vertexCount, grow(vertexCount));
  for (size_t i = 0; i < indexCount; ++i) {
    if (indices[i] >= vertexCount) continue;  // ignore indices that point nowhere
    _indices.push_back(static_cast<uint16_t>(base + indices[i]));
  }
}

void Renderer::setShortcutsEnabled(bool on) { shortcutsSetting() = on; }
bool Renderer::shortcutsEnabled() { return shortcutsSetting(); }

void Renderer::flush() {
  if (_used == 0) {
    // A node about to draw by itself: its draws are timed from here.
    if (_frameLog && _fillTiming) {
      glFinish();
      _fillMark = wallMs();
    }
    return;
  }
  if ((!_batchQuadsOnly && _indices.empty()) || !_batchProgram) {
    _used = 0;
    _indices.clear();
    _batchQuadsOnly = true;
    return;
  }
  const bool timed = _frameLog && _fillTiming;
  if (timed) glFinish();  // what came before is drawn before the clock starts
  const double fillStart = timed ? wallMs() : 0.0;
  const double started = _frameLog ? threadCpuMs() : 0.0;
  if (_frameLog) _batches.push_back({_batchSource, _batchProgram, _batchBlend, static_cast<unsigned>(_used)});
  ensureBuffers();
  _batchProgram->use();
  _batchProgram->setUniformsForBuiltins(_projection);
  GLStateCache::bindTexture2D(_batchTexture);
  GLStateCache::blendFunc(_batchBlend.src, _batchBlend.dst);
  GLStateCache::enableVertexAttribs(kVertexAttribFlagPosColorTex);

  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_used * sizeof(V3F_C4B_T2F)), _vertices.data(),
               GL_STREAM_DRAW);
  const size_t indexCount = _batchQuadsOnly ? _used / 4 * 6 : _indices.size();
  if (_batchQuadsOnly) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  } else {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * 2), _indices.data(),
                 GL_STREAM_DRAW);
  }
  const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
  glVertexAttribPointer(GLProgram::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, x)));
  glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, color)));
  glVertexAttribPointer(GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, u)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
  // Nodes that draw directly point attributes at client memory: leave no buffer bound.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  if (_frameLog) _submitCpuMs += threadCpuMs() - started;
  if (timed) {
    glFinish();
    _fillMark = wallMs();
    _batches.back().fillMs = _fillMark - fillStart;
  }

  ++_drawCalls;
  _vertexCount += static_cast<unsigned>(_used);
  _used = 0;
  _indices.clear();
  _batchQuadsOnly = true;
}

void Renderer::addDrawStats(unsigned drawCalls, unsigned vertices) {
  // A node's own GL draws are logged without a texture or program of the batch.
  if (_frameLog && drawCalls > 0) {
    _batches.insert(_batches.end(), drawCalls, {nullptr, nullptr, {}, vertices / drawCalls});
    if (_fillTiming) {
      // The node flushed before its own draws, so they started at the last mark.
      glFinish();
      const double now = wallMs();
      for (unsigned i = 0; i < drawCalls; ++i) _batches[_batches.size() - 1 - i].fillMs = (now - _fillMark) / drawCalls;
      _fillMark = now;
    }
  }
  _drawCalls += drawCalls;
  _vertexCount += vertices;
}

void Renderer::reloadAfterContextLoss() {
  _vbo = 0;
  _ibo = 0;
  _quadIbo = 0;
  _used = 0;
  _indices.clear();
  _batchQuadsOnly = true;
}

}  // namespace engine
