/*
 * Gathers quads and triangles into batches that share texture, program and blend mode, so that
 * many draws cost few GL calls. beginFrame resets the state, the draw calls add vertices to the
 * current batch, and endFrame flushes what is left. When the batch key changes, a batch of quads
 * is held back, and later quads may still join it if they overlap nothing drawn since. flush sends
 * the held batches from oldest to newest and the current one last, which keeps the visible order.
 * Code that issues its own GL draws has to flush first.
 */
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

// Set by beginFrame and cleared by the destructor of the renderer it points to; the returned
// reference lets both assign it.
Renderer*& currentRenderer() {
  static Renderer* s = nullptr;
  return s;
}

// The monotonic clock does not jump when the system time is set, so differences between two
// readings are true durations.
double wallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

bool& shortcutsSetting() {
  static bool on = true;
  return on;
}

// Counts only the time the calling thread runs, not the time it is blocked.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

Renderer::Renderer() {
  // Room for 1024 quads: four vertices and six indices each. The vertices are resized, not
  // reserved, because _used tells how many are in use and grow hands out elements that must
  // already exist.
  _vertices.resize(4096);
  _indices.reserve(6144);
}

// Counts `count` more vertices as used and returns the first of them for the caller to fill. The
// pointer holds until the store is next resized or swapped. With 4096 in use, asking for 4 more
// resizes the store to 8192.
V3F_C4B_T2F* Renderer::grow(size_t count) {
  // The vertex store only grows (doubling); the vertices in use are counted apart, so a
  // quad costs no construction of vertices that are written straight after.
  if (_used + count > _vertices.size()) _vertices.resize(std::max(_vertices.size() * 2, _used + count));
  V3F_C4B_T2F* out = _vertices.data() + _used;
  _used += count;
  return out;
}

Renderer::~Renderer() {
  // Another renderer may have begun a frame since; its registration must stay.
  if (currentRenderer() == this) currentRenderer() = nullptr;
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_quadIbo) glDeleteBuffers(1, &_quadIbo);
}

Renderer* Renderer::getCurrent() { return currentRenderer(); }

// Puts the origin at the bottom left, in design points. The projection is read when a batch is
// submitted, so vertices already collected but not yet sent are drawn with the new one too.
void Renderer::setDesignSize(const Size& size) {
  _projection = Mat4::ortho(0.f, size.width, 0.f, size.height);
}

Mat4 Renderer::mvpFor(const AffineTransform& nodeToWorld) const {
  return _projection * Mat4::fromAffine(nodeToWorld);
}

