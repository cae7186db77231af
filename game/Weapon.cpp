/*
 * Builds a cannon from its level's table record and layout, then alternates it between a firing
 * and a standby movement. setInfo swaps record, layout and cached node pointers together, so the
 * pointers always belong to the current tree. runShoot starts the firing movement, and its
 * completion event leads to onShootEnd, which restores the idle look.
 */
#include "game/Weapon.h"

#include "data/Config.h"
#include "engine/armature/Armature.h"
#include "ui/WidgetLookup.h"

Weapon::~Weapon() = default;

Weapon* Weapon::createInst(int lv) {
  return engine::makeAutoreleased(new Weapon(), [lv](Weapon& w) { return w.init(lv); });
}

bool Weapon::init(int lv) {
  if (!engine::Node::init()) return false;
  adoptLoaderClock(this);
  setAnchorPoint(engine::Vec2(0.5f, 0.f));
  // Level -1 marks a cannon with nothing built yet, so setInfo takes the first-build path; passing
  // -1 as `lv` would return early there and load no layout.
  _info.lv = -1;
  _lock = true;
  setInfo(lv);
  return true;
}

void Weapon::setInfo(int lv) {
  // Runs before the equality test, so asking for the current level still updates _preLv: after 2
  // -> 3 it is 2, and a repeated setInfo(3) makes it 3. The first build also reports its own
  // level.
  _preLv = _info.lv;
  if (lv == _info.lv) return;
  if (_info.lv == -1) _preLv = lv;
  _info = Config::getWeaponInfo(lv);
  _fireMovement = _info.ani_att + "_fire";
  _standbyMovement = _info.ani_att + "_standby";
  stopAllActions();
  removeAllChildren();
  _widgets = loadLayoutInto(this, "gres/ui/" + _info.gui);
  _weaponArm = ui::findWidget(_widgets, "weapon_arm").asArmature();
  _shootArm = ui::findWidget(_widgets, "shoot_arm").asArmature();
  _efNode = ui::findWidget(_widgets, "ef_node").getNode();
  // The old armature went with the old children, so a shot cut short by the change gets no
  // completion event to clear this.
  _isShooting = false;
}

void Weapon::refreshInfo() {
  stWeaponInfo fresh = Config::getWeaponInfo(_info.lv);
  if (fresh.lv != _info.lv) return;  // gone from the table: keep what it was built with
  // The nodes on show and the cached movement names came from the old gui and ani_att, so these
  // two must stay paired with them.
  fresh.gui = _info.gui;
  fresh.ani_att = _info.ani_att;
  _info = fresh;
}

void Weapon::runShoot() {
  if (_weaponArm) {
    engine::ArmatureAnimation* animation = _weaponArm->getAnimation();
    animation->play(_fireMovement, -1, -1, -1, engine::kTweenEasingAsDefined);
    animation->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
          onShootEnd(armature, type, movement);
        });
    _isShooting = true;
  }
  if (_shootArm) {
    _shootArm->setVisible(true);
    _shootArm->getAnimation()->playByIndex(0, -1, -1, -1, engine::kTweenEasingAsDefined);
  }
  if (_efNode) _efNode->setVisible(false);
}

void Weapon::onShootEnd(engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
  if (type != engine::MovementEventType::COMPLETE) return;
  _isShooting = false;
  if (_weaponArm) {
    engine::ArmatureAnimation* animation = _weaponArm->getAnimation();
    // Cleared before standby starts, so that standby's own events do not come back here.
    animation->setMovementEventCallFunc(nullptr);
    animation->play(_standbyMovement, -1, -1, 1, engine::kTweenEasingAsDefined);
  }
  if (_efNode) _efNode->setVisible(true);
  if (_shootArm) _shootArm->setVisible(false);
}

engine::Vec2 Weapon::getShootPoint() const {
  if (!_weaponArm) return engine::Vec2();
  const engine::Vec2& p = _weaponArm->getPosition();
  // Measured up from the body's position: at y 10 with height 100 the muzzle is at 10 + 0.8 * 100
  // = 90.
  return engine::Vec2(p.x, p.y + kMuzzleHeight * _weaponArm->getContentSize().height);
}
