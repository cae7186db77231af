// Easings: the curve of each kind at a few points, exact ends, rates that
// ease nothing, and reverses that swap in and out.
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/ActionMove.h"

namespace engine::action_tests {
namespace {

using EaseTest = ActionTest;

// The time of the check is a fraction of the duration, so 0.25 means 0.5 s into the 2 s move used
// below.
struct EaseCase {
  const char* name;
  std::function<ActionEase*(ActionInterval*)> wrap;
  float at;
  float expected;  // eased progress at `at`
};

TEST_F(EaseTest, CurvesThroughAMove) {
  // One constant serves all the sine rows. EaseSineIn and EaseSineOut cover 90 degrees and are
  // read half way, EaseSineInOut covers 180 degrees and is read at a quarter; each time the angle
  // is 45 degrees, where sine and cosine are equal.
  const float quarterCos = std::cos(3.14159265f / 4.f);  // cos 45 degrees
  const EaseCase cases[] = {
      {"EaseIn rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
      {"EaseIn rate 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.5f, 0.125f},
      {"EaseOut rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
      {"EaseInOut rate 2, first half", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f, 0.125f},
      {"EaseInOut rate 2, middle", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.5f, 0.5f},
      {"EaseInOut rate 2, second half", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f, 0.875f},
      {"EaseIn rate 0 is linear", [](ActionInterval* a) { return EaseIn::create(a, 0); }, 0.3f, 0.3f},
      {"EaseOut negative rate is linear", [](ActionInterval* a) { return EaseOut::create(a, -2); }, 0.3f, 0.3f},
      {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 1.f - quarterCos},
      {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, quarterCos},
      {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.25f, 0.5f * (1.f - quarterCos)},
  };
  for (const EaseCase& c : cases) {
    ProbeNode* node = makeNode();
    // A move of 100 along x turns the position into eased progress in percent, and easing must not
    // alter the duration.
    ActionEase* eased = c.wrap(MoveBy::create(2, {100, 0}));
    EXPECT_FLOAT_EQ(eased->getDuration(), 2.f) << c.name;
    node->runAction(eased);
    advance(2.f * c.at);
    EXPECT_NEAR(node->getPositionX(), 100.f * c.expected, 1e-3f) << c.name;
    // The rest of the time comes in seven steps, yet the curve must finish on exactly 1 so that
    // the node does not stop short of its target.
    advance(2.f * (1.f - c.at), 7);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f) << c.name << " ends exactly";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(EaseTest, ReverseSwapsInAndOutAroundTheReversedAction) {
  struct Case {
    const char* name;
    ActionEase* forward;
    // Checks the class of the reverse and, for EaseIn and EaseOut, that the rate is carried over
    // unchanged.
    std::function<bool(ActionEase*)> isReverseKind;
  } cases[] = {
      {"EaseIn", EaseIn::create(MoveBy::create(1, {10, 0}), 2),
       [](ActionEase* e) { return dynamic_cast<EaseOut*>(e) && static_cast<EaseOut*>(e)->getRate() == 2.f; }},
      {"EaseOut", EaseOut::create(MoveBy::create(1, {10, 0}), 3),
       [](ActionEase* e) { return dynamic_cast<EaseIn*>(e) && static_cast<EaseIn*>(e)->getRate() == 3.f; }},
      {"EaseInOut", EaseInOut::create(MoveBy::create(1, {10, 0}), 2),
       [](ActionEase* e) { return dynamic_cast<EaseInOut*>(e) != nullptr; }},
      {"EaseSineIn", EaseSineIn::create(MoveBy::create(1, {10, 0})),
       [](ActionEase* e) { return dynamic_cast<EaseSineOut*>(e) != nullptr; }},
      {"EaseSineOut", EaseSineOut::create(MoveBy::create(1, {10, 0})),
       [](ActionEase* e) { return dynamic_cast<EaseSineIn*>(e) != nullptr; }},
      {"EaseSineInOut", EaseSineInOut::create(MoveBy::create(1, {10, 0})),
       [](ActionEase* e) { return dynamic_cast<EaseSineInOut*>(e) != nullptr; }},
  };
  for (const auto& c : cases) {
    // The cast gives null both for a missing reverse and for one that is not an easing, so the
    // assertion below covers both.
    ActionEase* back = dynamic_cast<ActionEase*>(c.forward->reverse());
    ASSERT_NE(back, nullptr) << c.name;
    EXPECT_TRUE(c.isReverseKind(back)) << c.name;
    ProbeNode* node = makeNode();
    // The node starts where the forward move would have ended. The inner action is reversed too,
    // so it moves by -10 and ends at the origin.
    node->setPosition(10, 0);
    node->runAction(back);
    advance(1.f);
    expectPosition(*node, {0, 0}, std::string(c.name) + " reversed inner move");
  }
  // An easing can only be reversed if the action inside it can, and MoveTo cannot.
  EXPECT_EQ(EaseIn::create(MoveTo::create(1, {1, 1}), 2)->reverse(), nullptr);
  // Without an inner action there is nothing to ease, so creation itself returns null and callers
  // have to check for it.
  EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
  EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::action_tests
