// Node geometry: transforms and conversions, bounding boxes, z-order among
// siblings, and colour/opacity cascading.
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Builds small node trees by hand and compares what they report with worked-out values: points
// carried between node, parent and world space, the order of children and of drawing, and
// displayed colour and opacity. Most tests run a table of cases, and each failure message carries
// the case name. Nodes are created autoreleased, so a test holds plain pointers that stay good
// until TearDown clears the pool. Draw order is seen through a probe node that writes its id to a
// log instead of rendering.
class NodeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    pool.clear();
    Director::resetInstance();
  }
  AutoreleasePool pool;
};

// Compares each axis within 0.001, since rotations go through float sines and cosines and a
// quarter turn need not give exact zeros.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct PlaceCase {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  Size size;
  float scaleX, scaleY;
  float rotation;  // degrees clockwise
  // When set, the position places the content's corner, but turning and scaling still pivot on the
  // anchor. In the last case the corner goes to (10,20) and the pivot is (50,25) further, at
  // (60,45); a half turn about it carries the corner to (110,70).
  bool ignoreAnchor;
  Vec2 local;      // a point in node space
  Vec2 parentSpace;  // where it lands in the parent
};

TEST_F(NodeTest, NodePointsLandInParentSpaceAndComeBack) {
  // Each expected point is the offset from the anchor, scaled, then turned, then added to the
  // position. For the centre-anchor turn, (20,5) lies 10 to the right of the anchor (10,5);
  // clockwise that becomes 10 down, so (100,90). For the uneven scale, the offset (5,5) grows to
  // (10,15), so (60,65).
  const PlaceCase cases[] = {
      {"plain offset", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, false, {1, 2}, {101, 52}},
      {"centre anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, false, {0, 0}, {90, 45}},
      {"quarter turn clockwise moves +x to -y", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {1, 0}, {0, -1}},
      {"quarter turn clockwise moves +y to +x", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {0, 1}, {1, 0}},
      {"turn about a centre anchor", {100, 100}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, false, {20, 5}, {100, 90}},
      {"uneven scale about the anchor", {50, 50}, {0.5f, 0.5f}, {10, 10}, 2, 3, 0, false, {10, 10}, {60, 65}},
      {"negative scale mirrors", {50, 50}, {0.5f, 0.5f}, {10, 10}, -1, 1, 0, false, {10, 5}, {45, 50}},
      {"ignored anchor places the corner", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {0, 0}, {10, 20}},
      {"ignored anchor still turns about it", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 180, true, {0, 0}, {110, 70}},
  };
  for (const PlaceCase& c : cases) {
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    expectNear(node->getNodeToParentTransform().apply(c.local), c.parentSpace, c.name);
    // Without a parent, parent space is world space.
    expectNear(node->convertToWorldSpace(c.local), c.parentSpace, c.name);
    expectNear(node->convertToNodeSpace(c.parentSpace), c.local, c.name);
    // The AR form measures from the anchor instead of the corner: in the centre anchor case the
    // corner comes back as (0,0) - (10,5) = (-10,-5).
    expectNear(node->convertToNodeSpaceAR(c.parentSpace), c.local - node->getAnchorPointInPoints(), c.name);
  }
}

TEST_F(NodeTest, NestedNodesComposeTheirTransforms) {
  Node* parent = Node::create();
  parent->setPosition(100, 0);
  parent->setScale(2.f);
  Node* child = Node::create();
  child->setPosition(10, 10);
  child->setRotation(90);
  parent->addChild(child);
  // (1,0) in the child turns to (0,-1), sits at (10,9) in the parent, then doubles and shifts.
  expectNear(child->convertToWorldSpace({1, 0}), {120, 18}, "world");
  expectNear(child->convertToNodeSpace({120, 18}), {1, 0}, "back");
  // Out to the world and back must leave a point where it was, which checks that the second matrix
  // undoes the first through both levels of the tree.
  AffineTransform roundTrip = child->getNodeToWorldTransform().concat(child->getWorldToNodeTransform());
  expectNear(roundTrip.apply({37, -5}), {37, -5}, "identity");
  // Moving the parent moves the child's world place; the cached transform must follow.
  parent->setPosition(0, 0);
  // Only the shift of 100 is gone; the parent's scale of 2 stays, so (10,9) now lands at (20,18).
  // The conversions above have already used the old transform, so a stale one would still give
  // (120,18).
  expectNear(child->convertToWorldSpace({1, 0}), {20, 18}, "after parent moved");
}

// The anchor is the centre and sits at (100,100), so each box is centred there. Upright, 20 by 10
// starts at (90,95); turned, it is 10 by 20 and starts at (95,90); doubled, it is 40 by 20 and
// starts at (80,90).
TEST_F(NodeTest, BoundingBoxIsTheContentInParentSpace) {
  struct Case {
    const char* name;
    float rotation;
    float scale;
    Rect expected;
  } cases[] = {
      {"upright", 0, 1, {90, 95, 20, 10}},
      {"quarter turn swaps the sides", 90, 1, {95, 90, 10, 20}},
      {"scaled about the centre", 0, 2, {80, 90, 40, 20}},
  };
  for (const Case& c : cases) {
    Node* node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(c.rotation);
    node->setScale(c.scale);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f) << c.name;
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f) << c.name;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f) << c.name;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f) << c.name;
  }
}

