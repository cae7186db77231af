// A scroll view over a grid that always comes to rest with one child of the
// grid centred in the view: released between two pages it settles on the one
// whose cell holds the view's middle.
#pragma once

#include <cstddef>

#include "gex/ScrollView.h"
#include "gex/SortNode.h"

namespace gex {

class PageView : public ScrollView {
 public:
  /// A vertical page view over a new grid.
  static PageView* create(const engine::Size& viewSize);

  /// Also turns the grid to the same direction (for 0 and 1).
  void setDirection(int direction) override;
  /// As the scroll view, and settles on a page when nothing needed clamping.
  void relocateContainer(bool animated) override;
  virtual void relocateContainerInPage(bool animated);

  /// The page at the middle of the view.
  std::size_t getPageIndex() const;
  /// `node`'s index in the grid (SortNode::kInvalidIndex when it is not there).
  std::size_t getPageIndex(engine::Node* node) const;
  /// Scrolls so that page `index` is centred.
  void offsetToPage(std::size_t index, bool animated);
  /// The grid, or nullptr when the container was replaced by something else.
  SortNode* getSortNode() const;

  void touchEnded(engine::Touch* touch, engine::Event* event) override;
  void touchCancelled(engine::Touch* touch, engine::Event* event) override;

 protected:
  PageView() = default;
};

}  // namespace gex
