/*
 * Marks the stencil node's shape in one bit of the stencil buffer, then draws the children under a
 * test of that bit and those of the enclosing clipping nodes. Nested visits share the layers()
 * stack: its depth picks the bit, and each push needs its pop before visit returns. The renderer
 * is flushed around the state changes so that queued triangles are drawn under the state meant for
 * them. The stencil is not a child, so lifecycle calls are forwarded to it by hand.
 */
#include "engine/nodes/ClippingNode.h"

#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// One stencil bit per nesting level; `expected` is the value its content needs.
struct StencilLayer {
  GLuint bit;
  GLuint expected;
};

std::vector<StencilLayer>& layers() {
  static std::vector<StencilLayer> s;
  return s;
}

constexpr size_t kMaxLayers = 8;

/// Content passes where every active layer's bit has its expected value.
void applyContentTest() {
  // For example, a normal outer level (bit 1, expected 1) around an inverted one (bit 2, expected
  // 0) gives mask 3 and ref 1: a pixel holding 1 passes, one holding 3 does not.
  GLuint mask = 0, ref = 0;
  for (const StencilLayer& l : layers()) {
    mask |= l.bit;
    ref |= l.expected;
  }
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilMask(0);
}

/// Gives a subtree the alpha-test program while it draws into the stencil.
void setProgramRecursive(Node* node, GLProgram* program, std::vector<RefPtr<GLProgram>>* saved) {
  // Saved parent first, then children. restoreProgramRecursive matches entries by position alone,
  // so the subtree must keep its shape and order in between.
  if (saved) saved->emplace_back(node->getGLProgram());
  node->setGLProgram(program);
  for (Node* child : node->getChildren()) setProgramRecursive(child, program, saved);
}

void restoreProgramRecursive(Node* node, const std::vector<RefPtr<GLProgram>>& saved,
                             size_t& index) {
  node->setGLProgram(index < saved.size() ? saved[index].get() : nullptr);
  ++index;
  for (Node* child : node->getChildren()) restoreProgramRecursive(child, saved, index);
}

}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  return makeAutoreleased(new ClippingNode(), [&](ClippingNode& c) {
    if (!c.init()) return false;
    c.setStencil(stencil);
    return true;
  });
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == _stencil) return;
  // The old stencil must exit before the assignment, which may drop the last reference to it.
  if (_stencil && _running) _stencil->onExit();
  _stencil = stencil;
  if (_stencil && _running) _stencil->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (_stencil) _stencil->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (_stencil) _stencil->onExit();
  Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!_visible) return;
  // Past the eighth level no bit is left, so the children are clipped by the outer levels only.
  if (!_stencil || layers().size() >= kMaxLayers) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  renderer.flush();
  const GLuint bit = 1u << layers().size();
  AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());

  // 1. This level's bit to 0 everywhere, then to 1 wherever the stencil draws.
  glEnable(GL_STENCIL_TEST);
  // The mask limits glClear as well as the drawing, which keeps the outer levels' bits intact.
  glStencilMask(bit);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // Every fragment fails GL_NEVER, and the fail operation writes the bit. Fragments the alpha-test
  // shader discards never get this far and leave it 0.
  glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);

  std::vector<RefPtr<GLProgram>> saved;
  bool alphaTest = _alphaThreshold < 1.f;
  if (alphaTest) {
    GLProgram* p = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColorAlphaTest);
    if (p) {
      p->setUniformLocationWith1f(p->getUniformLocation("u_alphaValue"), _alphaThreshold);
      setProgramRecursive(_stencil, p, &saved);
    } else {
      // Nothing was saved, and restoring from an empty list would set the programs to null.
      alphaTest = false;
    }
  }
  _stencil->visit(renderer, nodeToWorld);
  renderer.flush();
  if (alphaTest) {
    size_t index = 0;
    restoreProgramRecursive(_stencil, saved, index);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // 2. Children where this level (and every outer level) passes.
  layers().push_back({bit, _inverted ? 0u : bit});
  applyContentTest();
  Node::visit(renderer, parentToWorld);
  renderer.flush();

  // 3. Back to the outer level's test, or no stencil at all.
  layers().pop_back();
  if (layers().empty()) {
    // applyContentTest left the write mask at 0, which would block later stencil clears.
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
  } else {
    applyContentTest();
  }
}

}  // namespace engine
