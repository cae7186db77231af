// ScrollView: dragging with a threshold, the release glide, springing back,
// animated offsets and clipping to the view rectangle.
//
// Index: [SECTION] Set-up, [SECTION] Offsets, [SECTION] Touch,
//        [SECTION] Glide, [SECTION] Drawing
#include "gex/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Array.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLView.h"

namespace gex {

namespace {
// Scrolls a container node behind a fixed view rectangle by moving the container's position, which
// is the content offset. One finger drags and two pinch; a drag's last step feeds a scheduled
// glide that shrinks each tick and ends in relocateContainer, which springs the content back
// inside its limits. Animated offsets run as a tagged action on the container, with a scheduled
// tick beside it. Drags and glides share the insets, the limits widened by some slack, so these
// must be refreshed when the content size changes. Drawing clips the children to the view's world
// rectangle.
const char* const kGlideKey = "gex.scroll.glide";
const char* const kAnimatedKey = "gex.scroll.animated";
/// Tag of the container's animated offset move, so the view can stop it.
constexpr int kOffsetActionTag = 0x5C011;
}  // namespace

// [SECTION] Set-up

ScrollView* ScrollView::create() {
  return engine::makeAutoreleased(new ScrollView());
}

ScrollView* ScrollView::create(const engine::Size& viewSize, engine::Node* container) {
  return engine::makeAutoreleased(new ScrollView(), [&](ScrollView& view) {
    return view.initWithViewSize(viewSize, container);
  });
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
  // The offset move calls back into this view; it must not outlive it.
  if (_container) _container->stopActionByTag(kOffsetActionTag);
}

bool ScrollView::init() { return initWithViewSize(engine::Size(200.f, 200.f), nullptr); }

bool ScrollView::initWithViewSize(const engine::Size& size, engine::Node* container) {
  if (!engine::Layer::init()) return false;
  if (!container) container = engine::Layer::create();
  if (!container) return false;
  // Must be set before the addChild below, which puts a child on the view itself only when it is
  // the container or there is none yet.
  _container = container;
  // The content offset is the container's lower-left corner.
  _container->ignoreAnchorPointForPosition(false);
  _container->setAnchorPoint(engine::Vec2(0.f, 0.f));
  setViewSize(size);
  setTouchEnabled(false);
  // The touch handlers use this list without a null check, so init has to create it.
  if (!_touches) _touches = engine::Array::create();
  _isBounceable = true;
  _isClippingToBounds = true;
  _direction = kScrollBoth;
  _container->setPosition(0.f, 0.f);
  _touchLength = 0.f;
  addChild(_container);
  _minScale = _maxScale = 1.f;
  // Last, because the insets depend on the view size and on the container's size and scale.
  updateInset();
  return true;
}

void ScrollView::setViewSize(const engine::Size& size) {
  _viewSize = size;
  // Calls the node's version directly, since this class's setContentSize resizes the container
  // instead.
  engine::Node::setContentSize(size);
  _isClipChildren = true;
  _holdType = 1;
  _childrenRect = engine::Rect(0.f, 0.f, size.width, size.height);
}

void ScrollView::setContainer(engine::Node* node) {
  if (!node) return;
  engine::RefPtr<engine::Node> keep(node);  // it may be one of the children about to be removed
  // Stops the move before the container is let go, as its closing callback points at this view.
  if (_container) _container->stopActionByTag(kOffsetActionTag);
  removeAllChildrenWithCleanup(true);
  // Assigned before addChild, or the new node would be added inside the old container.
  _container = node;
  _container->ignoreAnchorPointForPosition(false);
  _container->setAnchorPoint(engine::Vec2(0.f, 0.f));
  addChild(_container);
  setViewSize(_viewSize);
}

void ScrollView::setContentSize(const engine::Size& size) {
  // The engine layer sizes itself while initialising, before there is a container.
  if (!_container) return;
  _container->setContentSize(size);
  updateInset();
}

const engine::Size& ScrollView::getContentSize() const {
  return _container ? _container->getContentSize() : engine::Node::getContentSize();
}

void ScrollView::setDirection(int direction) { _direction = direction; }

void ScrollView::addChild(engine::Node* child, int localZOrder, int tag) {
  if (!child) return;
  // Callers' children land in the container and scroll with it; only the container is a direct
  // child of the view.
  if (child == _container || !_container) {
    engine::Node::addChild(child, localZOrder, tag);
  } else {
    _container->addChild(child, localZOrder, tag);
  }
}

void ScrollView::pause(engine::Ref* sender) {
  (void)sender;
  if (!_container) return;
  _container->pauseSchedulerAndActions();
  // Reaches the container and its direct children, not deeper levels; resume covers the same
  // nodes.
  for (engine::Node* child : _container->getChildren()) child->pauseSchedulerAndActions();
}

void ScrollView::resume(engine::Ref* sender) {
  (void)sender;
  if (!_container) return;
  for (engine::Node* child : _container->getChildren()) child->resumeSchedulerAndActions();
  _container->resumeSchedulerAndActions();
}

// [SECTION] Offsets

engine::Vec2 ScrollView::getContentOffset() const {
  return _container ? _container->getPosition() : engine::Vec2();
}

engine::Vec2 ScrollView::maxContainerOffset() const { return engine::Vec2(0.f, 0.f); }

engine::Vec2 ScrollView::minContainerOffset() const {
  if (!_container) return engine::Vec2();
  const engine::Size& s = _container->getContentSize();
  // A view 200 wide over content 500 wide at scale 1 gives -300, the offset at which the content's
  // right edge meets the view's. Content smaller than the view gives a positive number, above the
  // maximum of 0.
  return engine::Vec2(_viewSize.width - s.width * _container->getScaleX(),
                      _viewSize.height - s.height * _container->getScaleY());
}

engine::Vec2 ScrollView::clampOffset(const engine::Vec2& p, bool x, bool y) const {
  const engine::Vec2 lo = minContainerOffset();
  const engine::Vec2 hi = maxContainerOffset();
  engine::Vec2 out = p;
  // Content smaller than the view: x rests at the largest offset (left edge),
  // y at the smallest (top edge).
  if (x) out.x = std::min(std::max(out.x, lo.x), hi.x);
  // The order of min and max differs between the axes on purpose. With view 200 and content 100
  // the limits are 100 and 0: x ends at 0 and y at 100, where swapping the calls would pick the
  // opposite edges.
  if (y) out.y = std::max(std::min(out.y, hi.y), lo.y);
  return out;
}

engine::Vec2 ScrollView::limitDragOffset(const engine::Vec2& p) const {
  // Without bouncing the offset passes unchanged, and setContentOffset applies the strict limits
  // afterwards.
  if (!_isBounceable) return p;
  engine::Vec2 out = p;
  if (_direction != kScrollVertical) {
    out.x = std::min(std::max(out.x, _minInset.x), _maxInset.x);
  }
  if (_direction != kScrollHorizontal) {
    out.y = std::max(std::min(out.y, _maxInset.y), _minInset.y);
  }
  return out;
}

void ScrollView::updateInset() {
  // The slack lets a bouncing drag overshoot. With a fifth of a 200 wide view it is 40, so content
  // 500 wide may move between -340 and 40 instead of -300 and 0.
  const engine::Vec2 slack(_viewSize.width * kInsetRatio, _viewSize.height * kInsetRatio);
  _maxInset = maxContainerOffset() + slack;
  _minInset = minContainerOffset() - slack;
}

void ScrollView::setContentOffset(const engine::Vec2& offset, bool animated) {
  if (!_container) return;
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  // A bouncing view accepts an offset outside the limits here, and relocateContainer brings it
  // back later. The animated path above does not clamp either.
  _container->setPosition(_isBounceable ? offset : clampOffset(offset, true, true));
}

void ScrollView::setContentOffsetInDuration(const engine::Vec2& offset, float seconds) {
  if (!_container) return;
  // Ends an earlier move first, so two moves never pull the container towards different targets.
  // Its callback is then skipped, and the new move's callback ends the tick.
  _container->stopActionByTag(kOffsetActionTag);
  engine::Action* move = engine::Sequence::create(
      engine::MoveTo::create(seconds, offset),
      engine::CallFunc::create([this]() { stoppedAnimatedScroll(); }));
  move->setTag(kOffsetActionTag);
  _container->runAction(move);
  schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedKey);
}

