// Touch routing: the front-to-back search over a node tree, holding a touch,
// handing it over on a drag and where its end goes.
#include "gex/TouchMgr.h"

#include <gtest/gtest.h>

#include "TouchProbe.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using gex_test::joined;
using gex_test::TouchProbe;
using gex_test::touchAt;

/// A root node with its touch manager and a log the probes write to.
struct Tree {
  // Members are built in the order declared below, so the pool exists before the root node is
  // created, and root is set before mgr takes its raw pointer.
  Tree() : root(engine::Node::create()), mgr(root.get()) {}
  // x and y are in the parent's space, and the defaults cover (0, 0) to (100, 100). A later call
  // with the same z puts its probe in front of its earlier siblings.
  TouchProbe* probe(const std::string& name, engine::Node* parent, int z = 0, float x = 0.f,
                    float y = 0.f, float w = 100.f, float h = 100.f) {
    // The probe keeps this address of log, so the Tree has to stay where it was built while its
    // probes are in use.
    TouchProbe* p = TouchProbe::create(name, &log, x, y, w, h);
    parent->addChild(p, z);
    return p;
  }

  engine::AutoreleasePool pool;
  engine::RefPtr<engine::Node> root;
  gex::TouchMgr mgr;
  std::vector<std::string> log;
};

// Inheriting Tree lets the test bodies use probe, root, mgr and log by name. GoogleTest builds a
// new fixture for each test, so the log starts empty.
class TouchMgrTest : public ::testing::Test, public Tree {};

// Every node declines, so the log is the whole search order: front to back,
// a container after its children drawn above it and before those below it,
// nothing inside an invisible subtree.
TEST_F(TouchMgrTest, SearchVisitsNodesFrontToBack) {
  TouchProbe* p0 = probe("p0", root.get(), 0);
  probe("below", p0, -1);
  probe("above", p0, 1);
  probe("p1", root.get(), 1);
  probe("p2", root.get(), 0);  // same z as p0, added later: in front of it
  TouchProbe* hidden = probe("hidden", root.get(), 5);
  // hiddenChild is reached by neither loop below and keeps takeBegan true. If the search entered
  // the hidden subtree, this node would take the touch and onTouchBegan would return true.
  probe("hiddenChild", hidden, 0);
  hidden->setVisible(false);
  // The casts hold because the children of p0 and root were all made by probe().
  for (engine::Node* n : p0->getChildren()) static_cast<TouchProbe*>(n)->takeBegan = false;
  for (engine::Node* n : root->getChildren()) static_cast<TouchProbe*>(n)->takeBegan = false;

  EXPECT_FALSE(mgr.onTouchBegan(touchAt(50, 50), nullptr));
  // p1 has z 1 and comes first. p2 and p0 share z 0, so the later p2 goes ahead. Inside p0, the
  // child at z 1 is asked before p0 itself and the child at z -1 after it.
  EXPECT_EQ(joined(log), "p1:began p2:began above:began p0:began below:began");
  EXPECT_EQ(mgr.getCurNode(), nullptr);
}

// One scene and one touch: build fills an empty tree, the touch lands at `at`, and taker names the
// probe that must end up holding it.
struct TakeCase {
  const char* what;
  std::function<void(Tree&)> build;
  engine::Vec2 at;
  const char* taker;  // "" when nobody takes the touch
};

