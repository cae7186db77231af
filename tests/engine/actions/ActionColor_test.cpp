// Fades and tints: values part way and at the end, the full ramps of FadeIn
// and FadeOut, clamping of tint deltas, and reverses.
#include "engine/actions/ActionColor.h"

#include <functional>

#include "ActionTestSupport.h"

namespace engine::action_tests {
namespace {

using ColorTest = ActionTest;

// Each row sets the node's start state and the values expected at 0.5 s and at 1 s. The factory
// lets the action be built inside the loop, just before it runs.
struct ColorCase {
  const char* name;
  std::function<ActionInterval*()> make;  // every case lasts 1 s
  int startOpacity;
  Color3B startColor;
  int midOpacity, endOpacity;
  Color3B midColor, endColor;
};

// Halves round up: TintTo from white gives 127.5 -> 128 and 177.5 -> 178. In the clamping row the
// blue channel reads 150 half way, which is half of the full 300, so the limit applies to the
// resulting channel and not to the delta.
TEST_F(ColorTest, OpacityAndColourPartWayAndAtTheEnd) {
  const Color3B white = Color3B::white();
  const ColorCase cases[] = {
      {"FadeTo from the current opacity", [] { return FadeTo::create(1, 55); }, 255, white, 155, 55, white, white},
      {"FadeTo upwards", [] { return FadeTo::create(1, 200); }, 100, white, 150, 200, white, white},
      // 127.5 rounds to 128 either way.
      {"FadeIn runs 0 to 255 even when opaque", [] { return FadeIn::create(1); }, 255, white, 128, 255, white, white},
      {"FadeOut runs 255 to 0 from any start", [] { return FadeOut::create(1); }, 40, white, 128, 0, white, white},
      {"TintTo", [] { return TintTo::create(1, 0, 100, 255); }, 255, white, 255, 255, {128, 178, 255}, {0, 100, 255}},
      {"TintTo from a colour", [] { return TintTo::create(1, 126, 126, 126); }, 255, {255, 0, 126}, 255, 255, {191, 63, 126}, {126, 126, 126}},
      {"TintBy deltas", [] { return TintBy::create(1, -100, 50, 0); }, 255, {200, 200, 200}, 255, 255, {150, 225, 200}, {100, 250, 200}},
      {"TintBy clamps each channel", [] { return TintBy::create(1, 100, -100, 300); }, 255, {250, 10, 0}, 255, 255, {255, 0, 150}, {255, 0, 255}},
  };
  for (const ColorCase& c : cases) {
    ProbeNode* node = makeNode();
    // Opacity and colour must be in place before the action runs, because FadeTo and the tints
    // take their starting point from the node.
    node->setOpacity(static_cast<uint8_t>(c.startOpacity));
    node->setColor(c.startColor);
    node->runAction(c.make());
    advance(0.5f);
    EXPECT_EQ(node->getOpacity(), c.midOpacity) << c.name;
    EXPECT_EQ(node->getColor(), c.midColor) << c.name;
    // Reaching the end in seven steps adds up inexact fractions, and the final values must still
    // be exact.
    advance(0.5f, 7);
    EXPECT_EQ(node->getOpacity(), c.endOpacity) << c.name;
    EXPECT_EQ(node->getColor(), c.endColor) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(ColorTest, ReversesRunTheOtherWay) {
  struct Case {
    const char* name;
    ActionInterval* forward;
    // The start has to match where a fade's ramp begins, 0 for FadeIn and 255 for FadeOut, or the
    // round trip could not return to it. The tint goes from {200, 150, 100} to {145, 50, 95}, so
    // no channel is clamped and nothing is lost on the way back.
    int opacity;
    Color3B color;
  } cases[] = {
      {"FadeIn then its reverse", FadeIn::create(1), 0, Color3B::white()},
      {"FadeOut then its reverse", FadeOut::create(1), 255, Color3B::white()},
      {"TintBy then its reverse", TintBy::create(1, -55, -100, -5), 255, {200, 150, 100}},
  };
  for (const Case& c : cases) {
    ProbeNode* node = makeNode();
    node->setOpacity(static_cast<uint8_t>(c.opacity));
    node->setColor(c.color);
    // The reverse is taken before the forward action has run, so it can depend only on the
    // parameters given at creation.
    ActionInterval* back = c.forward->reverse();
    ASSERT_NE(back, nullptr) << c.name;
    node->runAction(c.forward);
    advance(1.f);
    node->runAction(back);
    advance(1.f);
    EXPECT_EQ(node->getOpacity(), c.opacity) << c.name;
    EXPECT_EQ(node->getColor(), c.color) << c.name;
  }
  // These two know only their target. The value to go back to is not part of the action, so there
  // is no reverse and callers must expect null.
  EXPECT_EQ(FadeTo::create(1, 3)->reverse(), nullptr);
  EXPECT_EQ(TintTo::create(1, 3, 3, 3)->reverse(), nullptr);
}

}  // namespace
}  // namespace engine::action_tests
