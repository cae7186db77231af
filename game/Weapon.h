// The cannon: shows the layout of its weapon level, plays the firing movement
// and returns to standby, and tells the play scene where bullets leave the
// muzzle. The play scene turns it towards the finger before each shot.
#pragma once

#include <string>

#include "data/ConfigTypes.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Node.h"
#include "game/NodeClock.h"
#include "gex/EditorWidget.h"

namespace engine {
class Armature;
}

class Weapon : public ClockSharing<engine::Node> {
 public:
  /// Muzzle height as a part of the cannon body's height.
  static constexpr float kMuzzleHeight = 0.8f;

  /// A new cannon of weapon `lv` (autoreleased), or nullptr.
  static Weapon* createInst(int lv);
  ~Weapon() override;

  using engine::Node::init;
  /// Anchor (0.5, 0), no level yet (-1), locked; then setInfo(lv).
  virtual bool init(int lv);
  virtual const stWeaponInfo& getInfo() const { return _info; }
  /// The weapon shown before the latest change of level.
  virtual int getPreLv() const { return _preLv; }
  /// Place of the weapon in the player's weapon list, kept for the play scene.
  virtual int getIndex() const { return _index; }
  virtual void setIndex(const int& index) { _index = index; }
  virtual bool getLock() const { return _lock; }
  virtual void setLock(const bool& lock) { _lock = lock; }

  /// Changes the level: a new record and a new layout ("gres/ui/" + gui).
  /// The current level changes nothing.
  /// Takes this weapon's numbers from the weapon table again (cost, shot
  /// interval, bullet, power) while keeping its layout and movements: the
  /// next shot uses a table edited while the game runs.
  void refreshInfo();
  void setInfo(int lv);
  /// Plays the firing movement; standby follows when it completes.
  void runShoot();
  /// The muzzle in the cannon's own space; callers turn it by the cannon's
  /// rotation about its position and carry it into their space.
  engine::Vec2 getShootPoint() const;

  /// True from runShoot until the firing movement completes.
  bool getIsShooting() const { return _isShooting; }
  const gex::WidgetMap& getWidgets() const { return _widgets; }

 private:
  Weapon() = default;
  void onShootEnd(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

  stWeaponInfo _info;
  int _preLv = -1;
  int _index = 0;
  bool _lock = true;
  bool _isShooting = false;
  gex::WidgetMap _widgets;
  /// Nodes of the layout by role; they belong to the weapon's tree.
  engine::Armature* _weaponArm = nullptr;  ///< "weapon_arm", the cannon body
  engine::Armature* _shootArm = nullptr;   ///< "shoot_arm", the muzzle flash (optional)
  engine::Node* _efNode = nullptr;         ///< "ef_node", idle decoration (optional)
  std::string _fireMovement;     ///< ani_att + "_fire"
  std::string _standbyMovement;  ///< ani_att + "_standby"
};
