// Progress actions on a percentage target: values part way and at the end,
// reverses, and plain nodes that have no fill.
#include "engine/actions/ActionProgress.h"

#include <functional>

#include "ActionTestSupport.h"

namespace engine::action_tests {
namespace {

using ProgressTest = ActionTest;

TEST_F(ProgressTest, PercentagePartWayAndAtTheEnd) {
  struct Case {
    const char* name;
    std::function<ActionInterval*()> make;  // 4 s each
    float start, mid, end;
  } cases[] = {
      {"ProgressTo from the current fill", [] { return ProgressTo::create(4, 80); }, 20, 50, 80},
      {"ProgressTo emptying", [] { return ProgressTo::create(4, 0); }, 100, 50, 0},
      {"ProgressFromTo ignores the current fill", [] { return ProgressFromTo::create(4, 100, 25); }, 3, 62.5f, 25},
      {"ProgressFromTo upwards", [] { return ProgressFromTo::create(4, 0, 100); }, 70, 50, 100},
  };
  for (const auto& c : cases) {
    ProbeNode* node = makeNode();
    // Only ProgressTo should take this value as its start: from 20 to 80 the middle is 50.
    // ProgressFromTo replaces it, so 100 to 25 passes 62.5 although the node held 3.
    node->setPercentage(c.start);
    node->runAction(c.make());
    advance(2.f);
    EXPECT_NEAR(node->getPercentage(), c.mid, 1e-4f) << c.name;
    // Nine steps of 2/9 s do not add up exactly in binary, yet the end value must still be met.
    advance(2.f, 9);
    EXPECT_FLOAT_EQ(node->getPercentage(), c.end) << c.name;
  }
}

TEST_F(ProgressTest, FromToReverseSwapsTheEnds) {
  ProbeNode* node = makeNode();
  ProgressFromTo* down = ProgressFromTo::create(1, 100, 25);
  // The reverse runs from 25 to 100, so a quarter of the way is 25 + 0.25 * 75 = 43.75. The node
  // itself starts at 0, which must not matter.
  node->runAction(down->reverse());
  advance(0.25f);
  EXPECT_NEAR(node->getPercentage(), 43.75f, 1e-4f);
  advance(0.75f);
  EXPECT_FLOAT_EQ(node->getPercentage(), 100.f);
}

TEST_F(ProgressTest, NodeWithoutFillOnlyWaits) {
  // A plain Node does not implement PercentageTarget. It is not made by makeNode(), so the
  // manager, onEnter() and onExit() are handled here by hand.
  Node* plain = Node::create();
  plain->setActionManager(manager.get());
  plain->onEnter();
  plain->runAction(ProgressFromTo::create(1, 0, 100));
  advance(0.5f);
  // The action has nothing to write to but still takes its full second, so a sequence containing
  // it would keep its timing.
  EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
  advance(0.5f);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
  plain->onExit();
}

}  // namespace
}  // namespace engine::action_tests
