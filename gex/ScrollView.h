// A clipping viewport over a larger content node (its container) that the
// finger drags, that glides on with falling speed after the finger lifts and
// springs back when dragged past an end. It takes its touches from the touch
// manager of the form it lives in (as a gex::TouchDelegate that keeps a touch
// to its end); its children can only be touched inside the visible rectangle.
#pragma once

#include "engine/scene/Layer.h"
#include "gex/TouchDelegate.h"

namespace engine {
class Array;
}  // namespace engine

namespace gex {

enum ScrollViewDirection { kScrollHorizontal = 0, kScrollVertical = 1, kScrollBoth = 2 };

class ScrollView : public engine::Layer, public TouchDelegate {
 public:
  /// Finger travel (inches) before a touch starts dragging.
  static constexpr float kMoveInch = 7.f / 160.f;
  /// Share of the glide speed kept from one frame to the next.
  static constexpr float kDeaccelerateRate = 0.95f;
  /// The glide ends when both components of its step are at most this many points.
  static constexpr float kDeaccelerateDist = 1.f;
  /// Seconds of an animated offset change (springing back, paging).
  static constexpr float kBounceDuration = 0.15f;
  /// Share of the view size the content may be pulled past either end.
  static constexpr float kInsetRatio = 0.2f;

  /// A 200 x 200 view over a plain layer.
  static ScrollView* create();
  /// `container` nullptr: a plain layer.
  static ScrollView* create(const engine::Size& viewSize, engine::Node* container);
  ~ScrollView() override;

  bool init() override;
  virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);

  // [SECTION] Geometry
  void setViewSize(const engine::Size& size);
  const engine::Size& getViewSize() const { return _viewSize; }
  engine::Node* getContainer() const { return _container; }
  /// Replaces every child by `node` (nullptr is ignored).
  void setContainer(engine::Node* node);
  /// The container's size; also recomputes how far the content may bounce.
  void setContentSize(const engine::Size& size) override;
  /// The container's size (the view's own node size is the view size).
  const engine::Size& getContentSize() const;
  virtual void setDirection(int direction);
  int getDirection() const { return _direction; }
  void setBounceable(bool bounceable) { _isBounceable = bounceable; }
  bool isBounceable() const { return _isBounceable; }
  void setClippingToBounds(bool clipping) { _isClippingToBounds = clipping; }
  bool isClippingToBounds() const { return _isClippingToBounds; }

  // [SECTION] Offsets and zoom
  /// The container's position; animated changes take kBounceDuration.
  void setContentOffset(const engine::Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);
  engine::Vec2 getContentOffset() const;
  /// (0, 0): the content's bottom-left corner on the view's.
  engine::Vec2 maxContainerOffset() const;
  /// The view size minus the scaled container size.
  engine::Vec2 minContainerOffset() const;
  /// Puts the container back inside [min, max] along the view's direction(s).
  virtual void relocateContainer(bool animated);

  void setZoomScale(float scale);
  /// Zooming over time is not offered: the change is immediate either way.
  void setZoomScale(float scale, bool animated);
  float getZoomScale() const;
  void setMinScale(float s) { _minScale = s; }
  void setMaxScale(float s) { _maxScale = s; }

  /// Whether `node`'s bounding box (container space) meets the visible part of the content.
  bool isNodeVisible(engine::Node* node) const;
  /// The view in world points: origin of the view and its size scaled by every ancestor.
  engine::Rect getViewRect() const;

  /// Pauses / resumes the timers and actions of the container and its children.
  void pause(engine::Ref* sender);
  void resume(engine::Ref* sender);
  using engine::Node::pause;
  using engine::Node::resume;

  // [SECTION] Children
  using engine::Node::addChild;
  /// The container goes into the view; anything else goes into the container.
  void addChild(engine::Node* child, int localZOrder, int tag) override;

  // [SECTION] Touch
  /// The engine layer's switch (off after initialisation); off also forgets any touch.
  void setTouchEnabled(bool enabled) override;
  /// Registers with the view's priority, without swallowing.
  void registerWithTouchDispatcher() override;

  /// The view's own touch handling (the engine dispatcher's callbacks, used
  /// directly only if engine touch is switched on).
  bool touchBegan(engine::Touch* touch, engine::Event* event) override;
  void touchMoved(engine::Touch* touch, engine::Event* event) override;
  void touchEnded(engine::Touch* touch, engine::Event* event) override;
  void touchCancelled(engine::Touch* touch, engine::Event* event) override;

  /// The touch manager's callbacks; they run the handling above.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  bool onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  bool onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  bool onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  bool isDragging() const { return _isDragging; }
  bool isTouchMoved() const { return _isTouchMoved; }
  /// Whether the release glide is running.
  bool isGliding() const;
  const engine::Vec2& getScrollDistance() const { return _scrollDistance; }

  // [SECTION] Drawing
  /// Clips the subtree to the view rectangle while drawing it.
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

 protected:
  ScrollView();

  /// One frame of the release glide.
  void deaccelerateScrolling(float dt);
  void stoppedAnimatedScroll();
  void performedAnimatedScroll(float dt);
  void updateInset();
  /// Clamps `p` into [min, max] along `x` and/or `y`; when the content is smaller
  /// than the view it rests on its left and top edges.
  engine::Vec2 clampOffset(const engine::Vec2& p, bool x, bool y) const;
  /// The drag target kept within how far the content may bounce.
  engine::Vec2 limitDragOffset(const engine::Vec2& p) const;
  /// Drops `touch`; true when it was held.
  bool dropTouch(engine::Touch* touch);
  engine::Touch* touchAt(std::size_t index) const;

  int _direction = kScrollBoth;
  engine::RefPtr<engine::Node> _container;  ///< child of the view, also held by it
  engine::Size _viewSize;
  bool _isBounceable = false;
  bool _isClippingToBounds = false;
  engine::RefPtr<engine::Array> _touches;  ///< the touches held (at most 2)
  bool _isDragging = false;           ///< one finger is down on the view
  bool _isTouchMoved = false;         ///< the finger passed the drag threshold
  engine::Vec2 _touchPoint;           ///< last finger place, view space (two fingers: their middle)
  engine::Vec2 _scrollDistance;       ///< last frame's movement, the glide velocity
  float _touchLength = 0.f;           ///< distance between two fingers at their start
  engine::Vec2 _minInset;             ///< furthest offsets allowed while bouncing
  engine::Vec2 _maxInset;
  float _minScale = 1.f;
  float _maxScale = 1.f;
  bool _isDelegateTouch = false;      ///< the current touch came from the touch manager
  engine::Rect _parentScissorRect;
  bool _isScissorRestored = false;
};

}  // namespace gex
