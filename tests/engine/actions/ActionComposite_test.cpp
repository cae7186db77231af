// Sequences, spawns and waits: timing of the children, children starting
// where the node is when they are reached, zero-length parts, call-backs that
// stop their own sequence, reverses, and copies that run independently.
#include "engine/actions/ActionComposite.h"

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animation.h"

namespace engine::action_tests {
namespace {

using CompositeTest = ActionTest;

TEST_F(CompositeTest, SequenceRunsItsChildrenInTurn) {
  ProbeNode* node = makeNode();
  // The call-backs append to this local by reference, so it must outlive the running sequence.
  std::vector<std::string> log;
  Sequence* seq = Sequence::create(MoveBy::create(1, {100, 0}),
                                   CallFunc::create([&] { log.push_back("between"); }),
                                   MoveBy::create(1, {0, 100}), DelayTime::create(0.5f),
                                   CallFunc::create([&] { log.push_back("end"); }));
  // Only the timed children count: 1 + 1 + 0.5, with the two call-backs adding nothing.
  EXPECT_FLOAT_EQ(seq->getDuration(), 2.5f);
  node->runAction(seq);
  // step is the time since the previous row, not since the start. The second row goes from 0.5 to
  // 1.25 in one update, so it finishes the first move, fires the call-back and spends the
  // remaining 0.25 on the second move, giving y = 25. The last two rows stop just before and at
  // 2.5, to show that the closing call-back waits for the full delay.
  struct Probe {
    float step;
    Vec2 position;
    std::vector<std::string> log;
  } probes[] = {
      {0.5f, {50, 0}, {}},
      {0.75f, {100, 25}, {"between"}},
      {0.75f, {100, 100}, {"between"}},
      {0.49f, {100, 100}, {"between"}},
      {0.01f, {100, 100}, {"between", "end"}},
  };
  for (const Probe& p : probes) {
    advance(p.step);
    expectPosition(*node, p.position, "sequence position");
    EXPECT_EQ(log, p.log);
  }
  // A finished sequence must also leave the manager, not merely stop changing the node.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, ChildrenStartWhereTheNodeIsWhenReached) {
  ProbeNode* node = makeNode();
  node->runAction(Sequence::create(Place::create({50, 50}), MoveBy::create(1, {10, 0}),
                                   MoveTo::create(1, {0, 0}), ScaleBy::create(1, 2),
                                   ScaleBy::create(1, 2)));
  // Place puts the node at (50, 50) and the first second moves it to (60, 50). Half of MoveTo's
  // second then gives (30, 25). Had MoveTo taken its start when the sequence began, the node would
  // be elsewhere.
  advance(1.5f, 3);
  expectPosition(*node, {30, 25}, "MoveTo picked up from (60, 50)");
  // This brings the total to 4 s, the end of both scalings: 1 to 2, then 2 to 4. If both had read
  // the scale at the outset, the result would be 2.
  advance(2.5f, 5);
  EXPECT_FLOAT_EQ(node->getScale(), 4.f) << "second ScaleBy starts from the first's end";
}

TEST_F(CompositeTest, SpawnRunsTogetherForTheLongestChild) {
  ProbeNode* node = makeNode();
  int calls = 0;
  // The children share one clock and the longest, the 2 s rotation, sets the length. Shorter ones
  // must hold their end values until it finishes.
  Spawn* spawn = Spawn::create(MoveBy::create(1, {100, 0}), RotateBy::create(2, 90),
                               CallFunc::create([&] { ++calls; }), FadeTo::create(0.5f, 0));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 2.f);
  node->runAction(spawn);
  advance(0.25f);
  EXPECT_EQ(calls, 1) << "instant child runs at the start";
  expectPosition(*node, {25, 0}, "quarter way");
  // Half of the 0.5 s fade has passed, so 255 falls to 127.5, which is expected to round up.
  EXPECT_EQ(node->getOpacity(), 128);
  advance(0.75f);
  expectPosition(*node, {100, 0}, "move done");
  EXPECT_FLOAT_EQ(node->getRotation(), 45.f);
  // The fade ended at 0.5 s; its result has to stay in place while the spawn goes on.
  EXPECT_EQ(node->getOpacity(), 0);
  advance(1.f);
  EXPECT_FLOAT_EQ(node->getRotation(), 90.f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, VectorAndListFormsAgree) {
  Sequence* listed = Sequence::create(DelayTime::create(0.5f), MoveBy::create(1, {1, 1}));
  // The null takes up no place, so three entries give two children and the same 1.5 s as the
  // listed form.
  Sequence* vectored = Sequence::create({DelayTime::create(0.5f), nullptr, MoveBy::create(1, {1, 1})});
  EXPECT_EQ(listed->getActions().size(), 2u);
  EXPECT_EQ(vectored->getActions().size(), 2u) << "null entries are skipped";
  EXPECT_FLOAT_EQ(listed->getDuration(), vectored->getDuration());
  Spawn* spawn = Spawn::create({nullptr, DelayTime::create(3)});
  EXPECT_EQ(spawn->getActions().size(), 1u);
  EXPECT_FLOAT_EQ(spawn->getDuration(), 3.f);
}

TEST_F(CompositeTest, ZeroLengthActionsCompleteInTheirFirstStep) {
  // The table stores factories, so each action is created only when its case runs; holds then
  // inspects the node after a single update.
  struct Case {
    const char* name;
    std::function<Action*()> make;
    std::function<bool(const ProbeNode&)> holds;
  } cases[] = {
      {"MoveTo", [] { return MoveTo::create(0, {7, 8}); },
       [](const ProbeNode& n) { return n.getPosition() == Vec2(7, 8); }},
      {"MoveBy", [] { return MoveBy::create(0, {7, 8}); },
       [](const ProbeNode& n) { return n.getPosition() == Vec2(7, 8); }},
      {"TintTo", [] { return TintTo::create(0, 255, 0, 0); },
       [](const ProbeNode& n) { return n.getColor() == Color3B(255, 0, 0); }},
      {"FadeOut", [] { return FadeOut::create(0); }, [](const ProbeNode& n) { return n.getOpacity() == 0; }},
      {"ScaleTo", [] { return ScaleTo::create(0, 3); }, [](const ProbeNode& n) { return n.getScale() == 3.f; }},
      {"RotateBy", [] { return RotateBy::create(0, 30); }, [](const ProbeNode& n) { return n.getRotation() == 30.f; }},
      {"ProgressTo", [] { return ProgressTo::create(0, 60); }, [](const ProbeNode& n) { return n.getPercentage() == 60.f; }},
      {"DelayTime", [] { return DelayTime::create(0); }, [](const ProbeNode&) { return true; }},
      {"empty Sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); },
       [](const ProbeNode&) { return true; }},
      {"empty Spawn", [] { return Spawn::create(std::vector<FiniteTimeAction*>{}); },
       [](const ProbeNode&) { return true; }},
      {"Sequence of zero-length parts", [] {
         // All three parts must finish within the same update; a sequence that moved on by one
         // child per step would leave the node visible.
         return Sequence::create(TintTo::create(0, 1, 2, 3), MoveTo::create(0, {4, 5}), Hide::create());
       },
       [](const ProbeNode& n) {
         return n.getColor() == Color3B(1, 2, 3) && n.getPosition() == Vec2(4, 5) && !n.isVisible();
       }},
      {"Spawn of zero-length parts", [] { return Spawn::create(FadeTo::create(0, 9), ScaleTo::create(0, 2)); },
       [](const ProbeNode& n) { return n.getOpacity() == 9 && n.getScale() == 2.f; }},
      {"eased zero-length move", [] { return EaseIn::create(MoveTo::create(0, {1, 1}), 2); },
       [](const ProbeNode& n) { return n.getPosition() == Vec2(1, 1); }},
  };
  for (const auto& c : cases) {
    ProbeNode* node = makeNode();
    node->runAction(c.make());
    // One ordinary frame has to apply the end value and also retire the action. With a duration of
    // zero, progress cannot be found by dividing by it.
    advance(1.f / 60.f);
    EXPECT_TRUE(c.holds(*node)) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(CompositeTest, ZeroLengthTintThenWaitShowsTheTintAtOnce) {
  ProbeNode* node = makeNode();
  node->runAction(Sequence::create(TintTo::create(0, 255, 0, 0), DelayTime::create(1),
                                   TintTo::create(0, 255, 255, 255)));
  // Even an update of zero seconds starts the sequence and applies the first tint, without waiting
  // for time to pass.
  advance(0.f);
  EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
  advance(0.99f);
  EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
  // The steps add up to 1.01 s, just beyond the delay, so the closing tint is reached here and not
  // at 0.99.
  advance(0.02f);
  EXPECT_EQ(node->getColor(), Color3B::white());
}

TEST_F(CompositeTest, CallBackStoppingItsSequenceEndsIt) {
  ProbeNode* node = makeNode();
  int after = 0;
  // The call-back removes the sequence from the node while that sequence is still in the middle of
  // its own step, so the sequence must notice this before it goes on to the next child.
  node->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}),
                                   CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                   CallFunc::create([&] { ++after; }), MoveBy::create(1, {100, 0})));
  // This step overshoots the 0.1 s move by 0.1 s. That surplus must not reach the children after
  // the stop, or the count would rise and the node would pass x = 1.
  advance(0.2f);
  // A further step shows that the stopped sequence is not picked up again later.
  advance(0.5f);
  EXPECT_EQ(after, 0);
  expectPosition(*node, {1, 0}, "nothing after the stop");
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, SequenceReverseRunsBackwards) {
  ProbeNode* node = makeNode();
  Sequence* there = Sequence::create(MoveBy::create(1, {100, 0}), RotateBy::create(1, 90),
                                     MoveBy::create(1, {0, 50}));
  // The reverse is built before anything has run, so it can draw only on the children's relative
  // amounts, not on where the node will be.
  Sequence* back = there->reverse();
  // reverse can return null, as the end of this test shows, so the test stops here before handing
  // the result to another sequence.
  ASSERT_NE(back, nullptr);
  node->runAction(Sequence::create(there, back));
  advance(3.f, 6);
  expectPosition(*node, {100, 50}, "there");
  // Half a second into the way back, the 50 of the last move is half undone while the rotation,
  // second in line, is still at its full 90.
  advance(0.5f);
  expectPosition(*node, {100, 25}, "the last move is undone first");
  EXPECT_FLOAT_EQ(node->getRotation(), 90.f);
  advance(2.5f, 5);
  expectPosition(*node, {0, 0}, "back");
  EXPECT_NEAR(node->getRotation(), 0.f, 1e-4f);
  // MoveTo holds only its destination, so it has no reverse, and a single such child makes the
  // reverse of the whole sequence null.
  EXPECT_EQ(Sequence::create(MoveTo::create(1, {1, 1}), DelayTime::create(1))->reverse(), nullptr)
      << "a child without a reverse";
}

