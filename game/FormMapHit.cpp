// The play scene's hits: bullets tested against fish, the nets they open,
// the catch roll of every fish under a net (game/CatchRule), the delayed
// net, caught fish with their coins and drops, and the three special deaths:
// the counter-shot, the chain lightning and the bomb.
//
// Index: [SECTION] Hit tests, [SECTION] Nets, [SECTION] Catches,
//        [SECTION] Special deaths, [SECTION] Lightning
#include <algorithm>

#include "data/Config.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/AnimationCache.h"
#include "game/Bullet.h"
#include "game/DesignArea.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/Helpers.h"
#include "gex/IntCode.h"

namespace {
/// Seconds from a delayed net's hit to its catch.
constexpr float kNetDelay = 0.8f;
/// Chance in thousandths that a delayed net shakes the sea.
constexpr int kDelayedNetShake = 300;
/// Seconds from a bomb fish's death to its blast.
constexpr float kBombDelay = 0.5f;
/// How long the lightning's lines and rings show.
constexpr float kLineTime = 0.5f;
constexpr float kRingTime = 1.f;
/// Kinds the chain lightning takes.
const std::vector<int> kLightningKinds{1, 2};

bool isSwimming(const Fish* fish) {
  const eFishState state = fish->getState();
  return state == FISH_STATE_MOVE || state == FISH_STATE_ATT;
}

/// A sprite of `frame` running the looping animation `animation`, gone after `seconds`.
engine::Sprite* loopingSprite(const char* frame, const char* animation, float seconds) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(gex::safeSpriteFrame(frame));
  if (!sprite) return nullptr;
  if (engine::Animation* loop = engine::AnimationCache::getInstance()->getAnimation(animation))
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
  sprite->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
  return sprite;
}
}  // namespace

// [SECTION] Hit tests

void FormMap::checkHit(float dt) {
  // By index: a hit posts at once, and its handling may add bullets.
  for (size_t i = 0; i < _bullets.size(); ++i) {
    Bullet* bullet = _bullets.at(i);
    if (bullet->getState() != BULLET_STATE_SHOT) continue;
    const stBulletInfo& info = bullet->getInfo();
    // Bullets that fly to a point report their own hit when they get there.
    if (info.type == Bullet::kTypePoint || info.type == Bullet::kTypeRay) continue;
    if (info.type == 0) {
      checkHitFish(bullet);
      continue;
    }
    // Beams and the like test at most once per check_time.
    const float t = bullet->getCheckTime() - dt;
    if (t <= 0.f) {
      bullet->setCheckTime(t + info.check_time);
      checkHitFish(bullet);
    } else {
      bullet->setCheckTime(t);
    }
  }
}

bool FormMap::isSwimmingIn(Fish* fish, const gex::Quad& area, const gex::AreaBounds& bounds) {
  if (!isSwimming(fish) || !gex::isAreaNear(bounds, fish->getPosition(), fish->getHitReach())) return false;
  fish->getHitArea(_hitQuad);
  return gex::isAreaCollid(area, _hitQuad);
}

void FormMap::checkHitFish(Bullet* bullet) {
  const gex::Quad area = gex::areaNode(bullet);
  const gex::AreaBounds bounds = gex::areaBounds(area);
  for (size_t i = 0; i < _fishes.size(); ++i) {
    if (isSwimmingIn(_fishes.at(i), area, bounds)) {
      bullet->setState(BULLET_STATE_HIT, true);
      return;
    }
  }
}

// [SECTION] Nets

float FormMap::getNetCoinMultiplier(int per) const {
  return netCoinMultiplier(per, Config::getComboInfo(getComboLv()).coin);
}

bool FormMap::isSideCannon(const Weapon* w) const {
  return w && (w == _fzWeapons[0].get() || w == _fzWeapons[1].get());
}