// Creates whichever buffers have no name yet. submit calls it each time, so after
// reloadAfterContextLoss has zeroed the names the next submission makes them again.
void Renderer::ensureBuffers() {
  if (!_vbo) glGenBuffers(1, &_vbo);
  if (!_ibo) glGenBuffers(1, &_ibo);
  if (!_quadIbo) {
    // Every batch of quads uses the same indices: two triangles a quad, made once.
    std::vector<uint16_t> indices(kMaxBatchVertices / 4 * 6);
    for (size_t q = 0; q < kMaxBatchVertices / 4; ++q) {
      const auto b = static_cast<uint16_t>(q * 4);
      // Quad 1 gives 4, 5, 6 and 7, 6, 5: top-left, bottom-left, top-right, then bottom-right,
      // top-right, bottom-left. Both triangles wind the same way. The indices are 16 bits wide, so
      // a batch may not exceed 65536 vertices.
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

// Gives a batch that relied on the shared quad indices a list of its own, so that triangles can
// follow. It has to run before their vertices are added, because it takes every four vertices in
// use for a quad.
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

// Makes this the current renderer and drops whatever was collected but not flushed; such leftovers
// are not drawn.
void Renderer::beginFrame(const Color4F& clearColor) {
  currentRenderer() = this;
  _drawCalls = 0;
  _vertexCount = 0;
  _batches.clear();
  _submitCpuMs = 0.0;
  _used = 0;
  _indices.clear();
  _batchQuadsOnly = true;
  _heldCount = 0;
  _loosePending = false;
  _batchMarks.clear();
  _fastProgram = nullptr;
  _defaultProgram = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  _greyProgram = GLProgramCache::getInstance()->getProgram(kShaderGrey);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  // glClear obeys the stencil mask, so a mask left narrowed by earlier drawing would keep old
  // stencil bits.
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() {
  // Has to come first: waiting batches still refer to textures that the sweep below may release,
  // and the draw counts are complete only after it.
  flush();
  // Pictures nothing has drawn for a while give their GL memory back, looked
  // at once a second.
  Texture2D::advanceFrame();
  if (++_framesSinceSweep >= kSweepFrames) {
    _framesSinceSweep = 0;
    Texture2D::releaseIdle(kIdleFrames);
  }
  _lastDrawCalls = _drawCalls;
  _lastVertexCount = _vertexCount;
}

bool Renderer::sameBatch(unsigned texture, GLProgram* program, BlendFunc blend) const {
  // The key of the last batch stays set after a flush, so an empty batch never counts as the same.
  return _used > 0 && texture == _batchTexture && program == _batchProgram &&
         blend == _batchBlend;
}

// Leaves a current batch that can take `addVertices` more vertices of this key. It goes on with
// the current one if the key matches, turns it into a mixed batch if quads of another kind fit in,
// and otherwise starts a new one. A batch without enough room is replaced even when the key
// matches.
void Renderer::beginBatch(const Texture2D* source, GLProgram* program, BlendFunc blend, size_t addVertices,
                          bool quads) {
  const unsigned texture = source ? source->getName() : 0;
  if (_used + addVertices <= kMaxBatchVertices) {
    if (sameBatch(texture, program, blend)) return;
    if (quads && fitsCurrent(texture, program, blend)) {
      mixBatch(_batchProgram, _batchBlend, _batchMarks, _used);
      _fastProgram = _defaultProgram;
      _fastBlend = BlendFunc::alphaNonPremultiplied();
      return;
    }
  }
  startBatch(source, texture, program, blend);
}

void Renderer::drawQuad(const V3F_C4B_T2F_Quad& quad, Texture2D* texture, GLProgram* program,
                        BlendFunc blend) {
  drawQuads(&quad, 1, texture, program, blend);
}

void Renderer::drawQuads(const V3F_C4B_T2F_Quad* quads, size_t count, Texture2D* texture,
                         GLProgram* program, BlendFunc blend) {
  if (!quads || count == 0) return;
  if (!program) program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  // A quad handed out earlier by appendQuadChecked comes before these in drawing order, so it is
  // placed first.
  commitLoose();
  // A quad's corners are its four vertices in drawing order (tl, bl, tr, br).
  constexpr size_t kChunk = kMaxBatchVertices / 4;
  for (size_t done = 0; done < count; done += kChunk)
    placeQuads(quads + done, std::min(kChunk, count - done), texture, program, blend);
}

// Returns room for one quad that the caller fills in. It must be written before the next call into
// the renderer: that call may read the quad, move the vertex store or submit the batch.
V3F_C4B_T2F_Quad* Renderer::appendQuadChecked(Texture2D* texture, GLProgram* program, BlendFunc blend) {
  if (!program) program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  commitLoose();
  // With no batch held back, or a quad that fits the current one, the destination is already
  // certain and the caller can write straight into the batch.
  if (_heldCount > 0 && holdingAllowed() && !fitsCurrent(texture ? texture->getName() : 0u, program, blend)) {
    // Where it goes depends on where it lies, which the caller writes next:
    // it waits aside until the next call into the renderer places it.
    _loosePending = true;
    _looseSource = texture;
    _looseProgram = program;
    _looseBlend = blend;
    return &_loose;
  }
  beginBatch(texture, program, blend, 4, true);
  const size_t first = _used;
  V3F_C4B_T2F* out = grow(4);
  // Once triangles have joined, the shared quad indices no longer describe the batch, so each quad
  // adds its own six.
  if (!_batchQuadsOnly) {
    const auto base = static_cast<uint16_t>(first);
    const uint16_t six[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3), uint16_t(base + 2),
                             uint16_t(base + 1)};
    _indices.insert(_indices.end(), six, six + 6);
  }
  if (isMixed(_batchProgram)) noteKind(_batchMarks, program, blend, first, 1);
  static_assert(sizeof(V3F_C4B_T2F_Quad) == 4 * sizeof(V3F_C4B_T2F), "a quad is its four vertices");
  return reinterpret_cast<V3F_C4B_T2F_Quad*>(out);
}

void Renderer::drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount, Texture2D* texture,
                             GLProgram* program, BlendFunc blend) {
  if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
  // A mesh cannot be split here as runs of quads are, so one larger than a whole batch is not
  // drawn.
  if (vertexCount > kMaxBatchVertices) return;
  if (!program) program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
  commitLoose();
  beginBatch(texture, program, blend, vertexCount, false);
  if (_batchQuadsOnly) writeQuadIndices();
  // Read after beginBatch, which may have emptied the store, and before grow moves _used on. With
  // 8 vertices in use, index 2 of the mesh becomes 10.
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
  // The loose quad may land in a held batch or in the current one, so it is placed before either
  // is sent.
  commitLoose();
  // Each held batch is older than those after it and than the current one; sending them in another
  // order would change what covers what.
  for (size_t i = 0; i < _heldCount; ++i) submitHeld(_held[i]);
  _heldCount = 0;
  submitCurrent();
}

void Renderer::submitCurrent() {
  if (_used == 0) {
    // A node about to draw by itself: its draws are timed from here.
    if (_frameLog && _fillTiming) {
      glFinish();
      _fillMark = wallMs();
    }
    return;
  }
  // A batch with its own index list that turned out empty has nothing to draw; it is still cleared
  // below.
  if ((_batchQuadsOnly || !_indices.empty()) && _batchProgram) {
    if (isMixed(_batchProgram)) markKinds(_vertices.data(), _used, _batchMarks);
    submit(_vertices.data(), _used, _batchQuadsOnly ? nullptr : &_indices, _batchSource, _batchTexture, _batchProgram,
           _batchBlend);
  }
  _used = 0;
  _indices.clear();
  _batchQuadsOnly = true;
  _batchMarks.clear();
}

void Renderer::submitHeld(HeldBatch& held) {
  if (held.used > 0 && held.program) {
    if (held.mixed) markKinds(held.vertices.data(), held.used, held.marks);
    // Held batches contain quads only, since startBatch holds back no other kind, so the shared
    // quad indices serve and no list is passed.
    submit(held.vertices.data(), held.used, nullptr, held.source, held.texture, held.program, held.blend);
  }
  // The vertex storage is kept, so the slot can be filled again without a new allocation.
  held.used = 0;
  held.mixed = false;
  held.marks.clear();
}

// Uploads one batch and draws it with a single call. Null `indices` means the vertices are quads
// in order, drawn with the shared index buffer. The frame log and the glFinish timing run only
// when switched on, as glFinish makes the CPU wait for the GPU.
void Renderer::submit(const V3F_C4B_T2F* vertices, size_t used, const std::vector<uint16_t>* indices,
                      const Texture2D* source, unsigned texture, GLProgram* program, BlendFunc blend) {
  const bool timed = _frameLog && _fillTiming;
  if (timed) glFinish();  // what came before is drawn before the clock starts
  const double fillStart = timed ? wallMs() : 0.0;
  const double started = _frameLog ? threadCpuMs() : 0.0;
  if (_frameLog) _batches.push_back({source, program, blend, static_cast<unsigned>(used)});
  ensureBuffers();
  program->use();
  program->setUniformsForBuiltins(_projection);
  GLStateCache::bindTexture2D(texture);
  GLStateCache::blendFunc(blend.src, blend.dst);
  GLStateCache::enableVertexAttribs(kVertexAttribFlagPosColorTex);

  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(used * sizeof(V3F_C4B_T2F)), vertices, GL_STREAM_DRAW);
  // Six indices for every four vertices: 8 vertices give 12.
  const size_t indexCount = indices ? indices->size() : used / 4 * 6;
  if (!indices) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  } else {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * 2), indices->data(),
                 GL_STREAM_DRAW);
  }
  const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
  // With a buffer bound to GL_ARRAY_BUFFER these pointers are byte offsets into it, so the vertex
  // buffer has to be bound before them.
  glVertexAttribPointer(GLProgram::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, x)));
  // GL_TRUE normalizes the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, color)));
  glVertexAttribPointer(GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, u)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
  // Nodes that draw directly point attributes at client memory: leave no buffer bound.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // Taken before the closing glFinish, so that wait does not count as submission cost.
  if (_frameLog) _submitCpuMs += threadCpuMs() - started;
  if (timed) {
    glFinish();
    _fillMark = wallMs();
    _batches.back().fillMs = _fillMark - fillStart;
  }
  ++_drawCalls;
  _vertexCount += static_cast<unsigned>(used);
}

