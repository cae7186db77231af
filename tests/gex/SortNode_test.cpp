// Grid layout: cell places and content size in both directions, margins and
// gaps, the lazy layout, and the offset/index lookups of the scroll views.
#include "gex/SortNode.h"

#include <vector>

#include "LayoutTestEnv.h"

namespace {

using gex_layout_test::LayoutTest;

// Lays out small grids with known cell sizes and compares child positions, content size and the
// dirty flag with values worked out by hand. The fixture's helpers make fixed-size cells and a
// grid already attached to the scene; children are then added and updateView, or a drawn frame,
// places them. Lookups read the result of that layout, so it has to run before them. A derived
// fixture prepares a three-row list for the lookup tests.
class SortNodeTest : public LayoutTest {
 protected:
  engine::Node* cell(float w, float h) {
    engine::Node* n = engine::Node::create();
    n->setContentSize(engine::Size(w, h));
    return n;
  }
  gex::SortNode* grid(int direction, int left, int top, int hGap, int vGap) {
    gex::SortNode* g = gex::SortNode::createInst();
    g->setSortDirection(direction);
    g->_left = left;
    g->_top = top;
    g->_hInterval = hGap;
    g->_vInterval = vGap;
    scene()->addChild(g);
    return g;
  }
};

TEST_F(SortNodeTest, VerticalTwoColumnsFillRowsFromTheTop) {
  gex::SortNode* g = grid(gex::kSortVertical, 10, 5, 4, 6);
  g->setColumnCount(2);
  std::vector<engine::Node*> kids;
  for (int i = 0; i < 5; ++i) {
    kids.push_back(cell(100, 50));
    g->addNode(kids.back());
  }
  g->updateView();
  // Width is 10 + 100 + 4 + 100 + 10 = 224; three rows give a height of 5 + 3 x 50 + 2 x 6 + 5 =
  // 172.
  EXPECT_EQ(g->getContentSize(), engine::Size(224, 172));
  // The first row sits at 172 - 5 - 50 = 117, and each next row is 50 + 6 lower. The fifth cell
  // starts a third row alone, at the bottom margin.
  const engine::Vec2 expected[] = {{10, 117}, {114, 117}, {10, 61}, {114, 61}, {10, 5}};
  for (size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kids[i]->getPosition(), expected[i]);
  }
}

// Cells are content size times scale, placed through each child's anchor.
TEST_F(SortNodeTest, HorizontalSingleRowUsesScaledCellsAndAnchors) {
  gex::SortNode* g = grid(gex::kSortHorizontal, 3, 2, 5, 7);
  engine::Node* a = cell(30, 20);
  engine::Node* b = cell(40, 10);
  b->setScale(0.5f);
  b->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  g->addNode(a);
  g->addNode(b);
  g->updateView();
  EXPECT_EQ(a->getPosition(), engine::Vec2(3, 2));
  // Scaled by half, b is 20 x 5. Its left edge is 3 + 30 + 5 = 38, and the centred anchor adds 10
  // across and 2.5 up, giving (48, 4.5).
  EXPECT_EQ(b->getPosition(), engine::Vec2(48, 4.5f));
  // Width is 3 + 30 + 5 + 20 + 3 = 61, counting b at its scaled width.
  EXPECT_EQ(g->getContentSize(), engine::Size(61, 24)) << "height: tallest child + 2 x top";
}

struct ShapeCase {
  const char* what;
  int direction;
  unsigned perLine;  ///< rows (horizontal) or columns (vertical); 0 lays out as 1
  int children;
  // In the order the children are added. Horizontal grids fill each column from the bottom up,
  // vertical ones fill rows from the top down.
  std::vector<engine::Vec2> positions;
  engine::Size content;
  // Cases without margins or gaps leave these out and keep the zeros.
  int left = 0, top = 0, hGap = 0, vGap = 0;
};