TEST(TouchMgrTakeTest, FrontMostAcceptingNodeTakesTheTouch) {
  const TakeCase cases[] = {
      {"z-order 1 over z-order 0",
       [](Tree& t) {
         // front is added before back, so it wins through its z of 1 and not through being added
         // last.
         t.probe("front", t.root.get(), 1);
         t.probe("back", t.root.get(), 0);
       },
       {50, 50}, "front"},
      {"equal z: the one added last",
       [](Tree& t) {
         t.probe("first", t.root.get(), 0);
         t.probe("second", t.root.get(), 0);
       },
       {50, 50}, "second"},
      {"a child above its delegate parent is asked first",
       [](Tree& t) {
         TouchProbe* parent = t.probe("parent", t.root.get(), 0);
         // The child covers 10 to 60 on both axes, so (30, 30) lies inside both rectangles and the
         // order of asking decides.
         t.probe("child", parent, 0, 10, 10, 50, 50);
       },
       {30, 30}, "child"},
      {"outside the child: the parent takes it",
       [](Tree& t) {
         TouchProbe* parent = t.probe("parent", t.root.get(), 0);
         // Here the child covers 10 to 30, so (80, 80) misses it and hits the parent alone.
         t.probe("child", parent, 0, 10, 10, 20, 20);
       },
       {80, 80}, "parent"},
      {"a bar that takes no touches lets the button beneath take it",
       [](Tree& t) {
         t.probe("button", t.root.get(), 0);
         TouchProbe* bar = t.probe("bar", t.root.get(), 1);
         // The bar's takeBegan is still true, so it would win if it were asked. With both flags
         // off the search passes it by.
         bar->_isTouchAble = false;
         bar->_isMoveAble = false;
       },
       {50, 50}, "button"},
      {"so does a bar with its fill as a child",
       [](Tree& t) {
         t.probe("button", t.root.get(), 0);
         TouchProbe* bar = t.probe("bar", t.root.get(), 1);
         bar->_isTouchAble = false;
         bar->_isMoveAble = false;
         // The fill is a plain Node, not a probe. Having a child must not bring the bar back into
         // the search.
         bar->addChild(engine::Node::create());
       },
       {50, 50}, "button"},
      {"an invisible parent hides its children",
       [](Tree& t) {
         t.probe("under", t.root.get(), 0);
         engine::Node* group = engine::Node::create();
         t.root->addChild(group, 1);
         t.probe("inGroup", group, 0);
         // Only the group is made invisible; inGroup's own flag is untouched. Were the group
         // shown, inGroup would be ahead of under because of the group's z of 1.
         group->setVisible(false);
       },
       {50, 50}, "under"},
      {"a clipping list hides its rows outside the view, then takes the touch itself",
       [](Tree& t) {
         TouchProbe* list = t.probe("list", t.root.get(), 0, 0, 0, 100, 100);
         list->_isClipChildren = true;
         // The view ends at y 80 while the list reaches 100 and the row spans 70 to 120. A touch
         // at y 90 is inside the row's rectangle but past the view, so the row is skipped and the
         // list takes it.
         list->_childrenRect = engine::Rect(0, 0, 100, 80);
         list->_holdType = 1;
         t.probe("row", list, 0, 0, 70, 100, 50);  // partly scrolled out of the view
       },
       {50, 90}, "list"},
      {"the same row inside the view takes it",
       [](Tree& t) {
         TouchProbe* list = t.probe("list", t.root.get(), 0, 0, 0, 100, 100);
         list->_isClipChildren = true;
         list->_childrenRect = engine::Rect(0, 0, 100, 80);
         // Same geometry, but y 75 is inside both the row (70 to 120) and the view (0 to 80).
         t.probe("row", list, 0, 0, 70, 100, 50);
       },
       {50, 75}, "row"},
      {"nothing under the finger",
       [](Tree& t) { t.probe("button", t.root.get(), 0, 0, 0, 10, 10); }, {50, 50}, ""},
  };
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree for each case keeps nodes, holder and log entries of one case out of the next.
    Tree t;
    c.build(t);
    const bool taken = t.mgr.onTouchBegan(touchAt(c.at.x, c.at.y), nullptr);
    // The return value has to agree with the case: an empty taker means false.
    EXPECT_EQ(taken, c.taker[0] != '\0');
    const auto* holder = dynamic_cast<TouchProbe*>(t.mgr.getCurNode());
    if (c.taker[0]) {
      ASSERT_NE(holder, nullptr);
      // A probe's name is private, so the log tells who took the touch. The search stops at the
      // first node that accepts, which makes its entry the last one.
      EXPECT_EQ(t.log.back(), std::string(c.taker) + ":began");
    } else {
      EXPECT_EQ(holder, nullptr);
    }
  }
}

// A button inside a list: a drag makes the button give the touch up, the
// list takes the move and the button is cancelled.
TEST_F(TouchMgrTest, DragHandsTheTouchFromTheButtonToTheList) {
  TouchProbe* list = probe("list", root.get(), 0, 0, 0, 200, 200);
  list->_isClipChildren = true;
  list->_childrenRect = engine::Rect(0, 0, 200, 200);
  list->_holdType = 1;
  TouchProbe* button = probe("button", list, 0, 50, 50, 50, 50);
  // Refusing a move is how the button gives the touch up; it still accepts the began.
  button->takeMoved = false;
  engine::Touch* t = touchAt(60, 60);
  ASSERT_TRUE(mgr.onTouchBegan(t, nullptr));
  EXPECT_EQ(mgr.getCurNode(), button);
  // (80, 60) is still inside the button, which spans 50 to 100, so the hand-over comes from the
  // refusal and not from leaving the button.
  gex_test::moveTouch(t, 80, 60);
  mgr.onTouchMoved(t, nullptr);
  EXPECT_EQ(mgr.getCurNode(), list);
  // The old holder is cancelled after the new one has accepted. The list's first offer is the
  // move; it gets no began.
  EXPECT_EQ(joined(log), "button:began button:moved list:moved button:cancelled");
  log.clear();
  gex_test::moveTouch(t, 500, 500);  // far outside: the list keeps it (hold type 1)
  mgr.onTouchMoved(t, nullptr);
  mgr.onTouchEnded(t, nullptr);
  EXPECT_EQ(joined(log), "list:moved list:ended");
  EXPECT_EQ(mgr.getCurNode(), nullptr);
}