// [SECTION] Holding batches back

namespace {

/// Box of some vertices in design points.
struct Box {
  // Starts inside out: the first vertex added sets all four sides, and a box with no vertices
  // touches nothing.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  void add(const V3F_C4B_T2F& v) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  /// Sharing a pixel, or within half a point of it.
  bool touches(const Box& o) const {
    // A box ending at x = 20 touches one starting at 20.4, but not one starting at 20.6.
    constexpr float kSlack = 0.5f;
    return minX <= o.maxX + kSlack && o.minX <= maxX + kSlack && minY <= o.maxY + kSlack && o.minY <= maxY + kSlack;
  }
};

Box boxOf(const V3F_C4B_T2F* v, size_t n) {
  Box b;
  for (size_t i = 0; i < n; ++i) b.add(v[i]);
  return b;
}

/// Whether `box` touches any quad of `v` (quads: four vertices each) or,
/// for a batch with indices of its own, the box around all of it.
bool touchesAny(const Box& box, const V3F_C4B_T2F* v, size_t n, bool quads) {
  if (!quads) return box.touches(boxOf(v, n));
  for (size_t i = 0; i + 4 <= n; i += 4)
    if (box.touches(boxOf(v + i, 4))) return true;
  return false;
}

}  // namespace

bool Renderer::holdingAllowed() const { return shortcutsEnabled(); }

