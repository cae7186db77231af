// A container that lays its children out in a grid and sizes itself to fit:
// the content of scroll and page views and of the list dialogs. Layout is
// lazy (any change marks the node dirty; it runs before the next draw or on
// updateView()), and the node answers which child sits at a scroll offset and
// which offset shows a given child.
#pragma once

#include <cstddef>

#include "engine/base/Array.h"
#include "engine/scene/Node.h"

namespace gex {

/// 0: children fill columns bottom-up, columns advance to the right.
/// 1: children fill rows left to right, rows advance downwards.
enum SortDirection { kSortHorizontal = 0, kSortVertical = 1 };

/// Where a child should appear in the view.
enum E_POS_IN_PARENT_TYPE { kPosFarEdge = 0, kPosCentre = 1, kPosNearEdge = 2 };

class SortNode : public engine::Node {
 public:
  /// Index returned for a node that is not laid out here.
  static constexpr std::size_t kInvalidIndex = static_cast<std::size_t>(-1);

  /// Anchor (0.5, 0.5).
  static SortNode* createInst();
  ~SortNode() override;
  bool init() override;

  /// Adds `node` with the engine's default z-order and tag.
  void addNode(engine::Node* node) { addChild(node); }
  void removeNode(engine::Node* node) { removeChild(node, true); }
  /// Out-of-range indices are ignored.
  void removeNode(std::size_t index);
  void removeNodes() { removeAllChildrenWithCleanup(true); }
  /// nullptr when out of range.
  engine::Node* getNode(std::size_t index) const;
  /// kInvalidIndex when `node` is not laid out here.
  std::size_t getNodeIndex(engine::Node* node) const;
  std::size_t getNodeCount() const { return _nodes->count(); }

  using engine::Node::addChild;
  /// Every form of addChild ends here: the child joins the grid.
  void addChild(engine::Node* child, int localZOrder, int tag) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  /// Empties the grid without marking it dirty.
  void removeAllChildrenWithCleanup(bool cleanup) override;

  /// Other values than 0 and 1 lay nothing out.
  void setSortDirection(int direction);
  int getSortDirection() const { return _sortDirection; }
  void setColumnCount(unsigned count);
  unsigned getColumnCount() const { return _columnCount; }
  void setRowCount(unsigned count);
  unsigned getRowCount() const { return _rowCount; }
  bool getIsDirty() const { return _isDirty; }

  /// Clears the dirty mark and lays out now.
  void updateView();
  /// Lays out first when dirty.
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

  /// The child whose cell lies at the middle of a view showing the content at
  /// `offset` (negative when scrolled), or 0.
  std::size_t getIndexByOffset(const engine::Size& viewSize, const engine::Vec2& offset) const;
  /// The scroll offset showing `node` at `posType` (E_POS_IN_PARENT_TYPE),
  /// kept within the content; (0, 0) for a node that is not here.
  engine::Vec2 getOffsetByNode(const engine::Size& viewSize, engine::Node* node, int posType);
  engine::Vec2 getOffsetByIndex(const engine::Size& viewSize, std::size_t index, int posType) {
    return getOffsetByNode(viewSize, getNode(index), posType);
  }

  // Set directly by the layout loader; the next layout uses them.
  int _left = 0;       ///< margin on the left and right
  int _top = 0;        ///< margin on the top and bottom
  int _hInterval = 0;  ///< gap between columns
  int _vInterval = 0;  ///< gap between rows

 protected:
  SortNode() = default;

 private:
  void layoutHorizontal();
  void layoutVertical();

  int _sortDirection = kSortVertical;
  unsigned _columnCount = 1;  ///< children per row (vertical); 0 lays out as 1
  unsigned _rowCount = 1;     ///< children per column (horizontal); 0 lays out as 1
  bool _isDirty = false;
  engine::RefPtr<engine::Array> _nodes;  ///< the grid's children in order of addition
};

}  // namespace gex