TEST_F(NodeTest, LayersAndScenesArePlacedByTheirCorner) {
  Layer* layer = Layer::create();
  Scene* scene = Scene::create();
  // The casts give both pointers one type, without which the braced list could not be deduced for
  // the loop.
  for (Node* node : {static_cast<Node*>(layer), static_cast<Node*>(scene)}) {
    EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(node->getContentSize(), Director::getInstance()->getWinSize());
    node->setPosition(30, 40);
    // The corner lands on the position itself, whatever the window size; if the anchor counted, a
    // share of that size would be taken off.
    expectNear(node->convertToWorldSpace({0, 0}), {30, 40}, "corner");
  }
}

// Records the order in which nodes are drawn.
class DrawProbe : public Node {
 public:
  static DrawProbe* create(std::vector<int>* log, int id) {
    return engine::makeAutoreleased(new DrawProbe(log, id), engine::noInit);
  }
  void draw(Renderer&, const AffineTransform&) override { _log->push_back(_id); }

 private:
  DrawProbe(std::vector<int>* log, int id) : _log(log), _id(id) {}
  // Borrowed from the test that made the probe. The pool can keep a probe longer than the log
  // lives, so it must not be drawn once its case is over.
  std::vector<int>* _log;
  int _id;
};

TEST_F(NodeTest, EqualZKeepsOrderOfArrivalInChildrenAndDrawing) {
  // Lies outside the range of child ids, so the parent's own draw stands out in the log.
  constexpr int kParent = 100;
  struct Case {
    const char* name;
    // Taking "mixed": the adds 2, -1, 2, 0, -1 sort to tags 1 and 4 at -1, then 3 at 0, then 0 and
    // 2 at 2. Drawing uses the same order but puts the parent between the children below zero and
    // the rest, so after tag 4.
    std::vector<int> zOfEachAdd;  // child i gets tag i
    std::vector<int> expectedTags;
    std::vector<int> expectedDraw;  // children below zero, the parent, then the rest
  } cases[] = {
      {"all equal", {0, 0, 0, 0}, {0, 1, 2, 3}, {kParent, 0, 1, 2, 3}},
      {"mixed", {2, -1, 2, 0, -1}, {1, 4, 3, 0, 2}, {1, 4, kParent, 3, 0, 2}},
      {"descending", {3, 2, 1}, {2, 1, 0}, {kParent, 2, 1, 0}},
      {"all below zero", {-1, -2, -1}, {1, 0, 2}, {1, 0, 2, kParent}},
  };
  for (const Case& c : cases) {
    std::vector<int> drawn;
    DrawProbe* parent = DrawProbe::create(&drawn, kParent);
    for (std::size_t i = 0; i < c.zOfEachAdd.size(); ++i) {
      // The index serves as both draw id and tag, so the two logs can be read against each other.
      parent->addChild(DrawProbe::create(&drawn, static_cast<int>(i)), c.zOfEachAdd[i], static_cast<int>(i));
    }
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, c.expectedTags) << c.name;
    Renderer renderer;
    parent->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(drawn, c.expectedDraw) << c.name;
  }
}