TEST_F(CompositeTest, SpawnReverseEndsAllChildrenTogether) {
  ProbeNode* node = makeNode();
  Spawn* out = Spawn::create(MoveBy::create(2, {100, 0}), RotateBy::create(1, 90));
  Spawn* back = out->reverse();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), 2.f);
  node->runAction(Sequence::create(out, back));
  advance(2.f);
  // On the way out the rotation is done after 1 s and rests for the second. Played backwards, the
  // rest comes first, so after 1 s the angle is still 90 while the move is already half undone.
  // Starting both reversed children together would give 0 here.
  advance(1.f);
  EXPECT_FLOAT_EQ(node->getRotation(), 90.f) << "the shorter child waits in the reverse";
  expectPosition(*node, {50, 0}, "half way back");
  advance(1.f);
  EXPECT_NEAR(node->getRotation(), 0.f, 1e-4f);
  expectPosition(*node, {0, 0}, "back");
}

TEST_F(CompositeTest, CopiesRunIndependently) {
  // Both actions made for the Animate case use this one animation. The state comparison checks
  // frames by pointer, so separately made frames would never match.
  RefPtr<Animation> threeFrames(Animation::create({makeFrame(), makeFrame(), makeFrame()}, 0.5f));
  struct Case {
    const char* name;
    std::function<Action*()> make;  // none longer than 2 s, unless endless
    bool endless = false;           // never ends, so the two are not compared at the end
  } cases[] = {
      {"MoveBy", [] { return MoveBy::create(2, {40, 20}); }},
      {"BezierTo", [] { return BezierTo::create(2, {{9, 9}, {0, 50}, {30, 80}}); }},
      {"JumpBy", [] { return JumpBy::create(2, {10, 0}, 20, 3); }},
      {"ScaleBy", [] { return ScaleBy::create(2, 3, 0.5f); }},
      {"RotateTo", [] { return RotateTo::create(2, 120); }},
      {"FadeTo", [] { return FadeTo::create(2, 10); }},
      {"TintBy", [] { return TintBy::create(2, -100, -50, 0); }},
      {"ProgressFromTo", [] { return ProgressFromTo::create(2, 10, 90); }},
      {"Sequence", [] {
         // The copy is taken at 1 s, where the move ends and the hide is due. It has to begin
         // again from the flip and not from the child reached by then.
         return Sequence::create(FlipX::create(true), MoveBy::create(1, {5, 0}), Hide::create(),
                                 FadeOut::create(1));
       }},
      {"Spawn", [] { return Spawn::create(MoveTo::create(2, {3, 3}), TintTo::create(1, 0, 0, 0)); }},
      {"Repeat", [] { return Repeat::create(RotateBy::create(0.5f, 10), 4); }},
      {"EaseInOut", [] { return EaseInOut::create(MoveBy::create(2, {8, 8}), 3); }},
      {"EaseSineOut", [] { return EaseSineOut::create(ScaleTo::create(2, 2)); }},
      {"Speed", [] { return Speed::create(MoveBy::create(4, {20, 0}), 2); }},
      {"Animate", [&] { return Animate::create(threeFrames.get()); }},
      {"MoveTo", [] { return MoveTo::create(2, {-30, 12}); }},
      {"BezierBy", [] { return BezierBy::create(2, {{0, 40}, {20, 40}, {20, 0}}); }},
      {"JumpTo", [] { return JumpTo::create(2, {50, 5}, 30, 2); }},
      {"ScaleTo", [] { return ScaleTo::create(2, 0.25f, 2); }},
      {"RotateBy", [] { return RotateBy::create(2, -75); }},
      {"FadeIn", [] { return FadeIn::create(2); }},
      {"TintTo", [] { return TintTo::create(2, 10, 200, 90); }},
      {"ProgressTo", [] { return ProgressTo::create(2, 80); }},
      {"EaseIn", [] { return EaseIn::create(MoveBy::create(2, {30, 0}), 2); }},
      {"EaseOut", [] { return EaseOut::create(RotateBy::create(2, 90), 3); }},
      {"EaseSineIn", [] { return EaseSineIn::create(FadeTo::create(2, 0)); }},
      {"EaseSineInOut", [] { return EaseSineInOut::create(ScaleBy::create(2, 2)); }},
      {"instants after a delay", [] {
         // The delay puts the instant children at 1.5 s, after the moment of copying, so original
         // and copy each have to run them on their own node.
         return Sequence::create(Hide::create(), DelayTime::create(1.5f), ToggleVisibility::create(),
                                 FlipY::create(true), Place::create({5, 6}), Show::create());
       }},
      {"CallFuncN acts on its own target", [] {
         // Each run turns its own node by 7. A copy that kept the original's target would turn the
         // first node twice and leave the second at 0.
         return Sequence::create(DelayTime::create(1.5f), CallFuncN::create([](Node* n) {
                                   n->setRotation(n->getRotation() + 7);
                                 }));
       }},
      {"RepeatForever", [] { return RepeatForever::create(RotateBy::create(0.75f, 30)); }, true},
      {"Speed of a RepeatForever body", [] {
         return Speed::create(RepeatForever::create(MoveBy::create(0.5f, {4, 0})), 0.5f);
       }, true},
  };
  // Each case has its own three nodes. Those of earlier cases stay in the manager and are stepped
  // along, endless actions included, until TearDown removes them.
  for (const auto& c : cases) {
    ProbeNode* first = makeNode();
    ProbeNode* second = makeNode();
    ProbeNode* fresh = makeNode();
    Action* original = c.make();
    first->runAction(original);
    advance(1.f);
    // The copy is taken from a running action: it must start from scratch,
    // and running it must not disturb the original's second half.
    second->runAction(original->clone());
    // A newly made action on an untouched node, started at the same moment as the copy, serves as
    // the reference for it.
    fresh->runAction(c.make());
    advance(1.f);
    expectSameState(stateOf(*second), stateOf(*fresh), std::string(c.name) + ": copy runs like a new one");
    // The original is always 1 s ahead of its copy, so endless actions never meet: after 3 s and 2
    // s, a turn of 30 per 0.75 s has reached 120 and 80.
    if (c.endless) continue;
    // The copy now reaches 2 s and the original 3 s. With no finite case longer than 2 s, both
    // have ended and rest on their final values, which makes them comparable despite the different
    // start times.
    advance(1.f, 4);
    expectSameState(stateOf(*first), stateOf(*second), std::string(c.name) + ": both end alike");
  }
}

}  // namespace
}  // namespace engine::action_tests