TEST_F(SortNodeTest, GridShapes) {
  const ShapeCase cases[] = {
      {"horizontal, two per column, last column short", gex::kSortHorizontal, 2, 3,
       {{0, 0}, {0, 10}, {10, 0}}, {20, 20}},
      {"vertical, zero columns is one column", gex::kSortVertical, 0, 2, {{0, 10}, {0, 0}}, {10, 20}},
      {"horizontal, zero rows is one row", gex::kSortHorizontal, 0, 2, {{0, 0}, {10, 0}}, {20, 10}},
      {"vertical, three columns, one full row", gex::kSortVertical, 3, 3, {{0, 0}, {10, 0}, {20, 0}}, {30, 10}},
      // A complete last column or row has already added its gap; the size takes it back.
      {"horizontal, two per column, both columns full, margins and gaps", gex::kSortHorizontal, 2, 4,
       {{3, 2}, {3, 19}, {18, 2}, {18, 19}}, {31, 31}, 3, 2, 5, 7},
      {"vertical, two columns, both rows full, margins and gaps", gex::kSortVertical, 2, 4,
       {{3, 19}, {18, 19}, {3, 2}, {18, 2}}, {31, 31}, 3, 2, 5, 7},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    gex::SortNode* g = grid(c.direction, c.left, c.top, c.hGap, c.vGap);
    // Both counts get the same number, so one table serves both directions.
    g->setColumnCount(c.perLine);
    g->setRowCount(c.perLine);
    std::vector<engine::Node*> kids;
    for (int i = 0; i < c.children; ++i) {
      kids.push_back(cell(10, 10));
      g->addNode(kids.back());
    }
    g->updateView();
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->getPosition(), c.positions[i]) << i;
    // In the cases with margins and gaps, width is 3 + 10 + 5 + 10 + 3 = 31 and height is 2 + 10 +
    // 7 + 10 + 2 = 31.
    EXPECT_EQ(g->getContentSize(), c.content);
  }
}

TEST_F(SortNodeTest, EmptyGridIsItsMarginsLessOneGap) {
  for (int direction : {gex::kSortHorizontal, gex::kSortVertical}) {
    SCOPED_TRACE(direction);
    gex::SortNode* g = grid(direction, 10, 5, 4, 6);
    g->updateView();
    // With no cells the size is 2 x 10 - 4 = 16 by 2 x 5 - 6 = 4. Gaps wider than both margins
    // together would make this formula negative.
    EXPECT_EQ(g->getContentSize(), engine::Size(16, 4));
  }
  // 7 is neither of the two directions, so the child must keep the position it was given.
  gex::SortNode* other = grid(7, 10, 5, 4, 6);
  engine::Node* kid = cell(10, 10);
  kid->setPosition(33, 44);
  other->addNode(kid);
  other->updateView();
  EXPECT_EQ(kid->getPosition(), engine::Vec2(33, 44)) << "an unknown direction lays nothing out";
}

TEST_F(SortNodeTest, ChangesMarkDirtyAndTheNextDrawLaysOut) {
  gex::SortNode* g = grid(gex::kSortVertical, 0, 0, 0, 0);
  EXPECT_FALSE(g->getIsDirty());
  // These setters leave the grid unmarked only because a fresh grid already has one column and one
  // row.
  g->setColumnCount(1);
  g->setRowCount(1);
  g->setSortDirection(gex::kSortVertical);
  EXPECT_FALSE(g->getIsDirty()) << "setting the same values again changes nothing";
  g->setColumnCount(2);
  EXPECT_TRUE(g->getIsDirty());
  g->updateView();
  EXPECT_FALSE(g->getIsDirty());

  engine::Node* a = cell(10, 10);
  engine::Node* b = cell(10, 10);
  g->addChild(a, 3, 9);  // every addChild form joins the grid
  g->addNode(b);
  EXPECT_TRUE(g->getIsDirty());
  EXPECT_EQ(g->getNodeCount(), 2u);
  // No updateView call here: drawing alone has to lay out the grid. With two columns the two cells
  // form one row of 20 x 10.
  gl.drawFrame(scene());
  EXPECT_FALSE(g->getIsDirty());
  EXPECT_EQ(g->getContentSize(), engine::Size(20, 10));

  EXPECT_EQ(g->getNode(1), b);
  EXPECT_EQ(g->getNode(2), nullptr);
  EXPECT_EQ(g->getNodeIndex(a), 0u);
  // The scene is the grid's parent, not one of its children, so it has no index.
  EXPECT_EQ(g->getNodeIndex(scene()), gex::SortNode::kInvalidIndex);
  // An index past the end removes nothing and leaves the grid unmarked.
  g->removeNode(5);
  EXPECT_FALSE(g->getIsDirty());
  EXPECT_EQ(g->getNodeCount(), 2u);
  // A bare 0 is also a null pointer constant; the cast makes it plainly an index.
  g->removeNode(static_cast<size_t>(0));
  EXPECT_TRUE(g->getIsDirty());
  EXPECT_EQ(g->getNode(0), b);
  EXPECT_EQ(g->getNodeIndex(a), gex::SortNode::kInvalidIndex);
  // Clears the mark left by removeNode, so the next check sees the effect of removeNodes alone.
  g->updateView();
  g->removeNodes();
  EXPECT_FALSE(g->getIsDirty()) << "removing everything does not mark the grid";
  EXPECT_EQ(g->getNodeCount(), 0u);
  EXPECT_EQ(g->getChildrenCount(), 0u);
}

