// Bullet: record and layout, states, the four flights and the rebounds. The
// trail that follows a leg is in BulletTrail.cpp.
//
// Index: [SECTION] Creation, [SECTION] States, [SECTION] Flight, [SECTION] Frame
#include "game/Bullet.h"

#include <cmath>

#include "data/Config.h"
#include "game/DesignArea.h"
#include "game/StepAction.h"
#include "game/Weapon.h"
#include "gex/Geometry.h"
#include "ui/WidgetLookup.h"

// [SECTION] Creation

Bullet::~Bullet() { releaseTrails(); }

Bullet* Bullet::createInst(int lv) {
  return engine::makeAutoreleased(new Bullet(), [lv](Bullet& b) { return b.init(lv); });
}

bool Bullet::init(int lv) {
  if (!engine::Node::init()) return false;
  adoptLoaderClock(this);
  _flights[0] = StepAction::create();
  _flights[1] = StepAction::create();
  _eventMgr.reset();
  _trail = nullptr;
  setAnchorPoint(engine::Vec2(0.5f, 0.f));
  setInfo(lv, false);
  setState(BULLET_STATE_IDLE, true);
  return true;
}

void Bullet::setInfo(int lv, bool force) {
  if (!force && _hasLayout && lv == _info.lv) return;
  auto it = Config::_mapBulletInfo.find(lv);
  const bool known = it != Config::_mapBulletInfo.end();
  _info = known ? it->second : stBulletInfo();
  _info.lv = lv;
  stopAllActions();
  removeAllChildren();
  _widgets = loadLayoutInto(this, "gres/ui/" + _info.gui);
  _hasLayout = true;
  engine::Node* hitNode = ui::findWidget(_widgets, "hit_node").getNode();
  setContentSize(hitNode ? hitNode->getContentSize() : engine::Size());
  _isReady = known && hitNode;
}

gex::EventMgr* Bullet::sharedUIEventMgr() {
  if (!_eventMgr) _eventMgr = std::make_unique<gex::EventMgr>();
  return _eventMgr.get();
}

// [SECTION] States

void Bullet::setState(eBulletState state, bool run) {
  if (state == BULLET_STATE_SHOT && !_isReady) {
    // Nothing to show and nothing to hit with: the shot does not leave.
    runInit();
    return;
  }
  _state = state;
  if (!run) return;
  switch (state) {
    case BULLET_STATE_IDLE:
      runInit();
      break;
    case BULLET_STATE_SHOT:
      setVisible(true);
      runShoot();
      break;
    case BULLET_STATE_HIT:
      runHit();
      break;
  }
}

void Bullet::runInit() {
  _per = 1;
  _checkTime = 0.f;
  _delayTime = 0.f;
  _state = BULLET_STATE_IDLE;
  _weapon = nullptr;
  _reboundCount = 0;
  _fishCath = 0;
  stopAllActions();
  setScale(1.f);
  setVisible(false);
  dropTrail(0.f);
}

void Bullet::hide() {
  stopAllActions();
  setVisible(false);
  dropTrail(0.f);
}

void Bullet::runHit() { sharedUIEventMgr()->postEvent(gex::EVT_BULLET_HIT, this); }

// [SECTION] Flight

StepAction* Bullet::nextFlight() {
  _flightIndex = 1 - _flightIndex;
  StepAction* flight = _flights[_flightIndex].get();
  // A leg still under way here was never finished; it gives way to the new one.
  if (flight->getTarget()) stopAction(flight);
  flight->clear();
  return flight;
}

void Bullet::runShoot() {
  const engine::Vec2 from = getPosition();
  engine::Vec2 target = _info.type == kTypePoint ? _endPos : gex::rayInRect(from, getRotation(), designRect());
  setVisible(false);
  StepAction* flight = nextFlight();
  flight->addWait(_delayTime);
  flight->addShow();
  if (_info.type == kTypeBeam) {
    flight->addWait(_retainTime);
    flight->addCall([](engine::Node* n) { static_cast<Bullet*>(n)->runInit(); });
  } else if (_info.type == kTypeRay) {
    setScaleY(0.f);
    target = _endPos;
    const float d = gex::range(from, target);
    // The ray grows from the muzzle until its tip reaches the target. A ray
    // layout without height has nothing to stretch and keeps its own size.
    const float height = getContentSize().height;
    const float stretch = height > 0.f ? d / height + 0.02f : 1.f;
    flight->addMoveScaleTo(d * _moveSpeed, target, 1.f, stretch);
    flight->addScaleTo(d * _moveSpeed * 0.5f, 1.f, 0.f);
    flight->addCall([](engine::Node* n) { static_cast<Bullet*>(n)->shootEnd(); });
  } else {
    const float d = gex::range(from, target);
    if (!_info.par.empty()) startTrail(target, d * _moveSpeed);
    flight->addMoveTo(d * _moveSpeed, target);
    flight->addCall([](engine::Node* n) { static_cast<Bullet*>(n)->shootEnd(); });
  }
  runAction(flight);
}

void Bullet::shootEnd() {
  _delayTime = 0.f;
  if (_info.type == kTypeRay || _info.type == kTypePoint) {
    runHit();
    return;
  }
  ++_reboundCount;
  if (_reboundCount > _info.return_num) {
    runInit();
    return;
  }
  // Off a side the heading mirrors left-right, off the top or bottom up-down.
  const engine::Vec2& p = getPosition();
  float r = getRotation();
  const engine::Rect screen = designRect();
  if (p.x <= screen.getMinX() || p.x >= screen.getMaxX()) {
    r = 360.f - r;
  } else if (p.y >= screen.getMaxY() || p.y <= screen.getMinY()) {
    r = 180.f - r;
  }
  r -= 360.f * std::trunc(r / 360.f);
  setRotation(r);
  runShoot();
}

// [SECTION] Frame

void Bullet::onEnter() {
  ClockSharing<engine::Node>::onEnter();
  scheduleUpdate();
}

void Bullet::onExit() {
  unscheduleUpdate();
  ClockSharing<engine::Node>::onExit();
}

void Bullet::update(float dt) {
  if (_info.type != kTypeBeam || !_weapon) return;
  engine::Vec2 muzzle =
      gex::rotatePoint(_weapon->getShootPoint(), _weapon->getPosition(), _weapon->getRotation());
  if (engine::Node* weaponParent = _weapon->getParent()) muzzle = weaponParent->convertToWorldSpace(muzzle);
  if (engine::Node* parent = getParent()) muzzle = parent->convertToNodeSpace(muzzle);
  setRotation(_weapon->getRotation());
  setPosition(muzzle);
}
