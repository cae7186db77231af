// Draws the frame: nodes hand it quads and triangles, consecutive ones that
// share texture, program and blend factors are sent to GL in one draw call.
// A batch of quads may wait (up to kMaxHeldBatches) for later quads of its
// sheet that overlap nothing drawn in between, which then join it: where
// nothing overlaps, the order of drawing shows nowhere. Nodes that issue GL calls themselves call flush() first and report their
// draws with addDrawStats(). Vertices arrive in design points (world space).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLProgram;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Projection for a design area of `size` points (origin bottom left). The
  /// director sets it from the current view before each frame it draws;
  /// until it is set, vertices are taken in clip space.
  void setDesignSize(const Size& size);
  const Mat4& getProjection() const { return _projection; }
  /// Projection times a node's node-to-world transform: the u_MVPMatrix for
  /// a node that draws its own vertices in node space.
  Mat4 mvpFor(const AffineTransform& nodeToWorld) const;

  /// Starts a frame: counters to zero, clears colour, depth and stencil.
  void beginFrame(const Color4F& clearColor = Color4F(0.f, 0.f, 0.f, 1.f));
  /// Ends a frame: flushes and keeps the counters for getLastFrame*().
  void endFrame();

  /// Queues one quad; nullptr texture draws untextured (use a colour program).
  void drawQuad(const V3F_C4B_T2F_Quad& quad, Texture2D* texture, GLProgram* program,
                BlendFunc blend);
  void drawQuads(const V3F_C4B_T2F_Quad* quads, size_t count, Texture2D* texture,
                 GLProgram* program, BlendFunc blend);
  /// Room for one quad in the batch, for a node to write its corners (tl,
  /// bl, tr, br, in design points) straight in; valid until the next call
  /// into the renderer. Same batching as drawQuad.
  V3F_C4B_T2F_Quad* appendQuad(Texture2D* texture, GLProgram* program, BlendFunc blend) {
    // One more quad for the batch in progress, by far the most common call, stays inline.
    if (_used > 0 && _batchQuadsOnly && !_loosePending && program && program == _fastProgram && blend == _fastBlend &&
        _used + 4 <= _vertices.size() && _used + 4 <= kMaxBatchVertices &&
        (texture ? texture->getName() : 0u) == _batchTexture) {
      V3F_C4B_T2F* out = _vertices.data() + _used;
      _used += 4;
      return reinterpret_cast<V3F_C4B_T2F_Quad*>(out);
    }
    return appendQuadChecked(texture, program, blend);
  }
  /// Queues an indexed triangle list (indices into `vertices`).
  void drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount, Texture2D* texture, GLProgram* program, BlendFunc blend);
  /// Sends everything queued to GL. Call before any direct GL drawing.
  void flush();

  /// For nodes that draw with their own GL calls.
  void addDrawStats(unsigned drawCalls, unsigned vertices);
  /// Counters of the frame in progress.
  unsigned getDrawCalls() const { return _drawCalls; }
  unsigned getVertices() const { return _vertexCount; }
  /// Counters of the last finished frame.
  unsigned getLastFrameDrawCalls() const { return _lastDrawCalls; }
  unsigned getLastFrameVertices() const { return _lastVertexCount; }

  /// One draw call of the frame, as the frame log keeps it.
  struct BatchRecord {
    const Texture2D* texture = nullptr;  ///< nullptr: untextured, or a node's own GL draw; read it only while the texture lives
    GLProgram* program = nullptr;  ///< nullptr: a node's own GL draw (addDrawStats)
    BlendFunc blend;
    unsigned vertices = 0;
    double fillMs = 0.0;  ///< with fill timing on: wall time GL took to draw it, finished on its own
  };
  /// For frame benchmarks: when on, each frame keeps a record of its batches
  /// and sums the calling thread's CPU time spent handing them to GL (the
  /// vertex upload and the draw call). Off by default: then it costs nothing.
  void setFrameLog(bool on) { _frameLog = on; }
  /// The batches of the frame in progress or, after endFrame, of the last frame.
  const std::vector<BatchRecord>& getFrameBatches() const { return _batches; }
  /// Milliseconds of thread CPU time in GL submission since beginFrame.
  double getSubmitCpuMs() const { return _submitCpuMs; }
  /// For fill benchmarks (with the frame log on): every draw call is finished
  /// on its own (glFinish before and after it) and its wall time kept in its
  /// record, so the time the rasteriser spends on each sheet can be told
  /// apart. Slows the frame down; off by default.
  void setFillTiming(bool on) { _fillTiming = on; }

  /// Drawing shortcuts that change nothing in the picture: the water mesh in
  /// one draw, no blending for opaque pictures drawn fully opaque, quads of
  /// a sheet joining its earlier batch where nothing between overlaps, and
  /// a sheet's quads that differ only in their blending in one draw (premultiplied).
  /// On by default; tests turn them off to draw the plain reference picture.
  static void setShortcutsEnabled(bool on);
  static bool shortcutsEnabled();

  /// A picture undrawn for ten seconds (at 60 frames a second) gives its GL
  /// texture back; the renderer looks once a second.
  static constexpr uint64_t kIdleFrames = 600;
  static constexpr unsigned kSweepFrames = 60;

  /// After a lost context: drops the old GL buffers and makes new ones.
  void reloadAfterContextLoss();

  /// The renderer whose frame is in progress (for helpers that must flush
  /// before changing GL state, such as the scissor); nullptr outside a frame.
  static Renderer* getCurrent();

 private:
  /// 16-bit indices: one batch holds at most this many vertices.
  static constexpr size_t kMaxBatchVertices = 65532;
  /// Batches of quads kept back from GL at most, so that later quads of
  /// their sheet can still join them, and how many vertices drawn since a
  /// join may look through for overlaps before it gives up.
  static constexpr size_t kMaxHeldBatches = 8;
  static constexpr size_t kHoldingScanVertices = 2048;

  /// A batch of quads kept back: its vertices and what it draws with.
  struct HeldBatch {
    std::vector<V3F_C4B_T2F> vertices;  ///< storage; the first `used` are the batch
    size_t used = 0;
    const Texture2D* source = nullptr;
    unsigned texture = 0;
    GLProgram* program = nullptr;
    BlendFunc blend;
    bool mixed = false;  ///< drawn with the mixing program
    std::vector<uint32_t> marks;  ///< of a mixed batch: (first vertex << 2 | kind) of each quad not of kind 0
  };
  bool holdingAllowed() const;
  // Mixing (RendererMixing.cpp): quads of a sheet drawn blended or added,
  // in colour or grey, share one draw with the mixing program; each quad's
  // kind goes into its vertices' z when the batch is sent.
  /// The kind of a quad of (program, blend) in a mixed batch, or -1 when it cannot mix.
  int kindOf(const GLProgram* program, BlendFunc blend) const;
  /// Whether quads of (texture, program, blend) can join a quads-only batch
  /// of (batchTexture, batchProgram, batchBlend) by mixing.
  bool mixesWith(unsigned texture, GLProgram* program, BlendFunc blend, unsigned batchTexture,
                 const GLProgram* batchProgram, BlendFunc batchBlend);
  bool isMixed(const GLProgram* program) const { return _mixProgram && program == _mixProgram; }
  /// Turns a batch that can mix into a mixed one (its `used` vertices marked with its kind).
  void mixBatch(GLProgram*& program, BlendFunc& blend, std::vector<uint32_t>& marks, size_t used) const;
  /// Notes the kind of `count` quads placed from vertex `first` of a mixed batch.
  void noteKind(std::vector<uint32_t>& marks, const GLProgram* program, BlendFunc blend, size_t first,
                size_t count) const;
  /// Writes each vertex's kind into its z before a mixed batch goes out.
  static void markKinds(V3F_C4B_T2F* vertices, size_t used, const std::vector<uint32_t>& marks);
  /// The quad fits the current batch: the same key, or mixed into it.
  bool fitsCurrent(unsigned texture, GLProgram* program, BlendFunc blend);
  /// The current batch goes to GL, or waits among the held ones, and a new one starts.
  void startBatch(const Texture2D* source, unsigned texture, GLProgram* program, BlendFunc blend);
  /// Quads to the batch they belong in: the current one, a held one of the same
  /// sheet that nothing drawn since overlaps, or a new one.
  void placeQuads(const V3F_C4B_T2F_Quad* quads, size_t count, const Texture2D* source, GLProgram* program,
                  BlendFunc blend);
  /// Places the quad that appendQuad handed out aside, now that it is written.
  void commitLoose();
  void submitCurrent();
  void submitHeld(HeldBatch& held);
  /// One draw call; `indices` nullptr: quads with the shared quad indices.
  void submit(const V3F_C4B_T2F* vertices, size_t used, const std::vector<uint16_t>* indices,
              const Texture2D* source, unsigned texture, GLProgram* program, BlendFunc blend);

  /// appendQuad with every case: a new batch, a flush, explicit indices, the default program.
  V3F_C4B_T2F_Quad* appendQuadChecked(Texture2D* texture, GLProgram* program, BlendFunc blend);
  void ensureBuffers();
  /// Room for `count` more vertices of the batch, uninitialised.
  V3F_C4B_T2F* grow(size_t count);
  /// The batch so far was quads only (drawn with the shared quad indices);
  /// write their indices out before triangles with indices of their own join.
  void writeQuadIndices();
  bool sameBatch(unsigned texture, GLProgram* program, BlendFunc blend) const;
  /// Makes the current batch one the vertices can go in (`quads`: four a quad, which may mix).
  void beginBatch(const Texture2D* source, GLProgram* program, BlendFunc blend, size_t addVertices, bool quads);

  Mat4 _projection;
  std::vector<V3F_C4B_T2F> _vertices;  ///< storage; the first _used are the batch
  size_t _used = 0;
  std::vector<uint16_t> _indices;
  unsigned _batchTexture = 0;
  const Texture2D* _batchSource = nullptr;  ///< the texture of _batchTexture, for the frame log
  GLProgram* _batchProgram = nullptr;
  BlendFunc _batchBlend;
  bool _batchQuadsOnly = true;  ///< no explicit indices yet: the static quad index buffer serves
  /// What appendQuad's inline path takes into the batch: its own program and
  /// blend, or for a mixed batch the default program's blended quads.
  GLProgram* _fastProgram = nullptr;
  BlendFunc _fastBlend;
  std::vector<uint32_t> _batchMarks;  ///< of a mixed batch, as HeldBatch::marks
  GLProgram* _defaultProgram = nullptr;  ///< looked up once a frame
  GLProgram* _greyProgram = nullptr;  ///< looked up once a frame
  GLProgram* _mixProgram = nullptr;  ///< built when first needed
  bool _mixProgramTried = false;
  unsigned _vbo = 0;
  unsigned _ibo = 0;
  unsigned _quadIbo = 0;  ///< indices of the largest quad batch, uploaded once
  unsigned _drawCalls = 0;
  unsigned _vertexCount = 0;
  unsigned _lastDrawCalls = 0;
  unsigned _lastVertexCount = 0;
  bool _frameLog = false;
  std::vector<BatchRecord> _batches;
  double _submitCpuMs = 0.0;
  std::vector<HeldBatch> _held;  ///< the first _heldCount wait, oldest first; the rest keep their storage
  size_t _heldCount = 0;
  V3F_C4B_T2F_Quad _loose;  ///< a quad handed out by appendQuad, placed at the next call
  bool _loosePending = false;
  Texture2D* _looseSource = nullptr;
  GLProgram* _looseProgram = nullptr;
  BlendFunc _looseBlend;
  unsigned _framesSinceSweep = 0;
  bool _fillTiming = false;
  double _fillMark = 0.0;  ///< wall clock (ms) when the last timed draw ended
};

}  // namespace engine