void FormMap::onBulletHit(engine::Ref* argument) {
  auto* bullet = dynamic_cast<Bullet*>(argument);
  if (!bullet) return;
  engine::RefPtr<Bullet> keep(bullet);
  const stBulletInfo& info = bullet->getInfo();
  const float m = getNetCoinMultiplier(bullet->getPer());

  gex::Quad area;
  if (isBeamType(info.type)) {
    // A beam catches what it covers.
    area = gex::areaNode(bullet);
  } else {
    if (info.gui_net.empty()) {
      // No net: the vortex cannon's shot starts the vortex; any other goes back.
      const bool vortex = info.lv == Config::getWeaponInfo(kVortexCannon).bullet_lv;
      bullet->setState(BULLET_STATE_IDLE, true);
      if (vortex) runVortex();
      return;
    }
    engine::Node* net = gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ui/" + info.gui_net);
    if (!net) {
      bullet->setState(BULLET_STATE_IDLE, true);
      return;
    }
    // Nets freeze with the sea even when one opens while a dialog is up.
    adopt(net);
    _backNode->addChild(net, SEA_Z_NET);
    if (isBigShot(bullet->getWeapon())) net->setScale(net->getScaleX() * 1.5f, net->getScaleY() * 1.5f);
    net->setPosition(gex::rotatePoint(gex::midNodeP(bullet), bullet->getPosition(), bullet->getRotation()));
    if (info.lv == kDelayedNetBullet) {
      if (gex::isRandTrue(kDelayedNetShake, 1000)) runBackShake();
      bullet->hide();
      net->setUserObject(bullet);
      // Timed on the form: the net may remove itself before its catch.
      engine::RefPtr<engine::Node> delayed(net);
      runAction(engine::Sequence::create(engine::DelayTime::create(kNetDelay),
                                         engine::CallFunc::create([this, delayed] { onNetDelayCheck(delayed.get()); })));
      return;
    }
    area = gex::areaNode(net);
  }

  const NetSums sums = catchUnder(area, bullet, m);
  bullet->setFishCath(bullet->getFishCath() + sums.caught);
  // A bullet back in the pool forgets its cannon, which the booking needs.
  const Weapon* weapon = bullet->getWeapon();
  if (isBeamType(info.type)) {
    bullet->setState(BULLET_STATE_SHOT, false);
  } else {
    bullet->setState(BULLET_STATE_IDLE, true);
  }
  bookNet(sums, weapon, m);
}

void FormMap::onNetDelayCheck(engine::Node* net) {
  auto* bullet = dynamic_cast<Bullet*>(net->getUserObject());
  if (!bullet) return;
  engine::RefPtr<Bullet> keep(bullet);
  const float m = getNetCoinMultiplier(bullet->getPer());
  const NetSums sums = catchUnder(gex::areaNode(net), bullet, m);
  const Weapon* weapon = bullet->getWeapon();
  bullet->setState(BULLET_STATE_IDLE, true);
  net->setUserObject(nullptr);
  bookNet(sums, weapon, m);
}

NetSums FormMap::catchUnder(const gex::Quad& area, const Bullet* bullet, float m) {
  const stBulletInfo& info = bullet->getInfo();
  const CatchBonus bonus{Config::_userInfo.getAllChance(), Config::getComboInfo(getComboLv()).fish};
  const bool side = isSideCannon(bullet->getWeapon());
  NetSums sums;
  const gex::AreaBounds bounds = gex::areaBounds(area);
  for (size_t i = 0; i < _fishes.size(); ++i) {
    Fish* fish = _fishes.at(i);
    if (!isSwimmingIn(fish, area, bounds)) continue;
    if (rollCatch(catchChance(fish->getInfo(), info.catch_type, bonus, side), fish->getInfo().lv)) {
      onFishCatch(fish, static_cast<int>(m), true);
      sums.add(fish->getInfo(), m);
    } else {
      fish->setState(FISH_STATE_ATT);
    }
  }
  return sums;
}

void FormMap::bookNet(const NetSums& sums, const Weapon* weapon, float m) {
  if (sums.caught == 0) return;
  onCatchData(sums.power, sums.coins, sums.exp, sums.combo, true);
  // Rich nets of the player's own cannon burst into coins.
  if (!weapon || isSideCannon(weapon)) return;
  const int kind = coinBurstKind(sums.coins, weapon->getInfo().coin, m);
  if (kind >= 0) showCoinSp(kind, sums.coins, 0.5f);
}

// [SECTION] Catches

void FormMap::onFishCatch(Fish* fish, int mul, bool payCoins) {
  const stFishInfo& info = fish->getInfo();
  const engine::Vec2 at = seaToForm(fish->getPosition());
  UserInfo& user = Config::_userInfo;
  if (payCoins) addCoin(at, mul * info.coin, 1 + engine::Random::shared().nextRand() % 3, true);
  for (const stDropInfo& drop : info.drops) {
    if (gex::isRandTrue(drop.num, 1000) && !user.getIsItemLock(drop.item.id)) {
      user.setTotalItem(user.getTotalItem() + 1);
      addItem(at, drop.item, 1);
    }
  }
  user.addFishNum(info.lv, 1);
  Config::saveUserData(false);
  // Caught once: a second caught state would report the death twice.
  if (fish->getState() != FISH_STATE_CATCH) fish->setState(FISH_STATE_CATCH);
}

