// One sea creature: a sprite that plays its kind's swim and caught animations,
// follows its path (built at birth, see FishMove.cpp), flashes when a net
// misses it, and reports its death on its own event bus. Fish are pooled by
// the play scene: state 0 is a free fish waiting for its next description.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ConfigTypes.h"
#include "engine/nodes/Sprite.h"
#include "game/MoveInfo.h"
#include "game/NodeClock.h"
#include "gex/EventMgr.h"
#include "gex/Geometry.h"

namespace engine {
class Animation;
class Speed;
}  // namespace engine
class StepAction;

enum eFishState {
  FISH_STATE_IDLE = 0,   ///< hidden and reset; free for reuse
  FISH_STATE_BORN = 1,   ///< movement prepared, still hidden
  FISH_STATE_MOVE = 2,   ///< swimming along its path
  FISH_STATE_ATT = 3,    ///< touched by a net but not caught; flashes
  FISH_STATE_CATCH = 4,  ///< caught; plays the caught animation
  FISH_STATE_DEATH = 5,  ///< has reported its death; waits to be reset
};

class Fish : public ClockSharing<engine::Sprite> {
 public:
  /// Tag of the running swim or caught animation.
  static constexpr int kCurActionTag = 110;
  /// Marker armature of a special fish and its looping movement.
  static constexpr const char* kMarkerArmature = "target_2";
  static constexpr const char* kMarkerMovement = "target_3";
  /// Seconds a caught fish shows its caught animation before it dies.
  static constexpr float kCatchTime = 1.f;
  /// Length of the straight swim added after a path that ends on the screen.
  static constexpr float kExitMove = 1100.f;
  /// The bright flash laid over a fish a net touches (on top of the grey
  /// tint of a miss, stronger on a catch): a copy of its picture added onto
  /// it that fades out. Its tag among the fish's children.
  static constexpr int kFlashTag = 120;
  static constexpr float kFlashTime = 0.14f;
  static constexpr uint8_t kMissFlash = 150;
  static constexpr uint8_t kCatchFlash = 230;
  /// A caught fish pops: it swells by this much and settles back.
  static constexpr float kCatchPop = 1.28f;
  /// Tag of that pop.
  static constexpr int kPopTag = 121;

  /// A new idle fish (autoreleased), or nullptr.
  static Fish* createInst();
  ~Fish() override;
  /// No bus, no movement, speed 0, base angle 0, not paused or fast, no marker; state 0.
  bool init() override;

  /// The kind's record. It is the fish table's own (the tables are read-only
  /// once loaded), so that a pooled fish is born again without copying.
  virtual const stFishInfo& getInfo() const { return *_info; }
  virtual eFishState getState() const { return _state; }
  virtual float getMoveSpeed() const { return _moveSpeed; }
  virtual void setMoveSpeed(const float& speed) { _moveSpeed = speed; }
  virtual const std::vector<stPathInfo>& getPath() const { return _path; }
  virtual void setPath(const std::vector<stPathInfo>& path) { _path = path; }
  virtual const stMoveInfo& getMoveInfo() const { return _moveInfo; }

  /// Keeps the description, then setInfo(fish_lv), setPath(path), setMoveSpeed(speed).
  void setMoveInfo(const stMoveInfo& info);
  /// The kind's record; shows the first frame of its swim animation so that
  /// the fish has its size before it moves.
  void setInfo(int lv);
  /// The segments of a path of the path table (none when it is missing).
  void setPath(const std::string& name);

  /// Stores the state and acts on it (see Fish.cpp). A fish whose path or
  /// swim animation is missing is not born: it stays idle.
  void setState(eFishState state);
  /// setState(state) after `seconds`, as an action on the fish.
  void runDelayToState(float seconds, eFishState state);

  /// Time stop: the movement stands still until resume().
  void pause();
  /// Back to normal speed (a fast fish stays marked fast).
  void resume();
  /// Swims on five times as fast until the next reset.
  void fast();
  bool getIsPause() const { return _isPaused; }
  bool getIsFast() const { return _isFast; }

  /// Shows or removes the special-fish marker.
  void setIsSP(bool on);
  bool getIsSP() const { return _marker.get() != nullptr; }
  engine::Node* getMarker() const { return _marker.get(); }

  /// The quad nets are tested against: the body without the tail and the
  /// upper and lower fins (see Fish.cpp).
  gex::Quad getHitArea() const;
  /// The same quad written into `out` (which keeps its storage: hit tests
  /// every frame need not allocate).
  void getHitArea(gex::Quad& out) const;
  /// Distance from the position within which the hit area lies at any turn
  /// (a point of slack for rounding), so far fish are passed over cheaply.
  float getHitReach() const;

  /// Start the swim or the caught animation (nothing for an empty name).
  void runCurAction();
  void runCatchAction();

  /// 90, or -90 for a fish that entered from the left (and is mirrored).
  float getBaseAngle() const { return _baseAngle; }
  /// The speed-controlled movement built at the last birth (nullptr before).
  engine::Speed* getMoveAction() const { return _moveAction.get(); }

  /// The fish's own bus, created on first use (EVT_FISH_DEATH).
  gex::EventMgr* sharedUIEventMgr();

  void onEnter() override;
  void onExit() override;
  /// Turns the fish along its motion while it swims.
  void update(float dt) override;

 private:
  Fish();
  /// Builds the movement sequence; false when there is no path to follow.
  bool born();
  void move();
  void att();
  void attEnd();
  void beCatch();
  /// How a catch shows: the flash, the pop and the coins bursting out.
  void showCatch();
  /// A bright copy of the current picture, added on and fading.
  void flash(uint8_t opacity);
  void death();
  void moveEnd();
  /// Runs `animation` looping, tagged kCurActionTag; reuses the action this
  /// fish made for it before.
  void runLoopAnimation(const std::string& name);
  /// Offset angle in radians of direction `degrees`: (cos, -sin) of it points
  /// backwards along the direction of travel.
  float offsetRadians(float degrees) const;

  eFishState _state = FISH_STATE_IDLE;
  const stFishInfo* _info;  ///< in Config::_mapFishInfo, or the empty record
  float _moveSpeed = 0.f;
  std::vector<stPathInfo> _path;
  stMoveInfo _moveInfo;
  engine::RefPtr<StepAction> _moveSteps;     ///< rebuilt in place at every birth
  engine::RefPtr<engine::Speed> _moveAction; ///< wraps _moveSteps; its speed pauses or hurries the fish
  bool _hasMove = false;                     ///< the last birth built a movement
  engine::RefPtr<engine::Node> _marker;      ///< special-fish marker, also a child
  engine::Vec2 _lastPos;
  float _baseAngle = 0.f;
  bool _isPaused = false;
  bool _isFast = false;
  std::unique_ptr<gex::EventMgr> _eventMgr;

  /// Looping animation actions made so far, one per animation.
  struct LoopAction {
    engine::Animation* animation = nullptr;  ///< kept alive by the action
    engine::RefPtr<engine::Speed> action;
  };
  std::vector<LoopAction> _loopActions;
};