void ScrollView::stoppedAnimatedScroll() { unschedule(kAnimatedKey); }

void ScrollView::performedAnimatedScroll(float dt) {
  (void)dt;
  // The MoveTo action does the moving; this tick only unschedules itself once a drag has begun.
  if (_isDragging) unschedule(kAnimatedKey);
}

void ScrollView::relocateContainer(bool animated) {
  if (!_container) return;
  const bool x = _direction == kScrollHorizontal || _direction == kScrollBoth;
  const bool y = _direction == kScrollVertical || _direction == kScrollBoth;
  const engine::Vec2 old = _container->getPosition();
  const engine::Vec2 clamped = clampOffset(old, x, y);
  // Axes outside the scroll direction keep their offset, and no move starts when the content
  // already lies within its limits.
  if (clamped != old) setContentOffset(clamped, animated);
}

float ScrollView::getZoomScale() const { return _container ? _container->getScaleX() : 1.f; }

void ScrollView::setZoomScale(float scale) {
  if (!_container || _container->getScaleX() == scale) return;
  // The point kept in place: between the fingers while pinching, else the view's centre.
  const engine::Vec2 centre =
      convertToWorldSpace(_touchLength == 0.f ? engine::Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f)
                                              : _touchPoint);
  // Remembers which content point lies under the fixed point. After scaling, that content point
  // has moved on screen, and the shift, measured in view coordinates, carries it back.
  const engine::Vec2 oldCentre = _container->convertToNodeSpace(centre);
  // Both limits start at 1, so zooming has no effect until they are changed.
  _container->setScale(std::max(_minScale, std::min(_maxScale, scale)));
  const engine::Vec2 newCentre = _container->convertToWorldSpace(oldCentre);
  const engine::Vec2 shift = convertToNodeSpace(centre) - convertToNodeSpace(newCentre);
  setContentOffset(_container->getPosition() + shift, false);
}

