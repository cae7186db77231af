// Shared pieces of the action tests: a node that is also a progress timer, a
// mirror and a frame display; a snapshot of everything actions change; and a
// fixture that runs actions through a private action manager stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionTargets.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"

namespace engine::action_tests {

/// Node with every action target interface, recording what it is given.
class ProbeNode : public Node, public PercentageTarget, public Flippable, public FrameDisplay {
 public:
  static ProbeNode* create() {
    return engine::makeAutoreleased(new ProbeNode(), engine::noInit);
  }
  void setPercentage(float p) override { _percentage = p; }
  float getPercentage() const override { return _percentage; }
  void setFlippedX(bool f) override { _flippedX = f; }
  void setFlippedY(bool f) override { _flippedY = f; }
  bool isFlippedX() const override { return _flippedX; }
  bool isFlippedY() const override { return _flippedY; }
  void setDisplayFrame(SpriteFrame* frame) override {
    _frame = frame;
    ++_frameSets;
  }
  SpriteFrame* getDisplayFrame() const override { return _frame.get(); }
  int frameSets() const { return _frameSets; }

 private:
  float _percentage = 0.f;
  bool _flippedX = false;
  bool _flippedY = false;
  RefPtr<SpriteFrame> _frame;
  int _frameSets = 0;
};

/// A texture object without GL storage, enough to carry sprite frames.
class BareTexture : public Texture2D {
 public:
  BareTexture() = default;
};

/// Everything an action may change on a ProbeNode.
struct NodeState {
  Vec2 position;
  float scaleX = 1.f, scaleY = 1.f, rotation = 0.f;
  int opacity = 255;
  Color3B color;
  bool visible = true;
  float percentage = 0.f;
  bool flippedX = false, flippedY = false;
  const SpriteFrame* frame = nullptr;
};

inline NodeState stateOf(const ProbeNode& n) {
  NodeState s;
  s.position = n.getPosition();
  s.scaleX = n.getScaleX();
  s.scaleY = n.getScaleY();
  s.rotation = n.getRotation();
  s.opacity = n.getOpacity();
  s.color = n.getColor();
  s.visible = n.isVisible();
  s.percentage = n.getPercentage();
  s.flippedX = n.isFlippedX();
  s.flippedY = n.isFlippedY();
  s.frame = n.getDisplayFrame();
  return s;
}

inline void expectSameState(const NodeState& a, const NodeState& b, const std::string& what) {
  EXPECT_NEAR(a.position.x, b.position.x, 1e-3f) << what;
  EXPECT_NEAR(a.position.y, b.position.y, 1e-3f) << what;
  EXPECT_NEAR(a.scaleX, b.scaleX, 1e-4f) << what;
  EXPECT_NEAR(a.scaleY, b.scaleY, 1e-4f) << what;
  EXPECT_NEAR(a.rotation, b.rotation, 1e-3f) << what;
  EXPECT_EQ(a.opacity, b.opacity) << what;
  EXPECT_EQ(a.color, b.color) << what;
  EXPECT_EQ(a.visible, b.visible) << what;
  EXPECT_NEAR(a.percentage, b.percentage, 1e-3f) << what;
  EXPECT_EQ(a.flippedX, b.flippedX) << what;
  EXPECT_EQ(a.flippedY, b.flippedY) << what;
  EXPECT_EQ(a.frame, b.frame) << what;
}

inline void expectPosition(const Node& n, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(n.getPositionX(), expected.x, 1e-3f) << what;
  EXPECT_NEAR(n.getPositionY(), expected.y, 1e-3f) << what;
}

class ActionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    manager->removeAllActions();
    for (auto& n : nodes) n->onExit();
    nodes.clear();
    frames.clear();
    manager.reset();
    pool.clear();
    Director::resetInstance();
  }

  /// A running node whose actions this fixture's manager steps.
  ProbeNode* makeNode() {
    ProbeNode* n = ProbeNode::create();
    n->setActionManager(manager.get());
    n->onEnter();
    nodes.emplace_back(n);
    return n;
  }

  /// Distinct sprite frames sharing one bare texture.
  SpriteFrame* makeFrame() {
    if (!texture) texture = engine::makeAutoreleased(new BareTexture(), engine::noInit);
    SpriteFrame* f = SpriteFrame::createWithTexture(
        texture.get(), Rect(static_cast<float>(frames.size()), 0.f, 1.f, 1.f));
    frames.emplace_back(f);
    return f;
  }

  /// `steps` equal manager updates adding up to `seconds`.
  void advance(float seconds, int steps = 1) {
    for (int i = 0; i < steps; ++i) manager->update(seconds / static_cast<float>(steps));
  }

  AutoreleasePool pool;  // first member: drained after everything below is gone
  RefPtr<ActionManager> manager{ActionManager::create()};
  RefPtr<Texture2D> texture;
  std::vector<RefPtr<SpriteFrame>> frames;
  std::vector<RefPtr<ProbeNode>> nodes;
};

}  // namespace engine::action_tests