void Renderer::commitLoose() {
  if (!_loosePending) return;
  // Cleared before placing: placeQuads can reach flush through startBatch, and flush calls back in
  // here, which would place the same quad a second time.
  _loosePending = false;
  placeQuads(&_loose, 1, _looseSource, _looseProgram, _looseBlend);
}

// Adds up to one batch of quads, to an earlier held batch if the picture stays the same and to the
// current batch otherwise. With A and B held and C current, quads of A's kind may join A only if
// they touch neither C nor B, because they will then be drawn before both.
void Renderer::placeQuads(const V3F_C4B_T2F_Quad* quads, size_t count, const Texture2D* source, GLProgram* program,
                          BlendFunc blend) {
  const unsigned texture = source ? source->getName() : 0;
  if (!fitsCurrent(texture, program, blend) && holdingAllowed() && _heldCount > 0) {
    // An earlier batch of the same sheet takes them when nothing drawn since
    // lies under them: where nothing overlaps, the order of drawing shows nowhere.
    const Box box = boxOf(&quads[0].tl, 4 * count);
    // Limits how many vertices are compared. A batch larger than what remains of the budget counts
    // as touching and ends the search.
    size_t budget = kHoldingScanVertices;
    bool clear = _used <= budget && !touchesAny(box, _vertices.data(), _used, _batchQuadsOnly);
    budget -= std::min(budget, _used);
    // Goes from the newest held batch to older ones. `clear` says that everything drawn after
    // batch k is free of the box. Overlap with the batch being joined does not matter, as the new
    // quads are appended behind its own.
    for (size_t k = _heldCount; clear && k-- > 0;) {
      HeldBatch& held = _held[k];
      const bool same = held.texture == texture && held.program == program && held.blend == blend;
      const bool mix = !same && mixesWith(texture, program, blend, held.texture, held.program, held.blend);
      if ((same || mix) && held.used + 4 * count <= kMaxBatchVertices) {
        if (mix) {
          mixBatch(held.program, held.blend, held.marks, held.used);
          held.mixed = true;
        }
        if (held.used + 4 * count > held.vertices.size())
          held.vertices.resize(std::max(held.vertices.size() * 2, held.used + 4 * count));
        std::copy(&quads[0].tl, &quads[0].tl + 4 * count, held.vertices.data() + held.used);
        if (held.mixed) noteKind(held.marks, program, blend, held.used, count);
        held.used += 4 * count;
        return;
      }
      // This batch is of another kind or has no room, so going further back means drawing beneath
      // it; that is allowed only if it does not touch the box.
      clear = held.used <= budget && !touchesAny(box, held.vertices.data(), held.used, true);
      budget -= std::min(budget, held.used);
    }
  }
  beginBatch(source, program, blend, 4 * count, true);
  // Taken after beginBatch, which may have set _used back to 0.
  const size_t first = _used;
  std::copy(&quads[0].tl, &quads[0].tl + 4 * count, grow(4 * count));
  if (!_batchQuadsOnly) {
    for (size_t v = first; v < _used; v += 4) {
      const auto base = static_cast<uint16_t>(v);
      const uint16_t six[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3), uint16_t(base + 2),
                               uint16_t(base + 1)};
      _indices.insert(_indices.end(), six, six + 6);
    }
  }
  if (isMixed(_batchProgram)) noteKind(_batchMarks, program, blend, first, count);
}

