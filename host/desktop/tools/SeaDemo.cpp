// The sea demo: a small scripted stand-in for the play scene that only uses
// the sea objects. Every second a tick starts the fish born on the last one
// and hands a new shoal to the fish pool while the sea is not full; every
// 0.4 s the cannon aims at a fish in reach and fires; each frame bullets are
// tested against the fish, and a hit opens the bullet's net, where half the
// fish are caught and the others flash.
//
// Index: [SECTION] The scene, [SECTION] Spawning, [SECTION] Shooting,
//        [SECTION] Hits, [SECTION] Factory
#include "host/desktop/tools/SeaDemo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "data/Config.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/ItemBuff.h"
#include "game/Pool.h"
#include "game/Shoal.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/Geometry.h"

namespace host {
namespace {

using engine::Vec2;

constexpr uint32_t kSeed = 20;
/// Seconds the sea swims before it is first shown, so that it is full.
constexpr float kPreRoll = 10.f;
constexpr float kFrame = 1.f / 60.f;
/// Fewer fish than this and the next tick brings a shoal.
constexpr size_t kFullSea = 26;
constexpr int kCannon = 5;
const Vec2 kCannonBase(480.f, 0.f);

// [SECTION] The scene

class SeaDemo : public engine::Node {
 public:
  static SeaDemo* create() { return engine::makeAutoreleased(new SeaDemo()); }

  ~SeaDemo() override {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(_clock.get());
    for (const auto& fish : _fishes) fish->sharedUIEventMgr()->removeEvent(gex::EVT_FISH_DEATH, this, onDeath());
    for (const auto& bullet : _bullets) {
      bullet->sharedUIEventMgr()->removeEvent(gex::EVT_BULLET_HIT, this, onHit());
    }
  }

  bool init() override {
    // The play scene's two clocks: a private scheduler driven every frame by
    // the director's, and an action manager driven by it.
    _clock = engine::Scheduler::create();
    _actions = engine::ActionManager::create();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(_clock.get(), 0, false);
    _clock->scheduleUpdate(_actions.get(), 0, false);
    setScheduler(_clock.get());
    setActionManager(_actions.get());
    useClockForLayouts(true);

    if (engine::Sprite* floor = engine::Sprite::create("gres/map_bg_0.jpg")) {
      floor->setAnchorPoint(Vec2(0.f, 0.f));
      addChild(floor, -1);
    }
    _sea = engine::Node::create();
    _sea->setScheduler(_clock.get());
    _sea->setActionManager(_actions.get());
    addChild(_sea);

    engine::Node* base = engine::Node::create();
    base->setPosition(kCannonBase);
    addChild(base, 20);
    _cannon = Weapon::createInst(kCannon);
    if (_cannon) base->addChild(_cannon);

    _badge = ItemBuff::createInst("pause");
    if (_badge) {
      _badge->setPosition(480.f, 500.f);
      _badge->setVisible(false);
      _sea->addChild(_badge, 31);
    }
    useClockForLayouts(false);
    return true;
  }

  void onEnter() override {
    engine::Node::onEnter();
    useClockForLayouts(true);
    schedule([this](float) { onSpawnTick(); }, 1.f, "spawn");
    schedule([this](float) { onShootTick(); }, 0.4f, "shoot");
    schedule([this](float) { onBadgeTick(); }, 10.f, engine::kRepeatForever, 0.5f, "badge");
    scheduleUpdate();
    if (!_preRolled) {
      _preRolled = true;
      for (float t = 0.f; t < kPreRoll; t += kFrame) _clock->update(kFrame);
    }
  }

  void onExit() override {
    useClockForLayouts(false);
    engine::Node::onExit();
  }

  /// Each frame: the bullets in flight against the fish.
  void update(float dt) override { checkHits(); }

 private:
  static gex::EventCallback onDeath() { return GEX_EVENT_SELECTOR(SeaDemo::onFishDeath); }
  static gex::EventCallback onHit() { return GEX_EVENT_SELECTOR(SeaDemo::onBulletHit); }

  /// Nodes the layout loader builds meanwhile run on the private clock.
  void useClockForLayouts(bool on) {
    gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
    loader->setScheduler(on ? _clock.get() : nullptr);
    loader->setActionManager(on ? _actions.get() : nullptr);
  }

  // [SECTION] Spawning

  void onSpawnTick() {
    for (const auto& fish : _fishes) {
      if (fish->getState() == FISH_STATE_BORN) fish->setState(FISH_STATE_MOVE);
    }
    if (_fishes.countBusy() >= kFullSea || Config::_mapShoalInfo.empty()) return;
    engine::Random& random = engine::Random::shared();
    auto shoal = Config::_mapShoalInfo.begin();
    std::advance(shoal, random.nextRand() % static_cast<int>(Config::_mapShoalInfo.size()));
    const std::vector<stMoveInfo> group = Shoal::getFishMoveInfo(shoal->second, _recentPaths);
    if (group.empty()) return;
    _recentPaths.push_back(group.front().path);
    if (_recentPaths.size() > 4) _recentPaths.erase(_recentPaths.begin());
    for (const stMoveInfo& move : group) {
      Fish* fish = _fishes.obtain([this] {
        Fish* made = Fish::createInst();
        if (!made) return made;
        made->sharedUIEventMgr()->addEvent(gex::EVT_FISH_DEATH, this, onDeath());
        _sea->addChild(made);
        return made;
      });
      if (!fish) return;
      fish->setMoveInfo(move);
      fish->setState(FISH_STATE_BORN);
    }
  }

