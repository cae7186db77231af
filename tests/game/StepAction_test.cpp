// The step list plays like a sequence: each step starts where the last one
// left the node, eases as asked, and a call-back may stop or rebuild it.
#include "game/StepAction.h"

#include <gtest/gtest.h>

#include "SeaTestEnv.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/scene/Node.h"

namespace {

using engine::Vec2;

// Queues steps on a StepAction, runs it on a node in the sea fixture in small frames, and reads
// the node's position, scale and visibility between runs. The expected values follow from how far
// into the current step the elapsed time falls. Call-backs report through this counter, which the
// test using it resets first.
int g_calls = 0;

class StepActionTest : public sea_test::SeaTest {
 protected:
  // Made on first use and then shared by the whole test. The action manager is set before an
  // action starts, so that run() drives it.
  engine::Node* node() {
    if (!_node) {
      _node = engine::Node::create();
      _node->setActionManager(actions());
      sea()->addChild(_node);
    }
    return _node;
  }
  engine::Node* _node = nullptr;
};

TEST_F(StepActionTest, StepsRunOneAfterAnotherFromWhereTheNodeIs) {
  g_calls = 0;
  engine::Node* n = node();
  n->setVisible(false);
  StepAction* steps = StepAction::create();
  steps->addWait(0.5f);
  steps->addShow();
  steps->addMoveTo(1.f, Vec2(100, 0));
  steps->addMoveBy(1.f, Vec2(0, 50));
  steps->addScaleTo(0.5f, 3.f, 2.f);
  steps->addCall([](engine::Node*) { ++g_calls; });
  // 0.5 + 1 + 1 + 0.5; showing and calling take no time.
  EXPECT_FLOAT_EQ(steps->getDuration(), 3.f);
  n->runAction(steps);
  run(0.4f, 0.1f);
  EXPECT_FALSE(n->isVisible());
  run(0.6f, 0.1f);  // 1.0 s
  EXPECT_TRUE(n->isVisible());
  // The move began at 0.5 s, so it is halfway to 100.
  EXPECT_NEAR(n->getPositionX(), 50.f, 1e-3f);
  run(1.f, 0.1f);  // 2.0 s
  EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f);
  // The second move began at 1.5 s and is halfway through its 50.
  EXPECT_NEAR(n->getPositionY(), 25.f, 1e-3f);
  run(0.75f, 0.05f);  // 2.75 s
  // Scaling began at 2.5 s; halfway from 1 to 3 is 2, and from 1 to 2 is 1.5.
  EXPECT_NEAR(n->getScaleX(), 2.f, 1e-3f);
  EXPECT_NEAR(n->getScaleY(), 1.5f, 1e-3f);
  EXPECT_EQ(g_calls, 0);
  run(0.3f, 0.1f);
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(n->getPosition(), Vec2(100, 50));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(StepActionTest, EasesAndTheirRates) {
  struct Case {
    int type;
    float rate, t, eased;
  };
  // Type 1 raises t to the rate (0.5 squared is 0.25), type 2 to its inverse (the root of 0.25 is
  // 0.5), and type 0 leaves it alone, as does a rate of 0. The ends 0 and 1 stay put.
  for (const Case& c : {Case{1, 2.f, 0.5f, 0.25f}, Case{2, 2.f, 0.25f, 0.5f}, Case{0, 2.f, 0.3f, 0.3f},
                        Case{1, 0.f, 0.3f, 0.3f}, Case{1, 3.f, 1.f, 1.f}, Case{2, 3.f, 0.f, 0.f}}) {
    EXPECT_NEAR(StepAction::ease(c.type, c.rate, c.t), c.eased, 1e-6f) << c.type << " " << c.rate << " " << c.t;
  }
  engine::Node* n = node();
  StepAction* steps = StepAction::create();
  steps->addBezierTo(1.f, Vec2(0, 100), Vec2(100, 100), Vec2(100, 0), 1, 2.f);
  n->runAction(steps);
  run(0.5f, 0.1f);  // eased to 0.25 of the curve
  const Vec2 expected = engine::bezierPoint(Vec2(0, 0), Vec2(0, 100), Vec2(100, 100), Vec2(100, 0), 0.25f);
  EXPECT_NEAR(n->getPositionX(), expected.x, 1e-3f);
  EXPECT_NEAR(n->getPositionY(), expected.y, 1e-3f);
}

TEST_F(StepActionTest, ACallBackMayStopOrRebuildTheList) {
  engine::Node* n = node();
  // The reference keeps the list alive after the node drops it, so it can be refilled below.
  engine::RefPtr<StepAction> steps = StepAction::create();
  // Stops its own node: the move after it never runs.
  steps->addCall([](engine::Node* target) { target->stopAllActions(); });
  steps->addMoveTo(1.f, Vec2(500, 500));
  n->runAction(steps);
  run(2.f, 0.1f);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  // The same object, cleared and filled again, plays its new list.
  steps->clear();
  EXPECT_EQ(steps->getDuration(), 0.f);
  steps->addMoveTo(1.f, Vec2(10, 0));
  // At half speed, one second outside is 0.5 s of the list, hence x = 5, then 10.
  engine::Speed* slow = engine::Speed::create(steps, 0.5f);
  n->runAction(slow);
  run(1.f, 0.1f);
  EXPECT_NEAR(n->getPositionX(), 5.f, 1e-3f);
  run(1.f, 0.1f);
  EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3f);
}

}  // namespace
