// One shot in flight: shows the bullet layout of its record and flies in one
// of four ways chosen by the record's type: to the screen edge with rebounds
// (0 and the other bouncing kinds), to a point (1), as a beam held on the
// muzzle (3), or as a ray that stretches to its target (4). It can drag a
// trail and posts EVT_BULLET_HIT on its own bus when it reaches its target.
// Bullets are pooled by the play scene: state 0 is a free bullet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ConfigTypes.h"
#include "engine/scene/Node.h"
#include "game/NodeClock.h"
#include "gex/EditorWidget.h"
#include "gex/EventMgr.h"

class StepAction;
class Weapon;

enum eBulletState {
  BULLET_STATE_IDLE = 0,  ///< hidden, free for reuse
  BULLET_STATE_SHOT = 1,  ///< flying
  BULLET_STATE_HIT = 2,   ///< touched a fish
};

class Bullet : public ClockSharing<engine::Node> {
 public:
  /// Flight kinds of the record's `type`.
  static constexpr int kTypePoint = 1;
  static constexpr int kTypeBeam = 3;
  static constexpr int kTypeRay = 4;
  /// Seconds an old trail stays behind when a new leg starts.
  static constexpr float kTrailLinger = 0.2f;

  /// A new idle bullet of record `lv` (autoreleased), or nullptr.
  static Bullet* createInst(int lv);
  ~Bullet() override;

  using engine::Node::init;
  /// Anchor (0.5, 0): the bullet's foot is its position. setInfo(lv, false), then reset.
  virtual bool init(int lv);
  virtual const stBulletInfo& getInfo() const { return _info; }
  /// Shot multiplier carried by this bullet.
  virtual int getPer() const { return _per; }
  virtual void setPer(const int& per) { _per = per; }
  /// Flight seconds per design point.
  virtual float getMoveSpeed() const { return _moveSpeed; }
  virtual void setMoveSpeed(const float& speed) { _moveSpeed = speed; }
  /// How long a beam stays, in seconds.
  virtual float getRetainTime() const { return _retainTime; }
  virtual void setRetainTime(const float& time) { _retainTime = time; }
  /// Time left to the play scene's next hit check of this bullet.
  virtual float getCheckTime() const { return _checkTime; }
  virtual void setCheckTime(const float& time) { _checkTime = time; }
  /// Wait before the bullet shows and starts; cleared after each leg.
  virtual float getDelayTime() const { return _delayTime; }
  virtual void setDelayTime(const float& time) { _delayTime = time; }
  virtual eBulletState getState() const { return _state; }
  /// Target of the kinds that fly to a point (1 and 4).
  virtual engine::Vec2 getEndPos() const { return _endPos; }
  virtual void setEndPos(engine::Vec2 pos) { _endPos = pos; }
  /// The cannon that fired it (not owned); a beam stays on its muzzle.
  virtual Weapon* getWeapon() const { return _weapon; }
  virtual void setWeapon(Weapon* weapon) { _weapon = weapon; }
  /// Catch count the play scene keeps for this bullet.
  virtual int getFishCath() const { return _fishCath; }
  virtual void setFishCath(const int& count) { _fishCath = count; }

  /// A new record and layout when `force` or the id changes; the content
  /// size becomes that of the layout's "hit_node".
  void setInfo(int lv, bool force);
  /// Stores the state; with `run` also acts: 0 reset, 1 fly, 2 report the hit.
  /// A bullet whose id is not in the table or whose layout has no
  /// "hit_node" does not fly: it stays idle.
  void setState(eBulletState state, bool run);
  /// Back to the pool: multiplier 1, timers 0, no weapon, no rebounds,
  /// stopped, scale 1, hidden, trail gone.
  void runInit();
  /// Stops, hides and drops the trail, keeping the state.
  void hide();
  /// Posts EVT_BULLET_HIT with this bullet.
  void runHit();

  /// Whether the record and layout can fly (see setState).
  bool getIsReady() const { return _isReady; }
  /// Rebounds made in this shot.
  int getReboundCount() const { return _reboundCount; }
  /// The trail of the current leg, or nullptr.
  engine::Node* getTrail() const { return _trail; }
  const gex::WidgetMap& getWidgets() const { return _widgets; }
  /// The bullet's own bus, created on first use.
  gex::EventMgr* sharedUIEventMgr();

  void onEnter() override;
  void onExit() override;
  /// Keeps a beam on its cannon's muzzle.
  void update(float dt) override;

 private:
  /// A trail node with the actions it is moved and dropped by; kept for the
  /// next leg once it is hidden again (BulletTrail.cpp).
  struct Trail {
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<StepAction> flight;
    engine::RefPtr<StepAction> drop;
    std::string gui;
    engine::Vec2 layoutPos;  ///< the position the layout gives its root
  };

  Bullet() = default;
  void runShoot();
  void shootEnd();
  /// The flight action not in use by the leg now ending.
  StepAction* nextFlight();

  // Trails (BulletTrail.cpp).
  /// Starts the trail of a leg to `target` lasting `seconds` after the wait.
  void startTrail(const engine::Vec2& target, float seconds);
  /// The current trail disappears after `seconds` (0: at once).
  void dropTrail(float seconds);
  Trail* takeTrail(const std::string& gui);
  void releaseTrails();

  stBulletInfo _info;
  bool _hasLayout = false;
  bool _isReady = false;
  int _per = 1;
  float _moveSpeed = 0.f;
  float _retainTime = 0.f;
  float _checkTime = 0.f;
  float _delayTime = 0.f;
  eBulletState _state = BULLET_STATE_IDLE;
  engine::Vec2 _endPos;
  Weapon* _weapon = nullptr;  ///< not owned
  int _fishCath = 0;
  int _reboundCount = 0;
  engine::Node* _trail = nullptr;  ///< the current leg's trail, held in _trails
  std::vector<Trail> _trails;
  /// Two flights, so that a rebound can start the next leg from inside the
  /// end of the last one.
  engine::RefPtr<StepAction> _flights[2];
  int _flightIndex = 0;
  std::unique_ptr<gex::EventMgr> _eventMgr;
  gex::WidgetMap _widgets;
};
