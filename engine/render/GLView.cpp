/*
 * Keeps the pixel and design sizes of a drawing surface and derives from them the two scale
 * factors that the conversions here use. Both size setters end in the same recomputation, so they
 * may be called in either order. Scissor changes first flush the current renderer, because quads
 * queued earlier would otherwise be drawn under the new clip.
 */
#include "engine/render/GLView.h"

#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

void flushCurrentRenderer() {
  if (Renderer* r = Renderer::getCurrent()) r->flush();
}

// Constructed on first use, so it does not depend on static initialisation order.
RefPtr<GLView>& currentView() {
  static RefPtr<GLView> s;
  return s;
}

}  // namespace

GLView* GLView::getCurrent() { return currentView().get(); }

void GLView::setCurrent(GLView* view) { currentView() = view; }

Size GLView::getCurrentDesignSize() {
  GLView* view = getCurrent();
  return view ? view->getDesignResolutionSize() : Size();
}

Vec2 GLView::convertToDesign(const Vec2& screen) {
  GLView* view = getCurrent();
  return view ? view->convertScreenToDesign(screen) : screen;
}

GLView* GLView::create() {
  return makeAutoreleased(new GLView(), noInit);
}

void GLView::setFrameSize(float width, float height) {
  // A size that is not positive is ignored whole: the previous size and scale stay in force.
  if (width <= 0.f || height <= 0.f) return;
  _frameSize = Size(width, height);
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (width <= 0.f || height <= 0.f) return;
  _designSize = Size(width, height);
  updateScale();
}

void GLView::updateScale() {
  // Until both sizes are known a point is a pixel.
  const bool known = _designSize.width > 0.f && _designSize.height > 0.f && _frameSize.width > 0.f &&
                     _frameSize.height > 0.f;
  // A 960 x 480 frame over a 480 x 320 design gives 2 and 1.5.
  _scaleX = known ? _frameSize.width / _designSize.width : 1.f;
  _scaleY = known ? _frameSize.height / _designSize.height : 1.f;
}

Vec2 GLView::convertScreenToDesign(const Vec2& screen) const {
  // The flip happens in pixels, before scaling: with a frame 640 high and scale 2, screen y 40
  // becomes (640 - 40) / 2 = 300.
  return Vec2(screen.x / _scaleX, (_frameSize.height - screen.y) / _scaleY);
}

Vec2 GLView::convertDesignToScreen(const Vec2& design) const {
  return Vec2(design.x * _scaleX, _frameSize.height - design.y * _scaleY);
}

void GLView::applyViewport() const {
  glViewport(0, 0, static_cast<GLsizei>(_frameSize.width), static_cast<GLsizei>(_frameSize.height));
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
  flushCurrentRenderer();
  // Round outwards so a clip of whole points never loses a pixel row.
  float x0 = std::floor(x * _scaleX), y0 = std::floor(y * _scaleY);
  // With scale 1.5, x = 1 and w = 1 span 1.5 to 3 pixels, which becomes 1 to 3.
  float x1 = std::ceil((x + w) * _scaleX), y1 = std::ceil((y + h) * _scaleY);
  glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
            static_cast<GLsizei>(std::fmax(0.f, x1 - x0)),
            static_cast<GLsizei>(std::fmax(0.f, y1 - y0)));
}

void GLView::setScissorEnabled(bool enabled) {
  flushCurrentRenderer();
  if (enabled) glEnable(GL_SCISSOR_TEST);
  else glDisable(GL_SCISSOR_TEST);
}

bool GLView::isScissorEnabled() const { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

Rect GLView::getScissorRect() const {
  GLint box[4] = {0, 0, 0, 0};
  // Asks GL itself, so the result is the outward-rounded box and can exceed the one requested.
  glGetIntegerv(GL_SCISSOR_BOX, box);
  return Rect(box[0] / _scaleX, box[1] / _scaleY, box[2] / _scaleX, box[3] / _scaleY);
}

}  // namespace engine
