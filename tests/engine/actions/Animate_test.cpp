// Frame animation: which frame shows when, loops, restoring the frame shown
// before, endless repetition, reversal, and nodes that show no frames.
#include "engine/actions/Animate.h"

#include "ActionTestSupport.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"

namespace engine::action_tests {
namespace {

using AnimateTest = ActionTest;

TEST_F(AnimateTest, FramesChangeOnTheirDelay) {
  // Three frames of 0.1 s, two loops: 0.6 s in all.
  SpriteFrame* f[] = {makeFrame(), makeFrame(), makeFrame()};
  Animation* anim = Animation::create({f[0], f[1], f[2]}, 0.1f, 2);
  Animate* animate = Animate::create(anim);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
  ProbeNode* node = makeNode();
  node->runAction(animate);
  // A loop lasts 0.3 s, so 0.31 s is the first frame of loop two and 0.45 s its second. The last
  // probe lies past the 0.6 s, where the last frame stays on show.
  struct Probe {
    float at;
    int frame;
  } probes[] = {{0.01f, 0}, {0.11f, 1}, {0.25f, 2}, {0.31f, 0}, {0.45f, 1}, {0.55f, 2}, {0.7f, 2}};
  float now = 0.f;
  for (const Probe& p : probes) {
    advance(p.at - now);
    now = p.at;
    EXPECT_EQ(node->getDisplayFrame(), f[p.frame]) << "at " << p.at;
  }
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Three frames in two loops make 6 sets. The seventh probe, after the end, must not add another.
  EXPECT_EQ(node->frameSets(), 6) << "each frame is set once per loop, not every step";
}

TEST_F(AnimateTest, RestoreOriginalFrameWhenAsked) {
  for (bool restore : {true, false}) {
    SpriteFrame* before = makeFrame();
    SpriteFrame* a = makeFrame();
    SpriteFrame* b = makeFrame();
    // The restore flag belongs to the animation, so each pass builds its own.
    Animation* anim = Animation::create({a, b}, 0.1f);
    anim->setRestoreOriginalFrame(restore);
    ProbeNode* node = makeNode();
    node->setDisplayFrame(before);
    node->runAction(Animate::create(anim));
    advance(0.15f);
    EXPECT_EQ(node->getDisplayFrame(), b);
    // This reaches 0.25 s, past the total of 0.2 s, so the action has ended and the flag decides
    // which frame is left.
    advance(0.1f);
    EXPECT_EQ(node->getDisplayFrame(), restore ? before : b) << restore;
  }
}

TEST_F(AnimateTest, StoppedEarlyAlsoRestores) {
  SpriteFrame* before = makeFrame();
  Animation* anim = Animation::create({makeFrame(), makeFrame()}, 0.5f);
  anim->setRestoreOriginalFrame(true);
  ProbeNode* node = makeNode();
  node->setDisplayFrame(before);
  node->runAction(Animate::create(anim));
  // At 0.6 s of 1 s the second frame is showing. Restoring must therefore be part of stopping and
  // not only of reaching the end.
  advance(0.6f);
  node->stopAllActions();
  EXPECT_EQ(node->getDisplayFrame(), before);
}

TEST_F(AnimateTest, RepeatForeverKeepsCycling) {
  SpriteFrame* f[] = {makeFrame(), makeFrame()};
  ProbeNode* node = makeNode();
  node->runAction(RepeatForever::create(Animate::create(Animation::create({f[0], f[1]}, 0.25f))));
  int frameAt[8];
  for (int& i : frameAt) {
    // Each probe falls exactly on a frame change, as 0.125 s is exact in binary. The time 0.25 s
    // already shows the second frame, and 0.5 s, the end of the round, already shows the first.
    advance(0.25f, 2);
    // Any other frame, or none, becomes -1, which matches no expected value.
    i = node->getDisplayFrame() == f[0] ? 0 : (node->getDisplayFrame() == f[1] ? 1 : -1);
  }
  // The wrap at the end of each round lands on the first frame again.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frameAt[i], (i + 1) % 2) << "after step " << i;
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, ReversePlaysTheFramesBackwards) {
  SpriteFrame* f[] = {makeFrame(), makeFrame(), makeFrame()};
  Animate* back = Animate::create(Animation::create({f[0], f[1], f[2]}, 0.1f))->reverse();
  ASSERT_NE(back, nullptr);
  ProbeNode* node = makeNode();
  node->runAction(back);
  advance(0.05f);
  EXPECT_EQ(node->getDisplayFrame(), f[2]);
  // At 0.25 s the reversed animation is in its third slot, which holds the frame that came first
  // in the original order.
  advance(0.2f);
  EXPECT_EQ(node->getDisplayFrame(), f[0]);
}

TEST_F(AnimateTest, NodesWithoutFramesAndEmptyAnimationsOnlyTakeTime) {
  Node* plain = Node::create();
  plain->setActionManager(manager.get());
  plain->onEnter();
  plain->runAction(Animate::create(Animation::create({makeFrame()}, 0.2f)));
  ProbeNode* node = makeNode();
  // An animation without frames has no length to wait for, so this action is gone by the end of
  // the test without having set a frame.
  node->runAction(Animate::create(Animation::create()));
  advance(0.1f);
  // Half way through its 0.2 s the action still runs, although the plain node has no way to show
  // the frame.
  EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getDisplayFrame(), nullptr);
  advance(0.1f);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
  plain->onExit();
}

}  // namespace
}  // namespace engine::action_tests
