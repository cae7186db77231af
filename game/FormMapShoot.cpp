// The play scene's shooting: a tap on the sea is a bet that pays for a shot
// (lowering the multiplier when the player cannot pay it), a finger held
// down keeps firing, the super mode fires free volleys, the armed vortex and
// laser go off, and shots turn the cannon and launch pooled bullets.
//
// Index: [SECTION] Tap, [SECTION] Charging, [SECTION] Continuous fire,
//        [SECTION] Shots, [SECTION] Bullets
#include <algorithm>

#include "data/Config.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/input/Touch.h"
#include "game/Bullet.h"
#include "game/DesignArea.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "game/ShotControl.h"
#include "game/NodeClock.h"
#include "game/Weapon.h"
#include "gex/AudioMgr.h"
#include "gex/ProgressBar.h"
#include "ui/WidgetLookup.h"

namespace {
/// Degrees between the bullets of a volley.
constexpr float kVolleyStep = 20.f;
/// Seconds between the bullets of a rapid-fire shot.
constexpr float kFastStep = 0.1f;
/// Bullets of a big shot are drawn this much larger.
constexpr float kBigShotScale = 1.5f;
/// Bullets of a rapid-fire shot and of a super volley.
constexpr int kFastCount = 3;
constexpr int kVolleyCount = 5;
}  // namespace

// [SECTION] Tap

bool FormMap::touchBegan(engine::Touch* touch, engine::Event* event) {
  // A button under the finger takes the touch.
  if (gex::Form::touchBegan(touch, event)) return true;
  const engine::Vec2 location = touch->getLocation();

  // The armed vortex or laser goes off.
  if (_skills.fireVortex()) {
    shoot(_weapon.get(), 0.f, designCentre(), 1, getLevelPer());
    return true;
  }
  if (_skills.fireLaser()) {
    runLaser();
    runAction(engine::Sequence::create(engine::DelayTime::create(_weapon->getInfo().shoot),
                                       engine::CallFunc::create([this] { laserEnd(); })));
    return true;
  }
  // A special cannon still at work, or the cool-down, ignores the tap.
  if (_skills.isSpWeapon() || _shot.isCoolingDown()) return true;

  gex::ProgressBar* powerBar = ui::findWidget(_widgets, "power_bar").asProgressBar();
  const bool powerFull = powerBar && powerBar->getMaximumValue() <= powerBar->getValue();

  if (_skills.isSuper()) {
    // Free volleys in super mode.
    _visit.restartSuper();
    _shot.aim(location);
    const float angle = gex::angle(cannonBase(), location);
    shoot(_weapon.get(), angle, location, _weapon->getInfo().super != 0 ? 1 : kVolleyCount, getShotPer());
  } else if (powerFull && _skills.canStartSuper()) {
    // A full power bar: this tap starts the super mode and fires nothing.
    startSuper();
  } else {
    // A normal shot, and the hold that may keep firing. A shot that could
    // not leave the cannon (too far to the side) is not charged; the finger
    // may still drag into reach.
    _shot.press(location);
    const float angle = gex::angle(cannonBase(), location);
    if (isInReach(angle)) {
      const ShotControl::Bet bet = _shot.placeBet(Config::_userInfo, _weapon->getInfo().coin);
      _visit.noteTap(bet.asked);
      if (bet.lowered) showBet();
      if (!bet.affordable) {
        // Not even the lowest multiplier: the coin offer opens and nothing is fired.
        showBuyBox("coin");
      } else if (fireTouchShot(angle)) {
        chargeShot(bet.cost);
      }
      checkTask();
    }
  }
  // The cannon cools down whatever the tap did.
  _shot.startCooldown(_weapon->getInfo().shoot);
  return true;
}

Bullet* FormMap::fireTouchShot(float angle) {
  if (_skills.isFast()) return shootFast(_weapon.get(), angle, _shot.touchPos(), kFastCount, getShotPer());
  return shoot(_weapon.get(), angle, _shot.touchPos(), 1, getShotPer());
}

// [SECTION] Charging

int FormMap::getShotPer() const { return _shot.per(Config::_userInfo); }

void FormMap::chargeShot(long long cost) {
  // Only a shot that flew is paid for: one whose bullet could not be made
  // costs nothing and shows nothing.
  _shot.charge(cost, Config::_userInfo, Config::_coinLedger);
  Config::saveUserData(false);
  showCoins();
}

// [SECTION] Continuous fire

