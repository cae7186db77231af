// The drawing surface as the engine sees it: the frame size in pixels, the
// design resolution stretched over it (exact fit: both axes scaled
// independently, no borders), the screen's dots per inch, screen-to-design
// conversion and scissor rectangles given in design points. The game sets the
// design resolution; the engine has no size of its own. One view is current:
// new scenes and layers take its design size and touches convert through it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy {
  /// The whole design area fills the whole frame; aspect ratio not kept.
  ExactFit,
};

class GLView : public Ref {
 public:
  static GLView* create();

  /// The view the game draws into (retained while current), or nullptr.
  static GLView* getCurrent();
  static void setCurrent(GLView* view);
  /// The current view's design resolution; zero when there is no view.
  static Size getCurrentDesignSize();
  /// Screen pixels -> design points through the current view; without a view
  /// there is no screen, and the point is taken as design points already.
  static Vec2 convertToDesign(const Vec2& screen);

  /// Size of the drawing surface in pixels.
  void setFrameSize(float width, float height);
  Size getFrameSize() const { return _frameSize; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return _designSize; }
  /// Pixels per design point along x and y.
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  /// With exact fit the whole design area is visible.
  Size getVisibleSize() const { return _designSize; }
  Vec2 getVisibleOrigin() const { return Vec2(); }

  /// Dots per inch of the screen (a setting on desktop; 160 by default).
  void setDpi(float dpi) { _dpi = dpi; }
  float getDpi() const { return _dpi; }

  /// Screen pixels (origin top left, y down) -> design points (origin bottom left).
  Vec2 convertScreenToDesign(const Vec2& screen) const;
  /// Design points -> screen pixels (origin top left, y down).
  Vec2 convertDesignToScreen(const Vec2& design) const;

  /// Sets the GL viewport to the whole frame.
  void applyViewport() const;

  /// Scissor in design points. Each call flushes the renderer's queued quads first.
  void setScissorInPoints(float x, float y, float w, float h);
  void setScissorEnabled(bool enabled);
  bool isScissorEnabled() const;
  /// The current scissor box in design points.
  Rect getScissorRect() const;

 protected:
  GLView() = default;

 private:
  void updateScale();

  Size _frameSize;   ///< zero until the host sets it
  Size _designSize;  ///< zero until the game sets it
  float _scaleX = 1.f;
  float _scaleY = 1.f;
  float _dpi = 160.f;
};

}  // namespace engine
