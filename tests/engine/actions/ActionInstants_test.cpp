// One-step actions: visibility, mirroring, placing, removing the node and the
// call-backs, including the object a delayed call-back keeps alive.
#include "engine/actions/ActionInstants.h"

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Integer.h"

namespace engine::action_tests {
namespace {

using InstantTest = ActionTest;

// The prepare step puts the node into a state that the action will visibly change, where the
// default state would not do. Showing a node that is already visible, for instance, would prove
// nothing.
struct InstantCase {
  const char* name;
  std::function<void(ProbeNode&)> prepare;
  std::function<ActionInstant*()> make;
  std::function<bool(const ProbeNode&)> holds;
};

TEST_F(InstantTest, EachDoesItsJobInOneStep) {
  const InstantCase cases[] = {
      {"Show", [](ProbeNode& n) { n.setVisible(false); }, [] { return Show::create(); },
       [](const ProbeNode& n) { return n.isVisible(); }},
      {"Hide", [](ProbeNode&) {}, [] { return Hide::create(); },
       [](const ProbeNode& n) { return !n.isVisible(); }},
      {"ToggleVisibility hides a shown node", [](ProbeNode&) {}, [] { return ToggleVisibility::create(); },
       [](const ProbeNode& n) { return !n.isVisible(); }},
      {"ToggleVisibility shows a hidden node", [](ProbeNode& n) { n.setVisible(false); },
       [] { return ToggleVisibility::create(); }, [](const ProbeNode& n) { return n.isVisible(); }},
      {"FlipX on", [](ProbeNode&) {}, [] { return FlipX::create(true); },
       [](const ProbeNode& n) { return n.isFlippedX() && !n.isFlippedY(); }},
      {"FlipX off", [](ProbeNode& n) { n.setFlippedX(true); }, [] { return FlipX::create(false); },
       [](const ProbeNode& n) { return !n.isFlippedX(); }},
      {"FlipY on", [](ProbeNode&) {}, [] { return FlipY::create(true); },
       [](const ProbeNode& n) { return n.isFlippedY() && !n.isFlippedX(); }},
      {"Place", [](ProbeNode& n) { n.setPosition(5, 5); }, [] { return Place::create({-20, 300}); },
       [](const ProbeNode& n) { return n.getPosition() == Vec2(-20, 300); }},
  };
  for (const InstantCase& c : cases) {
    ProbeNode* node = makeNode();
    c.prepare(*node);
    node->runAction(c.make());
    // Instants need no time to pass, so a step of zero length must both apply them and remove them
    // from the node.
    advance(0.f);
    EXPECT_TRUE(c.holds(*node)) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

// Running an action and then its reverse must restore the whole recorded state and not just the
// property concerned.
TEST_F(InstantTest, ReversesUndo) {
  struct Case {
    const char* name;
    ActionInstant* action;
    bool startVisible;  // a state the action changes
  } cases[] = {
      {"Show", Show::create(), false},
      {"Hide", Hide::create(), true},
      {"ToggleVisibility", ToggleVisibility::create(), true},
      {"FlipX", FlipX::create(true), true},
      {"FlipY", FlipY::create(true), true},
  };
  for (const Case& c : cases) {
    ProbeNode* node = makeNode();
    node->setVisible(c.startVisible);
    // Taken after the start visibility is set and before anything runs, so it is the state the
    // reverse has to bring back.
    const NodeState before = stateOf(*node);
    ActionInstant* back = c.action->reverse();
    ASSERT_NE(back, nullptr) << c.name;
    node->runAction(c.action);
    // The action gets a step of its own before its reverse is added, so that the two are applied
    // one after the other.
    advance(0.f);
    node->runAction(back);
    advance(0.f);
    expectSameState(stateOf(*node), before, c.name);
  }
}

TEST_F(InstantTest, RemoveSelfTakesTheNodeOutWithOrWithoutCleanup) {
  for (bool cleanup : {true, false}) {
    for (bool copy : {false, true}) {  // a copy keeps the choice
      SCOPED_TRACE(std::string(cleanup ? "cleanup" : "no cleanup") + (copy ? ", copy" : ""));
      Node* parent = makeNode();
      ProbeNode* child = ProbeNode::create();
      // This child is not made by makeNode, so it is given the test's manager by hand. That has to
      // happen before runAction, or the steps below would not drive its actions.
      child->setActionManager(manager.get());
      parent->addChild(child);
      // Removal makes the parent drop its reference. This one keeps the child valid for the checks
      // that follow.
      RefPtr<ProbeNode> keep(child);
      // A rotation of 1 s is still unfinished after the 0.5 s step, so whether it is still
      // registered tells if the cleanup took place.
      child->runAction(RotateBy::create(1, 90));
      RemoveSelf* remove = RemoveSelf::create(cleanup);
      // Running the copy in place of the original shows that clone carries the cleanup flag along.
      child->runAction(copy ? remove->clone() : remove);
      advance(0.5f);
      EXPECT_EQ(child->getParent(), nullptr);
      EXPECT_EQ(parent->getChildrenCount(), 0u);
      // Cleanup stops the node's other actions; without it they stay (paused,
      // as the node is no longer in a running tree).
      EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
    }
  }
}

// Without an argument RemoveSelf cleans up, which stops the node's actions, including the sequence
// that is running it. The call-back behind it must be dropped both in that step and in the next
// one.
TEST_F(InstantTest, RemoveSelfEndsItsSequence) {
  Node* parent = makeNode();
  ProbeNode* child = ProbeNode::create();
  child->setActionManager(manager.get());
  parent->addChild(child);
  int calls = 0;
  child->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { ++calls; })));
  advance(0.1f);
  advance(0.1f);
  EXPECT_EQ(calls, 0) << "nothing runs after the node cleaned itself up";
}

// The three call-backs are instants, so one step of zero length runs them all, and the log also
// proves their order.
TEST_F(InstantTest, CallBacksReceiveTheirArguments) {
  ProbeNode* node = makeNode();
  std::vector<std::string> log;
  Integer* state = Integer::create(4);
  node->runAction(Sequence::create(
      CallFunc::create([&] { log.push_back("plain"); }),
      CallFuncN::create([&](Node* n) { log.push_back(n == node ? "node" : "wrong node"); }),
      CallFuncND::create(
          [&](Node* n, Ref* o) {
            // The object arrives as a plain Ref, so the call-back has to cast it back. A null or
            // an object of another type would be logged as wrong.
            auto* i = dynamic_cast<Integer*>(o);
            log.push_back(n == node && i ? "node+" + std::to_string(i->getValue()) : "wrong");
          },
          state)));
  advance(0.f);
  EXPECT_EQ(log, (std::vector<std::string>{"plain", "node", "node+4"}));
}

TEST_F(InstantTest, CallFuncNDKeepsItsObjectUntilItGoes) {
  bool alive = false;
  // Reports its own lifetime through a flag that belongs to the test, so the flag can still be
  // read after the object has been destroyed.
  struct Watched : Ref {
    explicit Watched(bool& flag) : _flag(flag) { _flag = true; }
    ~Watched() override { _flag = false; }
    bool& _flag;
  };
  // The test owns this first reference and gives it up by hand further down, once the call-backs
  // have taken theirs.
  auto* object = new Watched(alive);
  {
    RefPtr<CallFuncND> call(CallFuncND::create([](Node*, Ref*) {}, object));
    // The copy has to take a reference of its own to the object. Sharing the original's would
    // leave it with a dangling pointer once the original is destroyed.
    RefPtr<CallFuncND> copy(call->clone());
    object->release();  // only the call-backs hold it now
    call.reset();
    // Created actions are also held by the pool, so resetting the pointer alone does not destroy
    // the original. Draining the pool does, while the copy survives through its RefPtr.
    pool.clear();  // the original call-back is gone now
    EXPECT_TRUE(alive) << "the copy still holds the object";
    EXPECT_EQ(copy->getObject(), object);
  }
  // The copy's RefPtr ended with the block. Once the pool is drained as well, no call-back holds
  // the object any longer and its destructor must have run.
  pool.clear();
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace engine::action_tests
