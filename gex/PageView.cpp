// PageView: a scroll view that settles on the grid child nearest its middle.
#include "gex/PageView.h"

namespace gex {

// Keeps a scroll view resting on one grid child. Releasing a finger either starts the base class's
// glide, which ends in the overridden relocateContainer, or settles at once. Settling asks the
// grid which index lies at the current offset and scrolls to the offset that centres it.
PageView* PageView::create(const engine::Size& viewSize) {
  return engine::makeAutoreleased(new PageView(), [&](PageView& view) {
    SortNode* grid = SortNode::createInst();
    if (!grid || !view.initWithViewSize(viewSize, grid)) return false;
    view.setDirection(kScrollVertical);
    return true;
  });
}

// The container can be replaced, so the type is checked on each call and callers handle nullptr.
SortNode* PageView::getSortNode() const { return dynamic_cast<SortNode*>(_container.get()); }

void PageView::setDirection(int direction) {
  ScrollView::setDirection(direction);
  // Scrolling both ways has no single grid direction, so the grid keeps its last one.
  if (direction != kScrollHorizontal && direction != kScrollVertical) return;
  if (SortNode* grid = getSortNode()) grid->setSortDirection(direction);
}

void PageView::relocateContainer(bool animated) {
  if (!_container) return;
  const bool x = _direction == kScrollHorizontal || _direction == kScrollBoth;
  const bool y = _direction == kScrollVertical || _direction == kScrollBoth;
  const engine::Vec2 old = _container->getPosition();
  const engine::Vec2 clamped = clampOffset(old, x, y);
  // An offset past an end is only brought back to the limit; the page step runs when nothing was
  // clamped.
  if (clamped != old) {
    setContentOffset(clamped, animated);
  } else {
    relocateContainerInPage(animated);
  }
}

void PageView::relocateContainerInPage(bool animated) { offsetToPage(getPageIndex(), animated); }

std::size_t PageView::getPageIndex() const {
  SortNode* grid = getSortNode();
  return grid ? grid->getIndexByOffset(_viewSize, getContentOffset()) : 0;
}

std::size_t PageView::getPageIndex(engine::Node* node) const {
  SortNode* grid = getSortNode();
  return grid ? grid->getNodeIndex(node) : SortNode::kInvalidIndex;
}

void PageView::offsetToPage(std::size_t index, bool animated) {
  SortNode* grid = getSortNode();
  if (!grid) return;
  setContentOffset(grid->getOffsetByIndex(_viewSize, index, kPosCentre), animated);
}

void PageView::touchEnded(engine::Touch* touch, engine::Event* event) {
  // The base call must come first, since it decides whether a glide starts.
  ScrollView::touchEnded(touch, event);
  // A glide ends in relocateContainer, which settles on a page by itself.
  if (!isGliding()) relocateContainerInPage(true);
}

void PageView::touchCancelled(engine::Touch* touch, engine::Event* event) {
  ScrollView::touchCancelled(touch, event);
  // Cancelling starts no glide, so the page is settled here.
  relocateContainerInPage(true);
}

}  // namespace gex