void ScrollView::setZoomScale(float scale, bool animated) {
  (void)animated;
  setZoomScale(scale);
}

bool ScrollView::isNodeVisible(engine::Node* node) const {
  if (!node) return false;
  const engine::Vec2 offset = getContentOffset();
  const float zoom = getZoomScale();
  if (zoom == 0.f) return false;
  // Turns the view rectangle into container coordinates: offset -100, zoom 2 and a 200 wide view
  // show x from 50 to 150. The node should be a child of the container, as its bounding box is in
  // its parent's coordinates.
  const engine::Rect visible(-offset.x / zoom, -offset.y / zoom, _viewSize.width / zoom,
                             _viewSize.height / zoom);
  return visible.intersectsRect(node->getBoundingBox());
}

engine::Rect ScrollView::getViewRect() const {
  engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0.f, 0.f));
  float sx = getScaleX();
  float sy = getScaleY();
  // Multiplies the scales of all ancestors, since the result is compared with touch locations and
  // used as the clipping rectangle, both outside this node's own coordinates.
  for (const engine::Node* p = getParent(); p; p = p->getParent()) {
    sx *= p->getScaleX();
    sy *= p->getScaleY();
  }
  if (sx < 0.f) {
    // A negative scale mirrors the view, so its origin is the right edge: origin 300 with width
    // 200 and scale -1 becomes 100 with width 200.
    origin.x += _viewSize.width * sx;
    sx = -sx;
  }
  if (sy < 0.f) {
    origin.y += _viewSize.height * sy;
    sy = -sy;
  }
  return engine::Rect(origin.x, origin.y, _viewSize.width * sx, _viewSize.height * sy);
}

// [SECTION] Touch

void ScrollView::setTouchEnabled(bool enabled) {
  engine::Layer::setTouchEnabled(enabled);
  if (!enabled) {
    // Drops any touch in progress, so that enabling touches again does not resume a half-finished
    // drag.
    _isDragging = false;
    _isTouchMoved = false;
    if (_touches) _touches->removeAllObjects();
  }
}

void ScrollView::registerWithTouchDispatcher() {
  engine::TouchDispatcher::getInstance()->addTargetedDelegate(
      static_cast<engine::TargetedTouchHandler*>(this), getTouchPriority(), false);
}

engine::Touch* ScrollView::touchAt(std::size_t index) const {
  return static_cast<engine::Touch*>(_touches->objectAtIndex(index));
}

