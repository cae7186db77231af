// The action manager: tags, pausing, starting a kept action later, cloning,
// and actions that edit the manager from inside their own step.
#include "engine/scene/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Slides along x by `distance` over its duration, adding to whatever else
// moves the node, and runs an optional hook after every update.
class Slide : public ActionInterval {
 public:
  static Slide* create(float duration, float distance, std::function<void(Slide*)> hook = nullptr) {
    return engine::makeAutoreleased(new Slide(distance, std::move(hook)), [&](Slide& action) {
      action.initWithDuration(duration);
    });
  }
  Slide* clone() const override { return create(_duration, _distance, _hook); }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    _lastT = 0.f;
  }
  void update(float t) override {
    _target->setPositionX(_target->getPositionX() + _distance * (t - _lastT));
    _lastT = t;
    if (_hook) _hook(this);
  }
  void stop() override {
    ++stops;
    ActionInterval::stop();
  }
  int stops = 0;

 private:
  Slide(float distance, std::function<void(Slide*)> hook) : _distance(distance), _hook(std::move(hook)) {}
  float _distance;
  float _lastT = 0.f;
  std::function<void(Slide*)> _hook;
};

class Mortal : public Node {
 public:
  static Mortal* create(bool* destroyed) {
    return engine::makeAutoreleased(new Mortal(destroyed), engine::noInit);
  }
  ~Mortal() override { *_destroyed = true; }

 private:
  explicit Mortal(bool* destroyed) : _destroyed(destroyed) {}
  bool* _destroyed;
};

class ActionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { manager = ActionManager::create(); }
  void TearDown() override {
    manager->removeAllActions();  // nodes with running actions and their manager hold each other
    manager.reset();
    pool.clear();
    Director::resetInstance();
  }
  /// A node using the test's manager.
  Node* makeNode() {
    Node* node = Node::create();
    node->setActionManager(manager.get());
    return node;
  }
  /// Starts unpaused (Node::runAction would pause it: the node is not in a running tree).
  void run(Node* node, Action* action) { manager->addAction(action, node, false); }
  AutoreleasePool pool;
  RefPtr<ActionManager> manager;
};

TEST_F(ActionManagerTest, FinishedActionIsStoppedOnceAndDropped) {
  Node* node = makeNode();
  Slide* slide = Slide::create(0.5f, 10.f);
  manager->addAction(slide, node, false);
  RefPtr<Slide> keep(slide);
  for (int i = 0; i < 4; ++i) manager->update(0.125f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
  EXPECT_EQ(slide->stops, 1);
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
  EXPECT_EQ(slide->getTarget(), nullptr);
  EXPECT_EQ(slide->getOriginalTarget(), node);
  manager->update(0.125f);
  EXPECT_EQ(slide->stops, 1);
}

// Removing targets leaves holes that are closed later: the targets left keep
// their order of first action, removed ones are let go at once, and a target
// that starts again goes last.
TEST_F(ActionManagerTest, RemovingTargetsKeepsTheOthersInOrderAndReleasesAtOnce) {
  std::vector<std::string> steps;
  std::vector<RefPtr<Node>> nodes;
  for (int i = 0; i < 8; ++i) {
    nodes.emplace_back(makeNode());
    const std::string name(1, static_cast<char>('a' + i));
    run(nodes.back().get(), Slide::create(10.f, 0.f, [&steps, name](Slide*) { steps.push_back(name); }));
  }
  pool.clear();
  for (int i : {1, 2, 4, 5, 6}) {
    manager->removeAllActionsFromTarget(nodes[static_cast<size_t>(i)].get());
    EXPECT_EQ(nodes[static_cast<size_t>(i)]->getReferenceCount(), 1u) << "node " << i;
  }
  run(nodes[2].get(), Slide::create(10.f, 0.f, [&steps](Slide*) { steps.push_back("c again"); }));
  manager->update(0.1f);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "d", "h", "c again"}));
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstMatch) {
  Node* node = makeNode();
  Slide* a = Slide::create(1, 1);
  Slide* b = Slide::create(1, 1);
  Slide* c = Slide::create(1, 1);
  a->setTag(888);
  b->setTag(888);
  c->setTag(8808);
  for (Slide* s : {a, b, c}) manager->addAction(s, node, false);
  EXPECT_EQ(manager->getActionByTag(888, node), a);
  EXPECT_EQ(manager->getActionByTag(110, node), nullptr);
  manager->removeActionByTag(888, node);
  EXPECT_EQ(manager->getActionByTag(888, node), b);
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 2u);
  node->stopAllActions();
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionManagerTest, KeptActionStartsFromWhereTheNodeIsWhenRun) {
  // Built at birth, run when the fish starts to swim.
  RefPtr<Slide> swim(Slide::create(1.f, 100.f));
  Node* fish = makeNode();
  manager->update(0.5f);
  fish->setPositionX(40.f);
  run(fish, swim.get());
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(fish->getPositionX(), 90.f);
  // A clone is a fresh copy that runs on its own.
  Node* other = makeNode();
  run(other, swim->clone());
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(fish->getPositionX(), 140.f);
  EXPECT_FLOAT_EQ(other->getPositionX(), 50.f);
}