TEST_F(NodeTest, ReorderedChildGoesLastAmongItsNewEquals) {
  Node* parent = Node::create();
  for (int tag = 0; tag < 3; ++tag) parent->addChild(Node::create(), 1, tag);
  Node* first = parent->getChildByTag(0);
  // The z does not change here, yet the call still moves the child behind its equals, turning 0,
  // 1, 2 into 1, 2, 0.
  parent->reorderChild(first, 1);
  // The child is already last among the ones, so going through the setter leaves the order as it
  // is.
  first->setLocalZOrder(1);  // through the parent as well
  std::vector<int> tags;
  for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 0}));
  // Falls below both others, which keep their order: 2, 1, 0.
  parent->getChildByTag(2)->setLocalZOrder(-5);
  tags.clear();
  for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
  EXPECT_EQ(tags, (std::vector<int>{2, 1, 0}));
}

TEST_F(NodeTest, InvisibleNodeSkipsItsSubtree) {
  std::vector<int> drawn;
  DrawProbe* root = DrawProbe::create(&drawn, 0);
  DrawProbe* hidden = DrawProbe::create(&drawn, 1);
  hidden->addChild(DrawProbe::create(&drawn, 2));
  root->addChild(hidden);
  root->addChild(DrawProbe::create(&drawn, 3));
  hidden->setVisible(false);
  Renderer renderer;
  root->visit(renderer, AffineTransform::identity());
  // Neither the hidden node nor its child 2 is drawn, though the child itself was never hidden;
  // the sibling added after it still is.
  EXPECT_EQ(drawn, (std::vector<int>{0, 3}));
}

// With cascading on, each displayed channel is parent times child over 255. In the last case red
// is 128 * 255 / 255 = 128, green 255 * 128 / 255 = 128 and blue 0 * 77 / 255 = 0, while opacity 0
// wipes out the child's 200.
TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenTheParentPassesThemOn) {
  struct Case {
    const char* name;
    bool cascade;
    Color3B parentColor;
    uint8_t parentOpacity;
    Color3B childColor;
    uint8_t childOpacity;
    Color3B shownColor;
    uint8_t shownOpacity;
  } cases[] = {
      {"off by default keeps the child's own", false, {255, 0, 0}, 128, {255, 255, 255}, 255, {255, 255, 255}, 255},
      {"on multiplies", true, {255, 0, 0}, 128, {255, 255, 255}, 255, {255, 0, 0}, 128},
      {"on multiplies both", true, {128, 255, 0}, 0, {255, 128, 77}, 200, {128, 128, 0}, 0},
  };
  for (const Case& c : cases) {
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grand->addChild(parent);
    parent->setCascadeColorEnabled(c.cascade);
    parent->setCascadeOpacityEnabled(c.cascade);
    child->setColor(c.childColor);
    child->setOpacity(c.childOpacity);
    parent->addChild(child);
    // Set after the child has joined, so the new values have to be pushed down to it and not just
    // picked up on adding.
    parent->setColor(c.parentColor);
    parent->setOpacity(c.parentOpacity);
    EXPECT_EQ(child->getDisplayedColor(), c.shownColor) << c.name;
    EXPECT_EQ(child->getDisplayedOpacity(), c.shownOpacity) << c.name;
    // The child's own colour is kept apart from the displayed one, which is what lets it come back
    // after removal.
    EXPECT_EQ(child->getColor(), c.childColor) << c.name;
    // Taking the child out gives it back its own colour.
    child->retain();
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getDisplayedColor(), c.childColor) << c.name;
    EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity) << c.name;
    child->release();
  }
}

TEST_F(NodeTest, CascadeSwitchedOnLaterReachesGrandchildren) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  child->setCascadeOpacityEnabled(true);
  parent->setOpacity(100);
  // The child would pass opacity on, but the parent does not yet, so the 100 stops at the parent
  // and both levels below stay at 255.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 100);
  // The switch alone refreshes the whole chain, with no new setOpacity: the child shows 100 * 255
  // / 255 = 100 and hands that on to its own child.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 100);
  parent->setCascadeOpacityEnabled(false);
  // The child falls back to its own 255 and, still cascading, passes that down.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, LookupsByTagAndName) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  b->setName("net");
  parent->addChild(a, 0, 110);
  parent->addChild(b, 0, 888);
  EXPECT_EQ(parent->getChildByTag(888), b);
  // A tag or name that no child carries gives null, so a caller has to check before using the
  // result.
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  EXPECT_EQ(parent->getChildByName("net"), b);
  EXPECT_EQ(parent->getChildByName("fish"), nullptr);
  EXPECT_EQ(a->getParent(), parent);
  // A node that already has a parent is not taken by another.
  Node* other = Node::create();
  other->addChild(a);
  EXPECT_EQ(a->getParent(), parent);
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
