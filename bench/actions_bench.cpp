// Cost of one frame of action and timer work with a sea-sized crowd: 10,000
// nodes each running a repeating move/rotate sequence, stepped through the
// global scheduler exactly as a frame does (scheduler -> action manager).
#include <benchmark/benchmark.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// 10,000 swimming nodes under one running scene.
Scene* buildSea(int count, Scheduler* scheduler, ActionManager* actions) {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  for (int i = 0; i < count; ++i) {
    Node* fish = Node::create();
    if (scheduler) fish->setScheduler(scheduler);
    if (actions) fish->setActionManager(actions);
    fish->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 540));
    scene->addChild(fish);
    auto* swim = Sequence::create(MoveBy::create(1.f, Vec2(40.f, 10.f)), RotateBy::create(0.5f, 90.f),
                                  MoveBy::create(1.f, Vec2(-40.f, -10.f)), RotateBy::create(0.5f, -90.f));
    fish->runAction(RepeatForever::create(swim));
  }
  return scene;
}

// The global scheduler drives the global action manager.
void BM_ActionFrameGlobalClock(benchmark::State& state) {
  AutoreleasePool pool;
  const int count = static_cast<int>(state.range(0));
  buildSea(count, nullptr, nullptr);
  pool.clear();
  Scheduler* global = Director::getInstance()->getScheduler();
  for (auto _ : state) global->update(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  Director::resetInstance();
}
BENCHMARK(BM_ActionFrameGlobalClock)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A play-scene clock: a private scheduler driven by the global one, with a
// private action manager driven by it.
void BM_ActionFramePrivateClock(benchmark::State& state) {
  AutoreleasePool pool;
  const int count = static_cast<int>(state.range(0));
  RefPtr<Scheduler> own(Scheduler::create());
  RefPtr<ActionManager> actions(ActionManager::create());
  Director::getInstance()->getScheduler()->scheduleUpdate(own.get(), 0, false);
  own->scheduleUpdate(actions.get(), 0, false);
  buildSea(count, own.get(), actions.get());
  pool.clear();
  Scheduler* global = Director::getInstance()->getScheduler();
  for (auto _ : state) global->update(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  Director::resetInstance();
  actions->removeAllActions();
}
BENCHMARK(BM_ActionFramePrivateClock)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 interval timers (as fish and bullets schedule their checks).
void BM_SchedulerTimers(benchmark::State& state) {
  AutoreleasePool pool;
  const int count = static_cast<int>(state.range(0));
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  int fired = 0;
  for (int i = 0; i < count; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&fired](float) { ++fired; }, 0.1f + 0.001f * static_cast<float>(i % 100), "check");
  }
  pool.clear();
  Scheduler* global = Director::getInstance()->getScheduler();
  for (auto _ : state) global->update(kFrame);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * count);
  Director::resetInstance();
}
BENCHMARK(BM_SchedulerTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
