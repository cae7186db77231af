// Grid layout of SortNode's children and the offset/index lookups the scroll
// and page views use.
#include "gex/SortNode.h"

#include <algorithm>

#include "gex/Geometry.h"

namespace gex {

namespace {

/// A cell's size: the child's content size times its scale.
engine::Size cellSize(const engine::Node* child) {
  // Rotation plays no part: a child with content 100 x 50 at scale 0.5 takes a 50 x 25 cell even
  // when it is turned.
  const engine::Size& s = child->getContentSize();
  return engine::Size(s.width * child->getScaleX(), s.height * child->getScaleY());
}

/// Puts the child's cell with its lower-left corner at `corner`, honouring its anchor.
void placeCell(engine::Node* child, float x, float y, const engine::Size& cell) {
  // The node's position is where its anchor point lies, so the corner is shifted by the anchor's
  // share of the cell: x = 10, a cell 40 wide and anchor 0.5 give position 30.
  const engine::Vec2& a = child->getAnchorPoint();
  child->setPosition(x + a.x * cell.width, y + a.y * cell.height);
}

}  // namespace

SortNode* SortNode::createInst() {
  return engine::makeAutoreleased(new SortNode());
}

SortNode::~SortNode() = default;

bool SortNode::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The other methods use this array without a null check, so init() must succeed before children
  // are added or counted.
  _nodes = engine::Array::create();
  return true;
}

void SortNode::addChild(engine::Node* child, int localZOrder, int tag) {
  // The engine goes first because the parent check below shows whether it took the child. Cells
  // follow the order of addition; the z-order does not affect them.
  engine::Node::addChild(child, localZOrder, tag);
  // The engine refuses children that already have a parent; only real additions join the grid.
  if (!child || child->getParent() != this || _nodes->containsObject(child)) return;
  _nodes->addObject(child);
  _isDirty = true;
}

void SortNode::removeChild(engine::Node* child, bool cleanup) {
  if (!child || child->getParent() != this) return;
  _isDirty = true;
  // The grid drops it first; the tree still holds it until detached.
  _nodes->removeObject(child);
  engine::Node::removeChild(child, cleanup);
}

void SortNode::removeAllChildrenWithCleanup(bool cleanup) {
  _nodes->removeAllObjects();
  engine::Node::removeAllChildrenWithCleanup(cleanup);
}

void SortNode::removeNode(std::size_t index) {
  if (index >= _nodes->count()) return;
  // Going through removeChild keeps the grid, the tree and the dirty mark in step. Later children
  // then move down one index.
  removeChild(getNode(index), true);
}

engine::Node* SortNode::getNode(std::size_t index) const {
  // The cast holds because addChild is the one place that fills the array, and it stores only
  // nodes.
  return static_cast<engine::Node*>(_nodes->objectAtIndex(index));
}

std::size_t SortNode::getNodeIndex(engine::Node* node) const {
  const std::size_t i = _nodes->indexOfObject(node);
  return i == engine::Array::npos ? kInvalidIndex : i;
}

void SortNode::setSortDirection(int direction) {
  if (direction == _sortDirection) return;
  _sortDirection = direction;
  _isDirty = true;
}

void SortNode::setColumnCount(unsigned count) {
  // Setting the same value again costs no new layout. The count matters to the vertical layout
  // alone.
  if (count == _columnCount) return;
  _columnCount = count;
  _isDirty = true;
}

void SortNode::setRowCount(unsigned count) {
  if (count == _rowCount) return;
  _rowCount = count;
  _isDirty = true;
}

void SortNode::updateView() {
  // With a direction that is neither of the two, the mark is still cleared, and positions and
  // content size stay as they were.
  _isDirty = false;
  if (_sortDirection == kSortHorizontal) {
    layoutHorizontal();
  } else if (_sortDirection == kSortVertical) {
    layoutVertical();
  }
}

void SortNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  // Several changes between two draws thus cost a single layout, and the children are drawn at
  // their new places.
  if (_isDirty) updateView();
  engine::Node::visit(renderer, parentToWorld);
}

// Columns fill from the bottom margin up; a full column moves x right by its
// widest cell.
void SortNode::layoutHorizontal() {
  // At least 1, since the count is the divisor of the modulo below.
  const unsigned perColumn = std::max(1u, _rowCount);
  float x = static_cast<float>(_left);
  float y = static_cast<float>(_top);
  float columnHeight = 0.f;
  float widestInColumn = 0.f;
  float tallestColumn = 0.f;
  unsigned count = 0;
  for (engine::Ref* ref : *_nodes) {
    auto* child = static_cast<engine::Node*>(ref);
    const engine::Size cell = cellSize(child);
    placeCell(child, x, y, cell);
    // Each step includes a gap after the cell, so a column's sum holds one gap too many, which the
    // final height takes off again.
    const float step = cell.height + static_cast<float>(_vInterval);
    columnHeight += step;
    widestInColumn = std::max(widestInColumn, cell.width);
    ++count;
    if (count % perColumn != 0) {
      y += step;
    } else {
      x += widestInColumn + static_cast<float>(_hInterval);
      y = static_cast<float>(_top);
      tallestColumn = std::max(tallestColumn, columnHeight);
      columnHeight = 0.f;
      widestInColumn = 0.f;
    }
  }
  // The last column may be incomplete and not yet compared.
  tallestColumn = std::max(tallestColumn, columnHeight);
  // A complete last column already added its gap to x.
  if (widestInColumn == 0.f) widestInColumn = -static_cast<float>(_hInterval);
  // With _left = 10, _hInterval = 5 and one column 100 wide, a complete column leaves x = 115 and
  // the width is 115 + 10 - 5 = 120; an incomplete one leaves x = 10 and gives 10 + 10 + 100 =
  // 120.
  setContentSize(engine::Size(x + static_cast<float>(_left) + widestInColumn,
                              tallestColumn + 2.f * static_cast<float>(_top) -
                                  static_cast<float>(_vInterval)));
}

