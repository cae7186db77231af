// Scale and rotation actions: values part way and at the end, the short way
// round of RotateTo, and reverses.
#include "engine/actions/ActionTransform.h"

#include <functional>

#include "ActionTestSupport.h"

namespace engine::action_tests {
namespace {

using TransformTest = ActionTest;

// The start values are put on a fresh node before the action runs. Rows that only rotate expect a
// scale of 1 throughout, and rows that only scale expect a rotation of 0, so a change to the wrong
// property shows up.
struct TransformCase {
  const char* name;
  std::function<ActionInterval*()> make;  // every case lasts 2 s
  float startScaleX, startScaleY, startRotation;
  // {scaleX, scaleY, rotation} half way and at the end
  float mid[3];
  float end[3];
};

TEST_F(TransformTest, ScaleAndRotationPartWayAndAtTheEnd) {
  // RotateTo picks the smaller turn: from 350 to 10 it adds 20, passing 360 half way, and ends on
  // 10 rather than 370. A wound-up 740 counts as 20, so the way to 0 passes 10. ScaleBy
  // multiplies, so 3 by 2 ends at 6 with 4.5 half way. RotateBy keeps whole turns, down to -720.
  const TransformCase cases[] = {
      {"ScaleTo both", [] { return ScaleTo::create(2, 3); }, 1, 1, 0, {2, 2, 0}, {3, 3, 0}},
      {"ScaleTo per axis", [] { return ScaleTo::create(2, 2, 0.5f); }, 1, 1, 0, {1.5f, 0.75f, 0}, {2, 0.5f, 0}},
      {"ScaleTo down to nothing", [] { return ScaleTo::create(2, 0); }, 4, 2, 0, {2, 1, 0}, {0, 0, 0}},
      {"ScaleBy multiplies the start", [] { return ScaleBy::create(2, 2); }, 3, 0.5f, 0, {4.5f, 0.75f, 0}, {6, 1, 0}},
      {"ScaleBy per axis", [] { return ScaleBy::create(2, 0.5f, 4); }, 2, 1, 0, {1.5f, 2.5f, 0}, {1, 4, 0}},
      {"RotateTo clockwise", [] { return RotateTo::create(2, 90); }, 1, 1, 0, {1, 1, 45}, {1, 1, 90}},
      {"RotateTo crosses 360 the short way", [] { return RotateTo::create(2, 10); }, 1, 1, 350, {1, 1, 360}, {1, 1, 10}},
      {"RotateTo turns back the short way", [] { return RotateTo::create(2, -30); }, 1, 1, 30, {1, 1, 0}, {1, 1, -30}},
      {"RotateTo from a wound-up angle", [] { return RotateTo::create(2, 0); }, 1, 1, 740, {1, 1, 10}, {1, 1, 0}},
      {"RotateBy adds", [] { return RotateBy::create(2, 90); }, 1, 1, 30, {1, 1, 75}, {1, 1, 120}},
      {"RotateBy more than a turn", [] { return RotateBy::create(2, -720); }, 1, 1, 0, {1, 1, -360}, {1, 1, -720}},
  };
  for (const TransformCase& c : cases) {
    ProbeNode* node = makeNode();
    node->setScale(c.startScaleX, c.startScaleY);
    node->setRotation(c.startRotation);
    node->runAction(c.make());
    advance(1.f);
    EXPECT_NEAR(node->getScaleX(), c.mid[0], 1e-4f) << c.name;
    EXPECT_NEAR(node->getScaleY(), c.mid[1], 1e-4f) << c.name;
    EXPECT_NEAR(node->getRotation(), c.mid[2], 1e-3f) << c.name;
    // The second half runs in 30 steps after one big step, and the end is checked more tightly
    // than the middle, so step rounding must not remain in the final values.
    advance(1.f, 30);
    EXPECT_FLOAT_EQ(node->getScaleX(), c.end[0]) << c.name;
    EXPECT_FLOAT_EQ(node->getScaleY(), c.end[1]) << c.name;
    EXPECT_FLOAT_EQ(node->getRotation(), c.end[2]) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(TransformTest, ReversesUndoTheChange) {
  ProbeNode* node = makeNode();
  node->setScale(1.5f, 2.f);
  node->setRotation(10);
  ScaleBy* grow = ScaleBy::create(1, 2, 4);
  RotateBy* turn = RotateBy::create(1, 75);
  node->runAction(grow);
  node->runAction(turn);
  advance(1.f);
  // After the first second the scale is {3, 8} and the rotation 85. The reverses apply the factors
  // 1/2 and 1/4 and the angle -75, starting from those values and not from the original ones.
  node->runAction(grow->reverse());
  node->runAction(turn->reverse());
  advance(1.f);
  EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
  EXPECT_NEAR(node->getScaleY(), 2.f, 1e-5f);
  EXPECT_NEAR(node->getRotation(), 10.f, 1e-4f);
  EXPECT_EQ(ScaleBy::create(1, 0, 1)->reverse(), nullptr) << "nothing undoes a scale to 0";
  // Absolute targets do not record what they replaced, so there is nothing to build a reverse
  // from.
  EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
  EXPECT_EQ(RotateTo::create(1, 2)->reverse(), nullptr);
}

}  // namespace
}  // namespace engine::action_tests