  void onFishDeath(engine::Ref* fish) { static_cast<Fish*>(fish)->setState(FISH_STATE_IDLE); }

  void onBadgeTick() {
    if (_badge) _badge->runTimeBuff("pause", 8.f);
  }

  // [SECTION] Shooting

  /// A swimming fish well inside the screen that the cannon can turn to, or nullptr.
  Fish* pickTarget() {
    std::vector<Fish*> inReach;
    for (const auto& fish : _fishes) {
      const eFishState state = fish->getState();
      const Vec2& p = fish->getPosition();
      if ((state != FISH_STATE_MOVE && state != FISH_STATE_ATT) || p.x < 80.f || p.x > 880.f || p.y < 140.f ||
          p.y > 500.f) {
        continue;
      }
      if (std::abs(gex::angle(kCannonBase, p)) < 70.f) inReach.push_back(fish.get());
    }
    if (inReach.empty()) return nullptr;
    return inReach[static_cast<size_t>(engine::Random::shared().nextRand()) % inReach.size()];
  }

  void onShootTick() {
    Fish* target = _cannon ? pickTarget() : nullptr;
    if (!target) return;
    const float angle = gex::angle(kCannonBase, target->getPosition());
    _cannon->runShoot();
    _cannon->setRotation(angle);
    const stWeaponInfo& weapon = _cannon->getInfo();
    const Vec2 muzzle = _cannon->getParent()->convertToWorldSpace(
        gex::rotatePoint(_cannon->getShootPoint(), _cannon->getPosition(), angle));
    Bullet* bullet = _bullets.obtain([this, &weapon] {
      Bullet* made = Bullet::createInst(weapon.bullet_lv);
      if (!made) return made;
      made->sharedUIEventMgr()->addEvent(gex::EVT_BULLET_HIT, this, onHit());
      _sea->addChild(made, 10);
      return made;
    });
    if (!bullet) return;
    bullet->setInfo(weapon.bullet_lv, false);
    bullet->setDelayTime(0.f);
    bullet->setPer(1);
    bullet->setMoveSpeed(weapon.speed);
    bullet->setRetainTime(weapon.shoot);
    bullet->setRotation(angle);
    bullet->setPosition(_sea->convertToNodeSpace(muzzle));
    bullet->setEndPos(target->getPosition());
    bullet->setState(BULLET_STATE_SHOT, true);
    bullet->setWeapon(_cannon);
  }

  // [SECTION] Hits

  void checkHits() {
    for (const auto& bullet : _bullets) {
      if (bullet->getState() != BULLET_STATE_SHOT || !bullet->isVisible()) continue;
      const gex::Quad area = gex::areaNode(bullet.get());
      for (const auto& fish : _fishes) {
        const eFishState state = fish->getState();
        if (state != FISH_STATE_MOVE && state != FISH_STATE_ATT) continue;
        fish->getHitArea(_quad);
        if (gex::isAreaCollid(area, _quad)) {
          bullet->setState(BULLET_STATE_HIT, true);
          break;
        }
      }
    }
  }

  void onBulletHit(engine::Ref* argument) {
    auto* bullet = static_cast<Bullet*>(argument);
    const std::string& netLayout = bullet->getInfo().gui_net;
    engine::Node* net =
        netLayout.empty() ? nullptr : gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ui/" + netLayout);
    if (net) {
      net->setPosition(gex::rotatePoint(gex::midNodeP(bullet), bullet->getPosition(), bullet->getRotation()));
      _sea->addChild(net, 11);
      const gex::Quad catchArea = gex::areaNode(net);
      for (const auto& fish : _fishes) {
        const eFishState state = fish->getState();
        if (state != FISH_STATE_MOVE && state != FISH_STATE_ATT) continue;
        fish->getHitArea(_quad);
        if (!gex::isAreaCollid(catchArea, _quad)) continue;
        fish->setState(gex::isRandTrue(501, 1000) ? FISH_STATE_CATCH : FISH_STATE_ATT);
      }
    }
    bullet->setState(BULLET_STATE_IDLE, true);
  }

  engine::RefPtr<engine::Scheduler> _clock;
  engine::RefPtr<engine::ActionManager> _actions;
  engine::Node* _sea = nullptr;   ///< child: fish, bullets, nets, the badge
  Weapon* _cannon = nullptr;      ///< in the tree
  ItemBuff* _badge = nullptr;     ///< in the tree
  Pool<Fish> _fishes;
  Pool<Bullet> _bullets;
  std::vector<std::string> _recentPaths;
  gex::Quad _quad = gex::Quad(4);  ///< a fish's hit area, reused
  bool _preRolled = false;
};

}  // namespace

// [SECTION] Factory

engine::Scene* createSeaDemoScene() {
  // Content as the game's launch loads it: the pack first, then every table.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  app::GameApplication::applyEngineSettings();
  files->initReadRes(app::GameApplication::kPackName);
  Config::initLoading();
  engine::Random::shared().seed(kSeed);
  engine::Scene* scene = engine::Scene::create();
  if (SeaDemo* sea = SeaDemo::create()) scene->addChild(sea);
  return scene;
}

}  // namespace host
