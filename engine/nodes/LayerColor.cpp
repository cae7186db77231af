/*
 * Fills the node's content rectangle with one colour. Initialising splits the RGBA value into the
 * node's colour and opacity, and draw joins the displayed values again, so later changes to either
 * show up. The corners are moved to world space on each draw.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) { return create(color, 0.f, 0.f); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return makeAutoreleased(new LayerColor(), [&](LayerColor& l) {
    return l.initWithColor(color, width, height);
  });
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  Size win = GLView::getCurrentDesignSize();
  // Each side falls back on its own: width 200 with height 0 gives 200 by the design height.
  setContentSize(Size(width > 0.f ? width : win.width, height > 0.f ? height : win.height));
  setGLProgram(GLProgramCache::getInstance()->getProgram(kShaderPositionColor));
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Color4B c(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
  const float w = _contentSize.width, h = _contentSize.height;
  V3F_C4B_T2F_Quad q;
  // The pointers and the local points below are matched by index, so both lists must keep the same
  // corner order.
  V3F_C4B_T2F* corners[4] = {&q.tl, &q.bl, &q.tr, &q.br};
  const Vec2 local[4] = {{0.f, h}, {0.f, 0.f}, {w, h}, {w, 0.f}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = nodeToWorld.apply(local[i]);
    corners[i]->x = p.x;
    corners[i]->y = p.y;
    corners[i]->color = c;
  }
  renderer.drawQuad(q, nullptr, _glProgram, _blendFunc);
}

}  // namespace engine
