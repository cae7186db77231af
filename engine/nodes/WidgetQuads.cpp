/*
 * Turns parts of a texture and parts of a node into the vertex data that widgets draw with.
 * Texture coordinates come from a sheet frame or from a plain texel rectangle, and makeWorldQuad
 * pairs them with a local rectangle moved to world space and a single colour. Texel rectangles run
 * y down while local ones run y up, so corners are matched by name and not by y value. No state is
 * kept here; the font page and default program lookups go through the shared caches.
 */
#include "engine/nodes/WidgetQuads.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace engine {

Vec2 texelToTexCoord(const Texture2D* texture, float x, float y) {
  // A null or zero-sized texture yields a default Vec2, which also keeps the divisions below from
  // dividing by zero.
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return {};
  return {x / static_cast<float>(texture->getPixelsWide()),
          y / static_cast<float>(texture->getPixelsHigh())};
}

FontPage resolveFontPage(const std::string& file) {
  FontPage page;
  const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
  // A trimmed or turned frame would move the font's cells, so only a whole one serves.
  if (frame && frame->getTexture() && !frame->isRotated() &&
      frame->getRect().size.width == frame->getOriginalSize().width &&
      frame->getRect().size.height == frame->getOriginalSize().height) {
    page.texture = frame->getTexture();
    page.origin = frame->getRect().origin;
    page.size = frame->getRect().size;
    return page;
  }
  page.texture = TextureCache::getInstance()->addImage(file);
  if (page.texture) page.size = page.texture->getContentSize();
  return page;
}

Vec2 framePictureToTexel(const SpriteFrame& frame, float px, float py) {
  const Rect& r = frame.getRect();
  if (!frame.isRotated()) return {r.origin.x + px, r.origin.y + py};
  // A rotated frame's rect keeps the upright picture's size, so the stored region is size.height
  // wide. With origin (100, 50) and size 30x20, picture point (0, 0) lands on texel (120, 50) and
  // (0, 20) on (100, 50).
  return {r.origin.x + r.size.height - py, r.origin.y + px};
}

QuadTexCoords frameTexCoords(const SpriteFrame& frame, const Rect& pic) {
  const Texture2D* t = frame.getTexture();
  auto at = [&](float px, float py) {
    Vec2 texel = framePictureToTexel(frame, px, py);
    return texelToTexCoord(t, texel.x, texel.y);
  };
  const float x0 = pic.getMinX(), x1 = pic.getMaxX(), y0 = pic.getMinY(), y1 = pic.getMaxY();
  // Each corner is mapped on its own, because in a rotated frame tl and bl differ in u and not in
  // v.
  return {at(x0, y0), at(x0, y1), at(x1, y0), at(x1, y1)};
}

QuadTexCoords texelRectTexCoords(const Texture2D* t, const Rect& r) {
  return {texelToTexCoord(t, r.getMinX(), r.getMinY()), texelToTexCoord(t, r.getMinX(), r.getMaxY()),
          texelToTexCoord(t, r.getMaxX(), r.getMinY()), texelToTexCoord(t, r.getMaxX(), r.getMaxY())};
}

V3F_C4B_T2F_Quad makeWorldQuad(const Rect& local, const QuadTexCoords& tex,
                               const AffineTransform& m, const Color4B& color) {
  auto vertex = [&](float x, float y, const Vec2& uv) {
    V3F_C4B_T2F v;
    Vec2 w = m.apply({x, y});
    v.x = w.x;
    v.y = w.y;
    v.color = color;
    v.u = uv.x;
    v.v = uv.y;
    return v;
  };
  V3F_C4B_T2F_Quad q;
  q.tl = vertex(local.getMinX(), local.getMaxY(), tex.tl);
  q.bl = vertex(local.getMinX(), local.getMinY(), tex.bl);
  q.tr = vertex(local.getMaxX(), local.getMaxY(), tex.tr);
  q.br = vertex(local.getMaxX(), local.getMinY(), tex.br);
  return q;
}

Color4B displayedColor4B(const Node& node) {
  const Color3B& c = node.getDisplayedColor();
  return Color4B(c.r, c.g, c.b, node.getDisplayedOpacity());
}

GLProgram* programOrDefault(const Node& node) {
  if (node.getGLProgram()) return node.getGLProgram();
  return GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor);
}

}  // namespace engine
