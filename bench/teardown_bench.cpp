// Cost of leaving a screen: a running scene of N nodes, each running an
// action and a per-frame update, is replaced and destroyed (exit, cleanup of
// every node's actions and timers, release), as the scene flow does when the
// player goes from the title to the sea and back. Linear in N when the
// clocks drop each node's bookkeeping on its own: compare the time divided
// by N across N.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace engine;

class Swimmer : public Node {
 public:
  static Swimmer* create() { return makeAutoreleased(new Swimmer(), [](Swimmer& s) { return s.init(); }); }
  void update(float dt) override { _time += dt; }

 private:
  float _time = 0.f;
};

Scene* buildSea(int count) {
  Scene* scene = Scene::create();
  Node* layer = Node::create();
  scene->addChild(layer);
  for (int i = 0; i < count; ++i) {
    Node* fish = Swimmer::create();
    layer->addChild(fish);
    fish->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(10.f, 0.f))));
    fish->scheduleUpdate();
  }
  return scene;
}

void BM_SceneTeardown(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    AutoreleasePool pool;
    Director* director = Director::getInstance();
    director->runWithScene(buildSea(count));
    director->mainLoopStep(1.f / 60.f);
    pool.clear();
    director->replaceScene(Scene::create());
    state.ResumeTiming();
    director->mainLoopStep(1.f / 60.f);  // the old scene exits, is cleaned up and destroyed here
    state.PauseTiming();
    Director::resetInstance();
    pool.clear();
    state.ResumeTiming();
  }
  state.counters["nodes"] = count;
}
BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