/// Three 100 x 50 rows with gaps of 10: rows at y 120, 60 and 0, content 170 high.
class SortNodeLookupTest : public SortNodeTest {
 protected:
  SortNodeLookupTest() {
    // This runs in the constructor, so scene() must already work before SetUp is called.
    list = grid(gex::kSortVertical, 0, 0, 0, 10);
    for (int i = 0; i < 3; ++i) {
      rows.push_back(cell(100, 50));
      list->addNode(rows.back());
    }
    list->updateView();
  }
  gex::SortNode* list = nullptr;
  std::vector<engine::Node*> rows;
};

TEST_F(SortNodeLookupTest, IndexByOffsetFindsTheCellAtTheViewsMiddle) {
  ASSERT_EQ(list->getContentSize(), engine::Size(100, 170));
  const engine::Size viewSize(100, 50);
  struct Case {
    float offsetY;
    size_t index;
  };
  // Probe = 25 - offset; each cell's box is shifted down by half a gap:
  // rows cover 115..165, 55..105 and -5..45.
  const Case cases[] = {{-100, 0}, {-50, 1}, {0, 2}, {-32, 1}, {-82, 0}, {-78, 1}, {-140, 0}, {30, 2}, {40, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(list->getIndexByOffset(viewSize, engine::Vec2(0, c.offsetY)), c.index) << c.offsetY;
  }
}

TEST_F(SortNodeLookupTest, OffsetByNodeStaysWithinTheContent) {
  const engine::Size viewSize(100, 80);
  struct Case {
    size_t row;
    int posType;
    float offsetY;
  };
  // Row 1 covers 60..110: centred it gives 40 - 85 = -45, near edge -60, far edge 80 - 110 = -30.
  // Offsets are held between 80 - 170 = -90 and 0, so row 2 centred (15) becomes 0 and row 0
  // centred (-105) becomes -90.
  const Case cases[] = {
      {1, gex::kPosCentre, -45},   {1, gex::kPosNearEdge, -60}, {1, gex::kPosFarEdge, -30},
      {2, gex::kPosCentre, 0},     {2, gex::kPosFarEdge, 0},    {0, gex::kPosFarEdge, -90},
      {0, gex::kPosCentre, -90},   {0, gex::kPosNearEdge, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " type " << c.posType);
    EXPECT_EQ(list->getOffsetByNode(viewSize, rows[c.row], c.posType), engine::Vec2(0, c.offsetY));
    EXPECT_EQ(list->getOffsetByIndex(viewSize, c.row, c.posType), engine::Vec2(0, c.offsetY));
  }
  // A node outside the grid, or an index past its end, gives a zero offset, which cannot be told
  // from a real one such as row 2 centred.
  EXPECT_EQ(list->getOffsetByNode(viewSize, scene(), gex::kPosCentre), engine::Vec2(0, 0));
  EXPECT_EQ(list->getOffsetByIndex(viewSize, 9, gex::kPosCentre), engine::Vec2(0, 0));
}

TEST_F(SortNodeTest, HorizontalLookupsUseX) {
  gex::SortNode* strip = grid(gex::kSortHorizontal, 0, 0, 10, 0);
  std::vector<engine::Node*> pages;
  for (int i = 0; i < 4; ++i) {
    pages.push_back(cell(50, 40));
    strip->addNode(pages.back());
  }
  strip->updateView();
  ASSERT_EQ(strip->getContentSize(), engine::Size(230, 40));
  const engine::Size viewSize(50, 40);
  // Page 2 starts at 2 x 60 = 120 and its centre is at 145, so the offset is 25 - 145 = -120. The
  // next check feeds this back and must get the same page.
  EXPECT_EQ(strip->getOffsetByNode(viewSize, pages[2], gex::kPosCentre), engine::Vec2(-120, 0));
  EXPECT_EQ(strip->getIndexByOffset(viewSize, engine::Vec2(-120, 0)), 2u);
  // The probe is 25 + 62 = 87, within page 1.
  EXPECT_EQ(strip->getIndexByOffset(viewSize, engine::Vec2(-62, 0)), 1u);
  // The last page centred gives 25 - 205 = -180, exactly the lower limit of 50 - 230.
  EXPECT_EQ(strip->getOffsetByNode(viewSize, pages[3], gex::kPosCentre), engine::Vec2(-180, 0));
}

}  // namespace