TEST_F(ActionManagerTest, ChangingANodesManagerTakesItsRunningActionsAlong) {
  Node* node = makeNode();
  run(node, Slide::create(1.f, 10.f));
  manager->update(0.5f);
  RefPtr<ActionManager> other(ActionManager::create());
  node->setActionManager(other.get());
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
  EXPECT_EQ(other->numberOfRunningActionsInTarget(node), 1u);
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
  other->update(0.5f);  // carries on, not restarted
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
  EXPECT_EQ(other->numberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionManagerTest, PausedTargetHoldsStill) {
  Node* node = makeNode();
  run(node, Slide::create(1.f, 10.f));
  manager->update(0.5f);
  manager->pauseTarget(node);
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
  EXPECT_TRUE(manager->isTargetPaused(node));
  manager->resumeTarget(node);
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
}

TEST_F(ActionManagerTest, TargetsWhoseActionsEndedLeaveNothingBehindForTheNext) {
  // Pooled fish finish their actions and start new ones over and over; the
  // bookkeeping a finished target leaves must not leak into another one.
  bool firstGone = false;
  Node* first = Mortal::create(&firstGone);
  first->setActionManager(manager.get());
  run(first, Slide::create(0.5f, 10.f));
  run(first, Slide::create(0.5f, 10.f));
  manager->pauseTarget(first);
  first->stopAllActions();
  Node* second = makeNode();
  run(second, Slide::create(1.f, 20.f));
  EXPECT_FALSE(manager->isTargetPaused(second));
  EXPECT_FALSE(manager->isTargetPaused(first));
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(second), 1u);
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(first), 0u);
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(second->getPositionX(), 10.f);
  EXPECT_FLOAT_EQ(first->getPositionX(), 0.f);
  manager->update(0.5f);  // second ends too; first starts again
  run(first, Slide::create(1.f, 4.f));
  manager->update(1.f);
  EXPECT_FLOAT_EQ(first->getPositionX(), 4.f);
  EXPECT_FLOAT_EQ(second->getPositionX(), 20.f);
  pool.clear();
  EXPECT_TRUE(firstGone);  // no reference kept once its actions ended
}

TEST_F(ActionManagerTest, EditingFromInsideAStep) {
  struct Case {
    const char* name;
    int edit;
    float xAfterFirstPass;   // node 1 (the target of both actions)
    std::size_t runningAfterFirstPass;
    float xAfterSecondPass;
  } cases[] = {
      // First action (slides 10/s) edits; the second slides 100/s on the same node.
      {"stops the later action, which is not stepped", 0, 1.f, 1u, 2.f},
      {"stops itself, the later one still runs", 1, 11.f, 1u, 21.f},
      {"adds an action, stepped from the next pass", 2, 11.f, 3u, 122.f},
      {"stops everything on its target", 3, 1.f, 0u, 1.f},
  };
  for (const Case& c : cases) {
    Node* node = makeNode();
    Slide* second = Slide::create(10.f, 1000.f);
    bool edited = false;
    Slide* first = Slide::create(10.f, 100.f, [&](Slide* self) {
      if (edited) return;
      edited = true;
      switch (c.edit) {
        case 0: node->stopAction(second); break;
        case 1: node->stopAction(self); break;
        case 2: run(node, Slide::create(10.f, 10000.f)); break;
        case 3: node->stopAllActions(); break;
      }
    });
    run(node, first);
    run(node, second);
    manager->update(0.1f);
    EXPECT_NEAR(node->getPositionX(), c.xAfterFirstPass, 1e-3f) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), c.runningAfterFirstPass) << c.name;
    manager->update(0.1f);
    EXPECT_NEAR(node->getPositionX(), c.xAfterSecondPass, 1e-3f) << c.name;
    node->stopAllActions();
  }
}

TEST_F(ActionManagerTest, ActionThatRemovesItsTargetLetsItDieAfterThePass) {
  bool destroyed = false;
  RefPtr<Node> parent(makeNode());
  Mortal* fish = Mortal::create(&destroyed);
  fish->setActionManager(manager.get());
  parent->addChild(fish);
  bool destroyedDuringStep = true;
  run(fish, Slide::create(1.f, 1.f, [&](Slide* self) {
    self->getTarget()->removeFromParentAndCleanup(true);
    destroyedDuringStep = destroyed;
  }));
  pool.clear();  // the parent and the manager are the only owners now
  manager->update(0.1f);
  EXPECT_FALSE(destroyedDuringStep);
  EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, ManagerKeptOnlyByItsNodesSurvivesTheirDeath) {
  // A private manager whose last owner is a node that dies when its action ends.
  bool destroyed = false;
  {
    RefPtr<ActionManager> own(ActionManager::create());
    Mortal* node = Mortal::create(&destroyed);
    node->setActionManager(own.get());
    own->addAction(Slide::create(0.1f, 1.f), node, false);
    pool.clear();
    ActionManager* raw = own.get();
    own.reset();  // now the node holds the manager and the manager holds the node
    // Finishing drops the node, which drops the manager in the middle of its
    // own update; the manager must not touch itself after that.
    raw->update(0.2f);
    EXPECT_TRUE(destroyed);
  }
}

}  // namespace
}  // namespace engine