TEST_F(TouchMgrTest, WithNobodyWantingTheMoveTheHolderKeepsTheTouch) {
  TouchProbe* button = probe("button", root.get(), 0);
  // The button refuses the move, and there is no other probe to take it, so the search for a new
  // holder comes back empty.
  button->takeMoved = false;
  engine::Touch* t = touchAt(10, 10);
  ASSERT_TRUE(mgr.onTouchBegan(t, nullptr));
  gex_test::moveTouch(t, 20, 10);
  mgr.onTouchMoved(t, nullptr);
  EXPECT_EQ(mgr.getCurNode(), button);
  EXPECT_EQ(joined(log), "button:began button:moved") << "the holder is not offered the move twice";
}

// The touch begins at (50, 50) in a 100 by 100 node and is released at releaseAt. expected is the
// node's whole log.
struct EndCase {
  const char* what;
  int holdType;
  engine::Vec2 releaseAt;
  const char* expected;
};

TEST(TouchMgrEndTest, WhereTheEndGoes) {
  const EndCase cases[] = {
      {"button released inside", 0, {50, 50}, "node:began node:ended"},
      {"button released outside is cancelled", 0, {300, 300}, "node:began node:cancelled"},
      {"list released outside still ends", 1, {300, 300}, "node:began node:ended"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The pool comes first, as in Tree, because the probe and the touch below are autoreleased.
    engine::AutoreleasePool pool;
    std::vector<std::string> log;
    engine::RefPtr<engine::Node> root(engine::Node::create());
    gex::TouchMgr mgr(root.get());
    TouchProbe* node = TouchProbe::create("node", &log, 0, 0, 100, 100);
    node->_holdType = c.holdType;
    root->addChild(node);
    engine::Touch* t = touchAt(50, 50);
    ASSERT_TRUE(mgr.onTouchBegan(t, nullptr));
    // The touch changes place without an onTouchMoved call, so the inside or outside check has to
    // use the position at the end itself.
    gex_test::moveTouch(t, c.releaseAt.x, c.releaseAt.y);
    mgr.onTouchEnded(t, nullptr);
    EXPECT_EQ(joined(log), c.expected);
    EXPECT_EQ(mgr.getCurNode(), nullptr);
  }
}

TEST_F(TouchMgrTest, AnEndTheHolderRefusesGoesToTheNodeBeneath) {
  TouchProbe* back = probe("back", root.get(), 0);
  TouchProbe* front = probe("front", root.get(), 1);
  front->takeEnded = false;
  engine::Touch* t = touchAt(50, 50);
  ASSERT_TRUE(mgr.onTouchBegan(t, nullptr));
  mgr.onTouchEnded(t, nullptr);
  // After front refuses the end, back is offered it without having had a began. front is then
  // cancelled, so it too learns that the touch is over.
  EXPECT_EQ(joined(log), "front:began front:ended back:ended front:cancelled");
  EXPECT_EQ(mgr.getCurNode(), nullptr);
  (void)back;
}

TEST_F(TouchMgrTest, ASecondFingerTakingANodeCancelsTheFirstHolder) {
  probe("left", root.get(), 0, 0, 0, 100, 100);
  probe("right", root.get(), 0, 200, 0, 100, 100);
  ASSERT_TRUE(mgr.onTouchBegan(touchAt(50, 50, 1), nullptr));
  // The manager has one current node, not one per finger. right accepts finger 2 and replaces
  // left, which is then cancelled although finger 1 was not lifted.
  ASSERT_TRUE(mgr.onTouchBegan(touchAt(250, 50, 2), nullptr));
  EXPECT_EQ(joined(log), "left:began right:began left:cancelled");
  // This is a new Touch object with the same id 2, so the cancel must reach the holder without
  // relying on the object passed to onTouchBegan.
  mgr.onTouchCancelled(touchAt(250, 50, 2), nullptr);
  EXPECT_EQ(log.back(), "right:cancelled");
  EXPECT_EQ(mgr.getCurNode(), nullptr);
}

// The holder removes itself from the tree while ending; the manager still
// holds it, so nothing dies under it, and lets it go afterwards.
TEST_F(TouchMgrTest, HolderRemovingItselfDuringItsEndIsReleasedAfterwards) {
  TouchProbe* node = probe("node", root.get(), 0);
  bool removed = false;
  // The closure is stored in the node itself. If removeFromParent freed the node, the write to
  // removed would go through a closure that no longer exists.
  node->onOffer = [node, &removed](const std::string& phase) {
    if (phase == "ended") {
      node->removeFromParent();
      removed = true;
    }
  };
  pool.clear();  // only the tree holds the probe now
  // Created after the pool was cleared and held by a RefPtr, so the touch does not depend on the
  // pool.
  engine::RefPtr<engine::Touch> t(touchAt(50, 50));
  ASSERT_TRUE(mgr.onTouchBegan(t.get(), nullptr));
  mgr.onTouchEnded(t.get(), nullptr);
  EXPECT_TRUE(removed);
  EXPECT_EQ(joined(log), "node:began node:ended");
  EXPECT_TRUE(root->getChildren().empty());
}

}  // namespace