bool ScrollView::touchBegan(engine::Touch* touch, engine::Event* event) {
  (void)event;
  if (!touch || !isVisible() || !_container) return false;
  // Once a drag has passed its threshold, further fingers are refused, so a drag cannot turn into
  // a pinch.
  if (_touches->count() > 2 || _isTouchMoved) return false;
  if (!getViewRect().containsPoint(touch->getLocation())) return false;
  if (!_touches->containsObject(touch)) _touches->addObject(touch);

  if (_touches->count() == 1) {
    _touchPoint = convertTouchToNodeSpace(touch);
    _isTouchMoved = false;
    // Also stops a running glide, which checks this flag on its next tick.
    _isDragging = true;
    _scrollDistance = engine::Vec2();
    _touchLength = 0.f;
    // The content may have grown since the insets were last worked out.
    updateInset();
  } else if (_touches->count() == 2) {
    engine::Touch* a = touchAt(0);
    engine::Touch* b = touchAt(1);
    // The midpoint is kept in view coordinates, while the finger distance is measured in container
    // coordinates, as the zoom formula in touchMoved expects.
    _touchPoint = (convertTouchToNodeSpace(a) + convertTouchToNodeSpace(b)) * 0.5f;
    _touchLength = _container->convertTouchToNodeSpace(a).distance(_container->convertTouchToNodeSpace(b));
    _isDragging = false;
  }
  return true;
}

void ScrollView::touchMoved(engine::Touch* touch, engine::Event* event) {
  (void)event;
  if (!touch || !isVisible() || !_container || !_touches->containsObject(touch)) return;

  if (_touches->count() == 1 && _isDragging) {
    const engine::Vec2 newPoint = convertTouchToNodeSpace(touch);
    engine::Vec2 move = newPoint - _touchPoint;
    if (!_isTouchMoved) {
      float distance = move.length();
      if (_direction == kScrollVertical) distance = move.y;
      if (_direction == kScrollHorizontal) distance = move.x;
      float scale = 1.f;
      float dpi = 160.f;
      if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        scale = (view->getScaleX() + view->getScaleY()) * 0.5f;
        dpi = view->getDpi() > 0.f ? view->getDpi() : dpi;
      }
      // Until the finger has travelled far enough this is a tap, not a drag.
      if (std::fabs(distance * scale / dpi) < kMoveInch) return;
      // Discards the travel used to pass the threshold; otherwise the content would jump by that
      // amount as the drag starts.
      move = engine::Vec2();
    }
    // Updated even when the finger is outside the view, so the content does not leap when it comes
    // back in.
    _touchPoint = newPoint;
    _isTouchMoved = true;
    if (getViewRect().containsPoint(convertToWorldSpace(newPoint))) {
      if (_direction == kScrollVertical) move = engine::Vec2(0.f, move.y);
      if (_direction == kScrollHorizontal) move = engine::Vec2(move.x, 0.f);
      _scrollDistance = move;
      setContentOffset(limitDragOffset(_container->getPosition() + move), false);
    }
  } else if (_touches->count() == 2 && !_isDragging && _touchLength != 0.f) {
    const float length = _container->convertTouchToNodeSpace(touchAt(0))
                             .distance(_container->convertTouchToNodeSpace(touchAt(1)));
    // The length is in container units and shrinks as the zoom grows, so the current zoom is
    // multiplied back in. Fingers going from 100 to 150 apart at zoom 1 give 1.5; the next event
    // at 150 measures 100 and gives 1.5 again.
    setZoomScale(getZoomScale() * length / _touchLength);
  }
}

bool ScrollView::dropTouch(engine::Touch* touch) {
  if (!_touches->containsObject(touch)) return false;
  _touches->removeObject(touch);
  return true;
}

void ScrollView::touchEnded(engine::Touch* touch, engine::Event* event) {
  (void)event;
  if (!touch || !isVisible()) return;
  if (_touches->containsObject(touch)) {
    // Checked before the touch is dropped, while the count still includes it. A tap or the end of
    // a pinch starts no glide.
    if (_touches->count() == 1 && _isTouchMoved) {
      schedule([this](float dt) { deaccelerateScrolling(dt); }, kGlideKey);
    }
    dropTouch(touch);
  }
  if (_touches->count() == 0) {
    // Has to be cleared for the glide to run, since its tick gives up while a drag is on.
    _isDragging = false;
    _isTouchMoved = false;
  }
}