// Rows are built downwards from y = -top, then the whole grid is lifted so
// that its bottom margin sits on y = 0.
void SortNode::layoutVertical() {
  const unsigned perRow = std::max(1u, _columnCount);
  float x = static_cast<float>(_left);
  float y = -static_cast<float>(_top);
  float rowWidth = 0.f;
  float tallestInRow = 0.f;
  float widestRow = 0.f;
  unsigned count = 0;
  for (engine::Ref* ref : *_nodes) {
    auto* child = static_cast<engine::Node*>(ref);
    const engine::Size cell = cellSize(child);
    // y is the row's top edge, so cells of different height in one row line up at their tops.
    placeCell(child, x, y - cell.height, cell);
    const float step = cell.width + static_cast<float>(_hInterval);
    rowWidth += step;
    tallestInRow = std::max(tallestInRow, cell.height);
    ++count;
    if (count % perRow != 0) {
      x += step;
    } else {
      x = static_cast<float>(_left);
      y -= tallestInRow + static_cast<float>(_vInterval);
      widestRow = std::max(widestRow, rowWidth);
      rowWidth = 0.f;
      tallestInRow = 0.f;
    }
  }
  widestRow = std::max(widestRow, rowWidth);
  const float width = widestRow + 2.f * static_cast<float>(_left) - static_cast<float>(_hInterval);
  // Two rows of height 50 with _top = 10 and _vInterval = 5 leave y = -120, so bottom is -120 - 10
  // + 5 = -125. A complete last row has already taken off a gap, which is added back; an
  // incomplete one still has its height to subtract.
  const float bottom = y - static_cast<float>(_top) +
                       (tallestInRow == 0.f ? static_cast<float>(_vInterval) : -tallestInRow);
  for (engine::Ref* ref : *_nodes) {
    auto* child = static_cast<engine::Node*>(ref);
    // In that example the rows' lower edges move from -60 and -115 to 65 and 10, inside a content
    // height of 125.
    child->setPositionY(child->getPositionY() - bottom);
  }
  setContentSize(engine::Size(width, -bottom));
}

std::size_t SortNode::getIndexByOffset(const engine::Size& viewSize,
                                       const engine::Vec2& offset) const {
  const bool horizontal = _sortDirection == kSortHorizontal;
  if (!horizontal && _sortDirection != kSortVertical) return 0;
  // The content point at the middle of the view.
  const engine::Vec2 probe = horizontal ? engine::Vec2(viewSize.width * 0.5f - offset.x, 0.f)
                                        : engine::Vec2(0.f, viewSize.height * 0.5f - offset.y);
  std::size_t index = 0;
  for (engine::Ref* ref : *_nodes) {
    engine::Rect box = static_cast<engine::Node*>(ref)->getBoundingBox();
    // Each cell owns half of the gap before it.
    if (horizontal) {
      box.origin.x -= static_cast<float>(_hInterval) * 0.5f;
    } else {
      box.origin.y -= static_cast<float>(_vInterval) * 0.5f;
    }
    if (box.containsPoint(probe)) return index;
    ++index;
  }
  // No match gives the same answer as a match on the first child, so callers cannot tell the two
  // apart.
  return 0;
}

engine::Vec2 SortNode::getOffsetByNode(const engine::Size& viewSize, engine::Node* node,
                                       int posType) {
  if (!node || !_nodes->containsObject(node)) return engine::Vec2();
  // The child's position and the content size read below must come from the current layout.
  if (_isDirty) updateView();
  const bool horizontal = _sortDirection == kSortHorizontal;
  if (!horizontal && _sortDirection != kSortVertical) return engine::Vec2();

  const float view = horizontal ? viewSize.width : viewSize.height;
  const float content = horizontal ? getContentSize().width : getContentSize().height;
  auto along = [horizontal](const engine::Vec2& p) { return horizontal ? p.x : p.y; };
  float offset = 0.f;
  switch (posType) {
    case kPosCentre:
      offset = view * 0.5f - along(anNodeP(node, engine::Vec2(0.5f, 0.5f)));
      break;
    case kPosNearEdge:
      offset = -along(anNodeP(node, horizontal ? engine::Vec2(0.f, 0.5f) : engine::Vec2(0.5f, 0.f)));
      break;
    case kPosFarEdge:
      offset = view - along(anNodeP(node, horizontal ? engine::Vec2(1.f, 0.5f) : engine::Vec2(0.5f, 1.f)));
      break;
    default:
      break;
  }
  // Never scroll past either end of the content.
  if (-offset > content - view) offset = view - content;
  // This check must come second: content 150 in a view of 200 leaves the line above with up to 50,
  // and here it becomes 0.
  if (offset > 0.f) offset = 0.f;
  return horizontal ? engine::Vec2(offset, 0.f) : engine::Vec2(0.f, offset);
}

}  // namespace gex