// Puts the current batch aside, or flushes it, and sets the key of the next one. The key is
// written last because both paths still need the old one.
void Renderer::startBatch(const Texture2D* source, unsigned texture, GLProgram* program, BlendFunc blend) {
  if (_used > 0) {
    if (holdingAllowed() && _batchQuadsOnly) {
      // The batch so far waits: later quads of its sheet may still join it.
      if (_heldCount == kMaxHeldBatches) {
        // The oldest batch goes out first, which keeps the drawing order. Rotating moves its
        // emptied slot behind the remaining ones, where it is taken for the batch being put aside,
        // storage included.
        submitHeld(_held[0]);
        std::rotate(_held.begin(), _held.begin() + 1, _held.begin() + static_cast<std::ptrdiff_t>(_heldCount));
        --_heldCount;
      }
      if (_held.size() <= _heldCount) _held.resize(_heldCount + 1);
      HeldBatch& held = _held[_heldCount++];
      // Swapping hands over the vertices without a copy and takes the slot's old storage in
      // return. A new slot has none, hence the resize below.
      held.vertices.swap(_vertices);
      held.used = _used;
      held.source = _batchSource;
      held.texture = _batchTexture;
      held.program = _batchProgram;
      held.blend = _batchBlend;
      held.mixed = isMixed(_batchProgram);
      held.marks.swap(_batchMarks);
      _batchMarks.clear();
      if (_vertices.size() < 4096) _vertices.resize(4096);
      _used = 0;
      _indices.clear();
    } else {
      // A batch with its own indices cannot be held, as a HeldBatch is drawn as quads. Everything
      // before it has to be drawn first, so all is flushed.
      flush();
    }
  }
  _batchSource = source;
  _batchTexture = texture;
  _batchProgram = program;
  _batchBlend = blend;
  _fastProgram = program;
  _fastBlend = blend;
  _batchMarks.clear();
}

void Renderer::addDrawStats(unsigned drawCalls, unsigned vertices) {
  // A node's own GL draws are logged without a texture or program of the batch.
  if (_frameLog && drawCalls > 0) {
    // The vertices are shared out evenly by integer division: 100 vertices in 4 draws are logged
    // as 25 each. The measured time below is split the same way.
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

// The GL names died with the old context, so they are zeroed and not deleted; in the new context
// the same numbers could belong to other buffers. Vertices still waiting are dropped, and
// beginFrame fetches the default and grey programs again.
void Renderer::reloadAfterContextLoss() {
  _heldCount = 0;
  _loosePending = false;
  _vbo = 0;
  _ibo = 0;
  _quadIbo = 0;
  _used = 0;
  _indices.clear();
  _batchQuadsOnly = true;
  _batchMarks.clear();
  _fastProgram = nullptr;
  _defaultProgram = nullptr;
  _greyProgram = nullptr;
  _mixProgram = nullptr;
  _mixProgramTried = false;
}

}  // namespace engine