// [SECTION] Special deaths

void FormMap::onFishDeath(engine::Ref* argument) {
  auto* fish = dynamic_cast<Fish*>(argument);
  if (!fish) return;
  const stFishInfo& info = fish->getInfo();
  switch (info.catch_) {
    case 1: {
      // The counter-shot: a bullet of the fish's own id leaves it, backwards
      // along its swim, with no cannon (so no coin burst).
      if (Config::_mapBulletInfo.count(info.lv)) {
        const float m = getNetCoinMultiplier(getShotPer());
        float rotation = fish->getRotation() + 90.f;
        if (!fish->isFlippedX()) rotation -= 180.f;
        addBullet(info.lv, static_cast<float>(Config::getCommon("sp_bullet_speed")) / 10000.f, 1.f, rotation,
                  fish->getPosition(), engine::Vec2(0.f, 0.f), static_cast<int>(m), 0.f);
      }
      fish->setState(FISH_STATE_IDLE);
      break;
    }
    case 2:
      hitFishInRect(fish, kLightningKinds, designRect());
      break;
    case 3: {
      engine::Node* net = gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ui/net_103.gui");
      fish->runDelayToState(kBombDelay, FISH_STATE_IDLE);
      if (net) {
        adopt(net);
        net->setPosition(fish->getPosition());
        _backNode->addChild(net, SEA_Z_BOMB);
        engine::RefPtr<engine::Node> bomb(net);
        runAction(engine::Sequence::create(engine::DelayTime::create(kBombDelay),
                                           engine::CallFunc::create([this, bomb] { onFishBomb(bomb.get()); })));
      }
      runBackShake();
      break;
    }
    default:
      fish->setState(FISH_STATE_IDLE);
      break;
  }
}

NetSums FormMap::takeUnder(const gex::Quad& area, float m, const std::vector<int>& kinds, const engine::Vec2* lineFrom) {
  NetSums sums;
  const gex::AreaBounds bounds = gex::areaBounds(area);
  for (size_t i = 0; i < _fishes.size(); ++i) {
    Fish* fish = _fishes.at(i);
    if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), fish->getInfo().lv) == kinds.end()) continue;
    if (!isSwimmingIn(fish, area, bounds)) continue;
    if (lineFrom) {
      // A bolt from the dead fish to this one.
      const engine::Vec2& to = fish->getPosition();
      if (engine::Sprite* line = loopingSprite("conn_line_h_01.png", "conn_line_h", kLineTime)) {
        const float width = line->getContentSize().width;
        if (width > 0.f) line->setScaleX(gex::range(*lineFrom, to) / width);
        line->setRotation(gex::angle(*lineFrom, to) + 90.f);
        line->setPosition((lineFrom->x + to.x) * 0.5f, (lineFrom->y + to.y) * 0.5f);
        _backNode->addChild(adopt(line), SEA_Z_LIGHTNING_LINE);
      }
      runLightning(to);
    }
    onFishCatch(fish, static_cast<int>(m), true);
    sums.add(fish->getInfo(), m);
  }
  return sums;
}

void FormMap::hitFishInRect(Fish* source, const std::vector<int>& kinds, const engine::Rect& rect) {
  const float m = getNetCoinMultiplier(getShotPer());
  const engine::Vec2 centre = gex::midNodeP(source);
  const NetSums sums = takeUnder(rectQuad(rect), m, kinds, &centre);
  if (sums.caught == 0) {
    source->setState(FISH_STATE_IDLE);
    return;
  }
  runLightning(centre);
  source->runDelayToState(1.f, FISH_STATE_IDLE);
  onCatchData(sums.power, sums.coins, sums.exp, sums.combo, true);
}

void FormMap::onFishBomb(engine::Node* net) {
  const NetSums sums = takeUnder(gex::areaNode(net), getNetCoinMultiplier(getShotPer()), {}, nullptr);
  if (sums.caught > 0) onCatchData(sums.power, sums.coins, sums.exp, sums.combo, true);
}

// [SECTION] Lightning

void FormMap::runLightning(const engine::Vec2& p) {
  engine::Sprite* ring = loopingSprite("conn_circle_01.png", "conn_circle", kRingTime);
  if (!ring) return;
  ring->setPosition(p);
  _backNode->addChild(adopt(ring), SEA_Z_LIGHTNING_RING);
}
