// Layers take touches and the back key only while they are running.
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Takes a layer that claims and counts its input through each stage of its life: built but not in
// a scene, running, touch switched off and on again, and removed. After each change the test asks
// the touch dispatcher whether the layer is registered, and a real touch and back press show that
// input gets through to the counters. Both dispatchers are shared objects reached through
// getInstance(), not owned by the fixture.
class ClaimingLayer : public Layer {
 public:
  static ClaimingLayer* create() {
    return engine::makeAutoreleased(new ClaimingLayer(), [&](ClaimingLayer& layer) { layer.init(); });
  }
  bool touchBegan(Touch*, Event*) override {
    ++began;
    return true;
  }
  void onKeyBackClicked() override { ++backs; }
  int began = 0;
  int backs = 0;
};

class LayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Goes first, while the pool still holds the layers that the dispatcher may refer to.
    TouchDispatcher::getInstance()->removeAllDelegates();
    Director::resetInstance();
    pool.clear();
  }
  AutoreleasePool pool;
};

TEST_F(LayerTest, RegistersWhileRunningAndEnabled) {
  TouchDispatcher* touches = TouchDispatcher::getInstance();
  Scene* scene = Scene::create();
  ClaimingLayer* layer = ClaimingLayer::create();
  layer->setTouchEnabled(true);
  layer->setKeypadEnabled(true);
  EXPECT_FALSE(touches->isRegistered(layer));  // not running yet
  scene->addChild(layer);
  Director::getInstance()->runWithScene(scene);
  EXPECT_TRUE(touches->isRegistered(layer));

  Touch* touch = Touch::create();
  touch->setLocation(0, Vec2(10, 10));
  touches->touchesBegan({touch});
  KeypadDispatcher::getInstance()->dispatchBackClicked();
  EXPECT_EQ(layer->began, 1);
  EXPECT_EQ(layer->backs, 1);

  layer->setTouchEnabled(false);
  EXPECT_FALSE(touches->isRegistered(layer));
  layer->setTouchEnabled(true);
  EXPECT_TRUE(touches->isRegistered(layer));

  // Leaving the tree unregisters both; the layer lives on here.
  RefPtr<Layer> keep(layer);
  layer->removeFromParentAndCleanup(true);
  EXPECT_FALSE(touches->isRegistered(layer));
  KeypadDispatcher::getInstance()->dispatchBackClicked();
  // Still 1, from the press made while the layer was running; the second press did not reach it.
  EXPECT_EQ(layer->backs, 1);
}

}  // namespace
}  // namespace engine