void FormMap::updateTouchShoot(float dt) {
  if (!_shot.hold(dt)) return;
  const long long cost = _shot.cost(Config::_userInfo, _weapon->getInfo().coin);
  const long long left = static_cast<long long>(Config::_userInfo.getCoin()) - cost;
  const float angle = gex::angle(cannonBase(), _shot.touchPos());
  // The cannon follows the finger even when it does not fire.
  _weapon->setRotation(angle);
  // Too few coins and the finger simply stops firing; the multiplier stays.
  if (left < 0 || !isInReach(angle) || !_shot.isHoldShotDue(_weapon->getInfo().shoot)) return;
  _shot.markHoldShot();
  if (fireTouchShot(angle)) chargeShot(cost);
}

// [SECTION] Shots

bool FormMap::isBigShot(const Weapon* w) const { return _skills.isSuper() && w == _weapon.get() && w->getInfo().super == 1; }

namespace {
/// Where `w`'s muzzle is, turned with the cannon, in the space of `sea`.
engine::Vec2 muzzleIn(const Weapon* w, float angle, const engine::Node* sea) {
  engine::Vec2 muzzle = gex::rotatePoint(w->getShootPoint(), w->getPosition(), angle);
  if (const engine::Node* parent = w->getParent()) muzzle = parent->convertToWorldSpace(muzzle);
  return sea->convertToNodeSpace(muzzle);
}
}  // namespace

Bullet* FormMap::shoot(Weapon* w, float angle, const engine::Vec2& target, int count, int per) {
  return fireVolley(w, angle, target, count, per, false);
}

Bullet* FormMap::shootFast(Weapon* w, float angle, const engine::Vec2& target, int count, int per) {
  return fireVolley(w, angle, target, count, per, true);
}

Bullet* FormMap::fireVolley(Weapon* w, float angle, const engine::Vec2& target, int count, int per, bool fast) {
  if (!w || !isInReach(angle)) return nullptr;
  const engine::Vec2 muzzle = muzzleIn(w, angle, _backNode);
  const stWeaponInfo& info = w->getInfo();
  Bullet* first = nullptr;
  for (int i = -1; i < count - 1; ++i) {
    // A volley fans out: extra bullet i leaves at (i / 2 + 1) x 20 degrees,
    // to the left for odd i. Rapid fire keeps the line and sends the extra
    // bullets 0.1 s apart instead.
    float offset = 0.f, delay = 0.f;
    if (i >= 0 && fast) delay = static_cast<float>((i + 1.0) * kFastStep);
    if (i >= 0 && !fast) offset = static_cast<float>(i / 2 + 1) * kVolleyStep * (i % 2 == 1 ? -1.f : 1.f);
    Bullet* bullet = addBullet(info.bullet_lv, info.speed, info.shoot, angle + offset, muzzle, target, per, delay);
    if (!bullet) continue;
    bullet->setWeapon(w);
    // Big in the super mode: the super cannon's volleys, and rapid fire's beams.
    const bool big = fast ? _skills.isSuper() && isBeamType(bullet->getInfo().type) : isBigShot(w);
    if (big) bullet->setScale(kBigShotScale);
    if (!first) first = bullet;
  }
  // A cannon whose bullets cannot be made (no record, no layout) does not
  // go through the motions: no firing movement, no sound.
  if (!first) return nullptr;
  w->runShoot();
  w->setRotation(angle);
  if (!info.shoot_sound.empty()) {
    // Rapid fire sounds at once; other shots on the next frame, once however many fire.
    if (fast) gex::AudioMgr::sharedAudioMgr()->playEffect("audio/" + info.shoot_sound, false);
    else _sounds.askShot("audio/" + info.shoot_sound);
  }
  return first;
}

// [SECTION] Bullets

Bullet* FormMap::addBullet(int lv, float speed, float retainTime, float rotation, const engine::Vec2& pos,
                           const engine::Vec2& endPos, int per, float delay) {
  Bullet* bullet = _bullets.findIdle();
  if (!bullet) {
    bullet = Bullet::createInst(lv);
    if (!bullet) return nullptr;
    adopt(bullet);
    _backNode->addChild(bullet, SEA_Z_BULLET);
    _bullets.add(bullet);
    bullet->sharedUIEventMgr()->addEvent(gex::EVT_BULLET_HIT, this, GEX_EVENT_SELECTOR(FormMap::onBulletHit));
  }
  // The layout is rebuilt only when the pooled bullet was another kind, so a
  // shot on a warm pool builds nothing.
  bullet->setInfo(lv, false);
  bullet->setDelayTime(delay);
  bullet->setPer(per);
  bullet->setMoveSpeed(speed);
  bullet->setRetainTime(retainTime);
  bullet->setRotation(rotation);
  bullet->setPosition(pos);
  bullet->setEndPos(endPos);
  bullet->setState(BULLET_STATE_SHOT, true);
  // A record the table lacks, or a layout without "hit_node", cannot fly:
  // the bullet stayed idle in the pool.
  return bullet->getState() == BULLET_STATE_SHOT ? bullet : nullptr;
}
