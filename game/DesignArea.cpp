/*
 * Derives the screen's shapes from the base size, read again on each call so that a change shows
 * in the next result.
 */
#include "game/DesignArea.h"

#include "gex/Form.h"

engine::Rect designRect() {
  const engine::Size& size = gex::Form::_baseSize;
  return engine::Rect(0.f, 0.f, size.width, size.height);
}

engine::Vec2 designCentre() {
  const engine::Size& size = gex::Form::_baseSize;
  return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

namespace {
void fillQuad(gex::Quad& quad, const engine::Rect& r) {
  quad[0] = engine::Vec2(r.getMinX(), r.getMinY());
  quad[1] = engine::Vec2(r.getMaxX(), r.getMinY());
  quad[2] = engine::Vec2(r.getMaxX(), r.getMaxY());
  quad[3] = engine::Vec2(r.getMinX(), r.getMaxY());
}
}  // namespace

// Callers share this one quad, and a later call rewrites its corners in place; copy it to keep the
// values.
const gex::Quad& designQuad() {
  static gex::Quad quad(4);
  fillQuad(quad, designRect());
  return quad;
}

gex::Quad rectQuad(const engine::Rect& r) {
  gex::Quad quad(4);
  fillQuad(quad, r);
  return quad;
}