void ScrollView::touchCancelled(engine::Touch* touch, engine::Event* event) {
  (void)event;
  if (!touch || !isVisible()) return;
  dropTouch(touch);
  if (_touches->count() == 0) {
    _isDragging = false;
    _isTouchMoved = false;
  }
}

bool ScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  // Set even if touchBegan refuses the touch, so later moves do not try to start it again;
  // touchMoved ignores touches that are not in the list.
  _isDelegateTouch = true;
  return touchBegan(touch, event);
}

bool ScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  // Handed over mid-drag (from a row button, say): start the touch here first.
  if (!_isDelegateTouch) onTouchBegan(touch, event);
  touchMoved(touch, event);
  return true;
}

bool ScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // An end without a delegated start or move is ignored.
  if (_isDelegateTouch) {
    _isDelegateTouch = false;
    touchEnded(touch, event);
  }
  return true;
}

bool ScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  _isDelegateTouch = false;
  touchCancelled(touch, event);
  return true;
}

// [SECTION] Glide

bool ScrollView::isGliding() const { return isScheduled(kGlideKey); }

void ScrollView::deaccelerateScrolling(float dt) {
  (void)dt;
  if (_isDragging || !_container) {
    unschedule(kGlideKey);
    return;
  }
  // A bouncing glide stops where a drag would: at most a fifth of the view past an end.
  const engine::Vec2 pos = limitDragOffset(_container->getPosition() + _scrollDistance);
  _container->setPosition(pos);
  const engine::Vec2 hi = _isBounceable ? _maxInset : maxContainerOffset();
  const engine::Vec2 lo = _isBounceable ? _minInset : minContainerOffset();
  _scrollDistance *= kDeaccelerateRate;
  // For a view that does not bounce this clamps the position just set, as limitDragOffset left it
  // unlimited.
  setContentOffset(_container->getPosition(), false);

  const bool slow = std::fabs(_scrollDistance.x) <= kDeaccelerateDist &&
                    std::fabs(_scrollDistance.y) <= kDeaccelerateDist;
  const bool atBound = pos.x >= hi.x || pos.x <= lo.x || pos.y >= hi.y || pos.y <= lo.y;
  if (slow || atBound) {
    unschedule(kGlideKey);
    // Virtual, so a subclass can choose where the content finally rests.
    relocateContainer(true);
  }
}

// [SECTION] Drawing

void ScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
  const bool clip = _isClippingToBounds && glView;
  if (clip) {
    _isScissorRestored = false;
    const engine::Rect frame = getViewRect();
    if (glView->isScissorEnabled()) {
      // Inside another clip: draw only where both allow.
      _isScissorRestored = true;
      _parentScissorRect = glView->getScissorRect();
      if (frame.intersectsRect(_parentScissorRect)) {
        const float x = std::max(frame.getMinX(), _parentScissorRect.getMinX());
        const float y = std::max(frame.getMinY(), _parentScissorRect.getMinY());
        // The overlap runs from the larger minimum to the smaller maximum: x ranges 0 to 100 and
        // 60 to 200 leave 60 to 100.
        const float xx = std::min(frame.getMaxX(), _parentScissorRect.getMaxX());
        const float yy = std::min(frame.getMaxY(), _parentScissorRect.getMaxY());
        glView->setScissorInPoints(x, y, xx - x, yy - y);
      }
    } else {
      glView->setScissorEnabled(true);
      glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
  }
  // Copied to locals before the children draw, so the restore below uses the values found on
  // entry.
  const bool restore = _isScissorRestored;
  const engine::Rect outer = _parentScissorRect;
  engine::Node::visit(renderer, parentToWorld);
  if (clip) {
    if (restore) {
      glView->setScissorInPoints(outer.origin.x, outer.origin.y, outer.size.width, outer.size.height);
    } else {
      // Clipping was off on entry, so it is switched off again; otherwise nodes drawn later would
      // be cut to this view.
      glView->setScissorEnabled(false);
    }
  }
}

}  // namespace gex
