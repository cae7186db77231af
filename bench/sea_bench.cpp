// Births and shots on a warmed-up sea, on the real content, counting heap
// allocations with a replaced global operator new. A birth takes the oldest
// of 24 pooled fish back to idle, gives it the next description of the shoal
// table and starts it; a shot fires the cannon and a pooled bullet. Each
// iteration then runs one frame of the sea (the swimming, the flights, their
// ends and rebounds). The counters, taken once the pools and their objects
// have grown to size, give the allocations of the births or shots alone and,
// apart, those of the frames.
//
// BM_Shot keeps a pooled bullet's layout when its record has not changed
// (setInfo(lv, false)); BM_ShotReloadingLayout rebuilds it on every shot
// (setInfo(lv, true)), to show what that costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "host/desktop/platform/HiddenGLWindow.h"
#include "data/Config.h"
#include "engine/scene/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/Pool.h"
#include "game/Shoal.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"

// [SECTION] Allocation counting (AllocationCount.h)

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUp = 3000;

std::string buildFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  const fs::path exe = n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))) : fs::path("./x");
  return exe.parent_path().parent_path().string();
}

/// A hidden GL window, the real content loaded, and a running sea node on a
/// private clock that the layout loader hands out too, as in the play scene.
struct Sea {
  Sea() {
    if (!window.ok()) return;
    // The engine as the runtime starts it, without an application: the
    // sea's sprites need the built-in programs; nothing is drawn.
    runtime = std::make_unique<engine::Runtime>(engine::Runtime::Settings{});
    if (!runtime->start(64, 64, nullptr)) return;
    const std::string store = fs::temp_directory_path().string() + "/sea_bench_UserDefault.xml";
    engine::UserDefault::setStorePath(store);
    engine::FileUtils::getInstance()->setSearchPaths({buildFolder() + "/res"});
    if (!engine::FileUtils::getInstance()->isFileExist("gres/dat/ini.dat")) return;
    Config::initLoading();
    clock = new engine::Scheduler();
    actions = engine::ActionManager::create();
    actions->retain();
    clock->scheduleUpdate(actions, 0, false);
    gex::EditorMgr::sharedEditorMgr()->setScheduler(clock);
    gex::EditorMgr::sharedEditorMgr()->setActionManager(actions);
    root = engine::Node::create();
    root->retain();
    root->setScheduler(clock);
    root->setActionManager(actions);
    root->onEnter();
    ready = true;
  }
  host::HiddenGLWindow window{64, 64};
  std::unique_ptr<engine::Runtime> runtime;
  bool ready = false;
  engine::Scheduler* clock = nullptr;
  engine::ActionManager* actions = nullptr;
  engine::Node* root = nullptr;
};

Sea& sea() {
  static Sea s;
  return s;
}

/// Fish descriptions from every shoal of the table, in a fixed order.
std::vector<stMoveInfo> descriptions() {
  engine::Random::shared().seed(7);
  std::vector<stMoveInfo> all;
  for (int round = 0; round < 3; ++round) {
    for (const auto& entry : Config::_mapShoalInfo) {
      for (const stMoveInfo& m : Shoal::getFishMoveInfo(entry.second, {})) all.push_back(m);
    }
  }
  return all;
}

// [SECTION] Births

void BM_FishBirth(benchmark::State& state) {
  Sea& s = sea();
  if (!s.ready) {
    state.SkipWithError("no content: build the game_res target");
    return;
  }
  engine::AutoreleasePool pool;
  const std::vector<stMoveInfo> moves = descriptions();
  Pool<Fish> fishes;
  std::vector<Fish*> alive;  // oldest first
  const size_t kAlive = 24;
  alive.reserve(kAlive);
  size_t next = 0;
  long long births = 0, frames = 0;
  auto birth = [&] {
    births += count([&] {
      if (alive.size() == kAlive) {
        alive.front()->setState(FISH_STATE_IDLE);
        alive.erase(alive.begin());
      }
      Fish* fish = fishes.obtain([&] {
        Fish* made = Fish::createInst();
        s.root->addChild(made);
        return made;
      });
      fish->setMoveInfo(moves[next++ % moves.size()]);
      fish->setState(FISH_STATE_BORN);
      fish->setState(FISH_STATE_MOVE);
      alive.push_back(fish);
    });
    frames += count([&] { s.clock->update(kFrame); });
  };
  for (int i = 0; i < kWarmUp; ++i) birth();
  pool.clear();
  births = frames = 0;
  for (auto _ : state) birth();
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_birth"] = static_cast<double>(births) / n;
  state.counters["allocs_per_frame"] = static_cast<double>(frames) / n;
  state.counters["pooled_fish"] = static_cast<double>(fishes.size());
  for (Fish* fish : alive) fish->setState(FISH_STATE_IDLE);
  for (const auto& fish : fishes) fish->removeFromParent();
}
BENCHMARK(BM_FishBirth)->Unit(benchmark::kMicrosecond);

// [SECTION] Shots

void shoot(benchmark::State& state, bool reloadLayout) {
  Sea& s = sea();
  if (!s.ready) {
    state.SkipWithError("no content: build the game_res target");
    return;
  }
  engine::AutoreleasePool pool;
  engine::Node* base = engine::Node::create();
  base->setPosition(480, 0);
  s.root->addChild(base);
  Weapon* cannon = Weapon::createInst(5);  // its bullets drag a trail
  base->addChild(cannon);
  const stWeaponInfo weapon = cannon->getInfo();
  Pool<Bullet> bullets;
  int shot = 0;
  long long shots = 0, frames = 0;
  auto fireOne = [&] {
    const float angle = -60.f + static_cast<float>(shot++ % 13) * 10.f;
    cannon->runShoot();
    cannon->setRotation(angle);
    Bullet* bullet = bullets.obtain([&] {
      Bullet* made = Bullet::createInst(weapon.bullet_lv);
      s.root->addChild(made, 10);
      return made;
    });
    bullet->setInfo(weapon.bullet_lv, reloadLayout);
    bullet->setDelayTime(0.f);
    bullet->setPer(1);
    bullet->setMoveSpeed(weapon.speed);
    bullet->setRetainTime(weapon.shoot);
    bullet->setRotation(angle);
    bullet->setPosition(base->convertToWorldSpace(
        gex::rotatePoint(cannon->getShootPoint(), cannon->getPosition(), angle)));
    bullet->setEndPos(engine::Vec2(480, 270));
    bullet->setState(BULLET_STATE_SHOT, true);
    bullet->setWeapon(cannon);
  };
  auto fire = [&] {
    shots += count([&] { fireOne(); });
    frames += count([&] { s.clock->update(kFrame); });
  };
  for (int i = 0; i < kWarmUp; ++i) fire();
  pool.clear();
  shots = frames = 0;
  for (auto _ : state) fire();
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_shot"] = static_cast<double>(shots) / n;
  state.counters["allocs_per_frame"] = static_cast<double>(frames) / n;
  state.counters["pooled_bullets"] = static_cast<double>(bullets.size());
  for (const auto& bullet : bullets) {
    bullet->setState(BULLET_STATE_IDLE, true);
    bullet->removeFromParent();
  }
  base->removeFromParent();
}

void BM_Shot(benchmark::State& state) { shoot(state, false); }
BENCHMARK(BM_Shot)->Unit(benchmark::kMicrosecond);

void BM_ShotReloadingLayout(benchmark::State& state) { shoot(state, true); }
BENCHMARK(BM_ShotReloadingLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
