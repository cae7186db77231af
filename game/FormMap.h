// The play scene: one full-screen form over the sea layer that holds every
// fish, bullet, net and effect, with the player's cannon, the two side
// cannons, the heads-up display and the newbie guide. It runs on a private
// clock (its own scheduler and action manager) that stands still while a
// dialog is open on the engine's normal clock.
//
// One class, one header, one source file per concern:
//   FormMapSetup.cpp   set-up, the two clocks, the frame update, the sea floor
//   FormMapSpawn.cpp   the spawning tick and pass, the special fish
//   FormMapShoot.cpp   taps, continuous fire, shots and pooled bullets
//   FormMapHit.cpp     hit tests, nets, catches and the special deaths
//   FormMapRewards.cpp coin flights, experience and levels, combo and power
//   FormMapSkills.cpp  the skills, items flying to their buttons
//   FormMapDialogs.cpp dialogs, cannon and multiplier switching, tasks
// State that holds no nodes lives in small objects the scene owns, which
// its read-outs ask: the cannon's bet, hold and cool-down (ShotControl), the
// skills (SkillState), the combo (ComboMeter), the visit's task tallies
// (TaskTally), the recent shoals and paths (ShoalPicker), the coins on their
// way to the counter (CoinFlights) and the frame's sounds (FrameSounds).
#pragma once

#include <string>
#include <vector>

#include "data/ConfigTypes.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "game/CatchRule.h"
#include "game/CelebrationQueue.h"
#include "game/CoinFlights.h"
#include "game/ComboMeter.h"
#include "game/FrameSounds.h"
#include "game/MoveInfo.h"
#include "game/Pool.h"
#include "game/ShoalPicker.h"
#include "game/ShotControl.h"
#include "game/SkillState.h"
#include "game/TaskTally.h"
#include "gex/EditorWidget.h"
#include "gex/Form.h"
#include "gex/Geometry.h"

namespace engine {
class ActionManager;
class FiniteTimeAction;
class LabelAtlas;
class Node;
class Scheduler;
class Sprite;
class Texture2D;
}  // namespace engine

class BoxNewbie;
class Bullet;
class Fish;
class ItemBuff;
class Weapon;

class FormMap : public gex::Form {
 public:
  // [SECTION] Constants
  static const char* const kLayoutFile;  ///< "gres/ui/form_main.gui"
  /// Where the cannons stand: bottom centre of the form.
  static constexpr float kCannonBaseY = 0.f;
  /// Shots turn the cannon at most this far either side of straight up.
  static constexpr float kMaxShootAngle = 80.f;
  /// Weapon ids of the special cannons.
  static constexpr int kLaserCannon = 10;
  static constexpr int kVortexCannon = 10000;
  static constexpr int kSideCannonBase = 1000;
  /// Bullet id of the net that opens a moment after the hit.
  static constexpr int kDelayedNetBullet = 7;
  /// Action tag of the sea's shake.
  static constexpr int kShakeTag = 888;
  /// Tag of every dialog on the play scene (its z-order: game/PlayDepths.h).
  static constexpr int kDialogTag = 100;

  // [SECTION] Set-up, clocks and frame (FormMapSetup.cpp)
  /// Constructed, initialised, autoreleased; nullptr when the initialiser fails.
  static FormMap* createInst();
  ~FormMap() override;
  /// Builds the whole scene in the order of its design (layout, clocks,
  /// floor, cannons, badges, pools, the special fish, counters, guide, the
  /// opening gift).
  bool init() override;
  /// Timers, the layout loader's clock, music, the host's answers.
  void onEnter() override;
  void onExit() override;
  /// The frame update on the private clock (dt 0 while a dialog is open):
  /// timers, background change, skills, continuous fire, the special fish,
  /// hit tests, combo decay. The record's writer writes what it changed.
  void update(float dt) override;
  /// Plays the coin and shot sounds the frame asked for, once each.
  void onLaterTimerCB(float dt);
  /// Freezes the sea (time scale 0); nodes built from here on take the normal clock.
  void pauseClock();
  /// Runs the sea again and hands the layout loader the private clock.
  void resumeClock();
  /// The switch effect over `node` (a cannon or the multiplier button).
  void runChange(engine::Node* node, float scale);
  /// Shakes the sea layer unless it is shaking already.
  void runBackShake();
  /// A new sea floor, never the one shown, fading over the old one.
  void changeMap();
  /// The sea floor picture `index` with its caustic light (and kelp on the
  /// kelp floor), anchored at its bottom-left corner, on the private clock.
  engine::Sprite* makeMapBg(int index);

  void touchMoved(engine::Touch* touch, engine::Event* event) override;
  void touchEnded(engine::Touch* touch, engine::Event* event) override;
  void touchCancelled(engine::Touch* touch, engine::Event* event) override;
  /// Asks the host for its exit dialog.
  void onKeyBackClicked() override;
  /// EVT_SDK_EXIT: a non-zero answer ends the application.
  void onSdkExitCB(engine::Ref* answer);
  /// EVT_NEWBIE_SHOW: a shown guide step closes the open dialog.
  void onNewbieShow(engine::Ref* box);

  // [SECTION] Spawning (FormMapSpawn.cpp)
  /// The spawning tick, every "fish_born_time" ms on the private clock.
  void onTimerCB(float dt);
  /// One spawning pass of about n fish.
  void randomShoal(int n);
  /// Gives every description to a pooled fish (a free one, else a new one), born.
  void addShoal(const std::vector<stMoveInfo>& moves);
  /// Fish of one sheet swim at one depth of the sea layer, between the sea
  /// floor (0) and the special fish (8), so that each sheet draws in one go
  /// instead of one call for every change of sheet along the shoals.
  void placeBySheet(Fish* fish);
  /// The special fish's timer (frame update): prepares the next one when due.
  void updateSpFish(float dt);
  /// Seconds to the next special fish: "sp_min_time" plus a random part.
  float nextSpTime() const;

  // [SECTION] Shooting (FormMapShoot.cpp)
  /// A tap on the sea (no button took it) is a shot; every touch is claimed.
  bool touchBegan(engine::Touch* touch, engine::Event* event) override;
  /// Continuous fire while the finger that fired stays down (frame update).
  void updateTouchShoot(float dt);
  /// Fires `count` bullets from `w` (+20, -20, +40, ... degrees beside the
  /// first); nullptr and nothing when the angle is out of reach.
  Bullet* shoot(Weapon* w, float angle, const engine::Vec2& target, int count, int per);
  /// The rapid-fire shot: extra bullets one after another, 0.1 s apart.
  Bullet* shootFast(Weapon* w, float angle, const engine::Vec2& target, int count, int per);
  /// A pooled bullet set up and flying.
  Bullet* addBullet(int lv, float speed, float retainTime, float rotation, const engine::Vec2& pos,
                    const engine::Vec2& endPos, int per, float delay);
  /// The selected multiplier, never below 1.
  int getShotPer() const;
  /// Shows the multiplier on the console as one label, "×5".
  void showShotPer();
  /// Whether a shot at `angle` leaves the cannon.
  static bool isInReach(float angle) { return angle >= -kMaxShootAngle && angle <= kMaxShootAngle; }

  // [SECTION] Hits, nets and catches (FormMapHit.cpp)
  /// Tests the flying bullets against the fish (frame update).
  void checkHit(float dt);
  void checkHitFish(Bullet* bullet);
  /// EVT_BULLET_HIT: opens the bullet's net and rolls every fish under it.
  void onBulletHit(engine::Ref* bullet);
  /// The delayed net's catch, 0.8 s after its hit.
  void onNetDelayCheck(engine::Node* net);
  /// EVT_FISH_DEATH: the fish's special effect, or back to the pool.
  void onFishDeath(engine::Ref* fish);
  /// Chain lightning: every fish of `kinds` (all kinds when empty) in `rect` is caught.
  void hitFishInRect(Fish* source, const std::vector<int>& kinds, const engine::Rect& rect);
  /// The bomb: every fish under its net is caught.
  void onFishBomb(engine::Node* net);
  /// A caught fish: coins fly (when payCoins), drops, the tally, the caught state.
  void onFishCatch(Fish* fish, int mul, bool payCoins);
  void runLightning(const engine::Vec2& p);
  /// The coin multiplier of a net of multiplier `per` at the current combo level.
  float getNetCoinMultiplier(int per) const;
  /// Whether `w` is one of the two side cannons.
  bool isSideCannon(const Weapon* w) const;

  // [SECTION] Rewards (FormMapRewards.cpp)
  /// Books one net, lightning, bomb or vortex.
  void onCatchData(int power, int coins, int exp, int combo, bool fromNet);
  /// `count` coin sprites fly from p to the counter; `amount` is credited on
  /// arrival when `credit`, else only shown.
  void addCoin(const engine::Vec2& p, int amount, int count, bool credit);
  void onAddCoinEnd(int amount);
  void onAddCoinEnd1(int amount);
  /// The "+N" label by the counter.
  void showAddCoin(int amount);
  /// The coin burst of kind 0-2, after `delay`, unless one shows or waits.
  void showCoinSp(int kind, int amount, float delay);
  void showCoinSpEnd(int kind, int amount);
  /// The stage of the bursts and level-ups, which show one at a time (made on first use).
  CelebrationQueue* getCelebrations();
  /// EVT_BOX_DEAL of the shop and upgrade dialogs: the coin counter follows.
  void onCoinUpdate(engine::Ref* box);
  /// Stores the experience, applies the unlocks of every level gained.
  void setExp(int exp);
  void setComboNum(int n);
  void setComboPower(int p);
  /// The power bar's size and value; full starts the fever glow.
  void updatePower();
  /// What a shot costs (the cannon's coin times the multiplier) on the bet plate.
  void showShotCost();
  /// The combo panel shows from the second catch in a row, its bonus line and
  /// level only while the level gives them.
  void showComboPanel();
  /// Combo decay (frame update).
  void updateCombo(float dt);
  /// Shows the player's coins on the counter.
  void showCoins();
  /// Credits at once the coins still flying to the counter (the scene is
  /// left, or the program ends) and marks the record for its writer.
  void creditFlyingCoins();
  /// Coins of flights that will be credited when they land.
  int getFlyingCoin() const { return _flights.flying(); }
  /// The pooled coin sprites and amount labels (hidden ones are free).
  const std::vector<engine::RefPtr<engine::Node>>& getCoinNodes() const { return _coinNodes; }
  const std::vector<engine::RefPtr<engine::LabelAtlas>>& getCoinLabels() const { return _coinLabels; }

  // [SECTION] Skills and items (FormMapSkills.cpp)
  bool isSpTime() const;
  void onPauseItem(engine::Ref* sender);
  void onFastItem(engine::Ref* sender);
  void onAimItem(engine::Ref* sender);
  void onFzItem(engine::Ref* sender);
  void onVortexItem(engine::Ref* sender);
  void onLaserItem(engine::Ref* sender);
  void runTimeBuff(const std::string& name, float time, int index);
  void pauseAllFish();
  void resumeAllFish();
  void onPauseEnd();
  /// One volley of the side cannons.
  void onFzWeaponShoot(float dt);
  /// Shows or hides both side cannons with their seats' art ("fz_seat0/1"):
  /// the seats stand on the console only while the side cannons are out.
  void showSideCannons(bool shown);
  void startVortex();
  void runVortex();
  void vortexEnd();
  void runLaser();
  void laserEnd();
  /// The super mode, started by a tap with a full power bar.
  void startSuper();
  /// Side cannons, speed, aim and super timers (frame update).
  void updateSkills(float dt);
  /// An item icon flies from p to its button; n are added to the count.
  void addItem(const engine::Vec2& p, const stItemInfo& item, int n);
  void updateItemNum();
  void updateItemState();
  /// The multiplier of the player's level (vortex, laser, lightning on a level).
  int getLevelPer() const;

  // [SECTION] Dialogs, tasks and purchases (FormMapDialogs.cpp)
  void onShopClick(engine::Ref* sender);
  void onLvUpClick(engine::Ref* sender);
  void onSetClick(engine::Ref* sender);
  void onGiftClick(engine::Ref* sender);
  void onCoinClick(engine::Ref* sender);
  void onAddWeapon(engine::Ref* sender);
  void onSubWeapon(engine::Ref* sender);
  void onPerClick(engine::Ref* sender);
  /// The single-item offer of `id`, or the coin gift pack for "coin".
  void showBuyBox(const std::string& id);
  /// The gift dialog of offer `id`, pausing the clock first when `pause`.
  void showGift(int id, bool pause);
  void onShopClose(engine::Ref* box);
  void onLvUpClose(engine::Ref* box);
  void onSetClose(engine::Ref* box);
  void onBuyItemClose(engine::Ref* box);
  void onBuyItemSuc(engine::Ref* box);
  /// EVT_SDK_PAY: purchases the host delivers by itself (result 2).
  void onPayCB(engine::Ref* payInfo);
  /// Marks every open task whose goal is reached as done.
  void checkTask();

  // [SECTION] Read-outs
  const gex::WidgetMap& getWidgets() const { return _widgets; }
  engine::Scheduler* getPlayScheduler() const { return _scheduler.get(); }
  engine::ActionManager* getPlayActionManager() const { return _actionManager.get(); }
  engine::Node* getBackNode() const { return _backNode; }
  engine::Sprite* getMapBg() const { return _mapBg.get(); }
  int getMapIndex() const { return _mapIndex; }
  float getChangeMapTime() const { return _changeMapTime; }
  const Pool<Fish>& getFishes() const { return _fishes; }
  Fish* getSpFish() const { return _spFish.get(); }
  const Pool<Bullet>& getBullets() const { return _bullets; }
  Weapon* getWeapon() const { return _weapon.get(); }
  Weapon* getFzWeapon(int i) const { return _fzWeapons[i].get(); }
  ItemBuff* getBuff(int i) const { return _buffs[i].get(); }
  BoxNewbie* getNewbie() const { return _newbie.get(); }
  const ShoalPicker& getShoalPicker() const { return _shoalPicker; }
  const ShotControl& getShot() const { return _shot; }
  int getPerIndex() const { return _shot.perIndex(); }
  float getSpTime() const { return _spTime; }
  float getShootCd() const { return _shot.shootCd(); }
  bool getIsTouching() const { return _shot.isTouching(); }
  float getTouchTime() const { return _shot.touchTime(); }
  const engine::Vec2& getTouchPos() const { return _shot.touchPos(); }
  int getComboLv() const;
  int getComboNum() const;
  int getComboPower() const;
  int getMaxShootCost() const { return _visit.maxShootCost; }
  int getMaxCatchCoin() const { return _visit.maxCatchCoin; }
  /// Coins the player paid for shots in this visit (taps and continuous fire).
  long long getPaidCoin() const { return _shot.paid(); }
  int getPendingCoin() const { return _flights.pending(); }
  int getCoinSound() const { return _sounds.coinSound(); }
  const std::string& getShootSound() const { return _sounds.shotSound(); }
  const SkillState& getSkills() const { return _skills; }
  bool getIsPause() const { return _skills.isPause(); }
  bool getIsSuper() const { return _skills.isSuper(); }
  bool getIsFast() const { return _skills.isFast(); }
  bool getIsAim() const { return _skills.isAim(); }
  bool getIsFz() const { return _skills.isFz(); }
  bool getIsSpWeapon() const { return _skills.isSpWeapon(); }
  bool getIsVortexReady() const { return _skills.isVortexReady(); }
  bool getIsLaserReady() const { return _skills.isLaserReady(); }
  // Test and tool hooks for the skill states and timers.
  void setIsSuper(bool on) { _skills.setIsSuper(on); }
  void setIsFast(bool on) { _skills.setIsFast(on); }
  void setSpTime(float seconds) { _spTime = seconds; }
  void setChangeMapTime(float seconds) { _changeMapTime = seconds; }

 protected:
  FormMap();

 private:
  /// A layout node by name; nullptr when the layout lacks it.
  engine::Node* widgetNode(const std::string& name) const;
  /// Gives `node` and its subtree the private clock; returns it.
  engine::Node* adopt(engine::Node* node) const;
  /// A point of the sea layer in the form's space.
  engine::Vec2 seaToForm(const engine::Vec2& p) const;
  /// The cannon's base, where every shot's angle is measured from.
  engine::Vec2 cannonBase() const;
  /// Fires the player's normal (or rapid-fire) shot where the finger is; the
  /// first bullet, or nullptr when none could be made.
  Bullet* fireTouchShot(float angle);
  /// The one charge of a shot that flew: booked, marked for saving, shown.
  void chargeShot(long long cost);
  /// The selected multiplier on its label and the power bar sized for it.
  void showBet();
  /// Entry `index` of the player's weapon list becomes the cannon.
  void selectWeapon(int index);
  /// The coin counter and the side cannons follow the upgrade levels (after
  /// the upgrade dialog, and on entering the scene).
  void followUpgrades();
  /// The body of shoot and shootFast: the fan of a volley, or rapid fire's line.
  Bullet* fireVolley(Weapon* w, float angle, const engine::Vec2& target, int count, int per, bool fast);
  /// The big bullets of a super-mode volley.
  bool isBigShot(const Weapon* w) const;
  /// Bullet types that catch with their own area and fly on (beams).
  static bool isBeamType(int type) { return type == 2 || type == 3; }
  /// A fish in state 2 or 3 whose hit area overlaps `area`.
  bool isSwimmingIn(Fish* fish, const gex::Quad& area) { return isSwimmingIn(fish, area, gex::areaBounds(area)); }
  /// The same with the area's upright box made once for a pass over every fish.
  bool isSwimmingIn(Fish* fish, const gex::Quad& area, const gex::AreaBounds& bounds);
  /// A layout of the time stop at the middle of the sea; returns its node.
  engine::Node* addFrost(const char* file);
  /// Rolls or takes every fish in state 2 or 3 under `area`; booked in the sums.
  NetSums catchUnder(const gex::Quad& area, const Bullet* bullet, float m);
  /// Books a net's sums and shows its coin burst.
  void bookNet(const NetSums& sums, const Weapon* weapon, float m);
  /// Catches every fish in state 2 or 3 under `area` without a roll.
  NetSums takeUnder(const gex::Quad& area, float m, const std::vector<int>& kinds, const engine::Vec2* lineFrom);
  /// The newbie guide points at the button of a newly unlocked item.
  void pointGuideAt(const std::string& item);
  /// Common start of the skill buttons; true when an item was taken.
  bool takeSkillItem(const std::string& id, bool busyRule);

  gex::WidgetMap _widgets;
  engine::RefPtr<engine::Scheduler> _scheduler;          ///< the private clock
  engine::RefPtr<engine::ActionManager> _actionManager;  ///< driven by _scheduler
  engine::RefPtr<engine::Scheduler> _driver;              ///< the global scheduler driving _scheduler
  engine::Node* _backNode = nullptr;                      ///< "back_img", in the tree
  engine::RefPtr<engine::Sprite> _mapBg;                  ///< also a child of _backNode
  int _mapIndex = 0;
  float _changeMapTime = 0.f;

  // [SECTION] Sea objects
  Pool<Fish> _fishes;
  engine::RefPtr<Fish> _spFish;  ///< also in _fishes
  Pool<Bullet> _bullets;
  std::vector<engine::RefPtr<engine::Node>> _coinNodes;
  std::vector<engine::RefPtr<engine::LabelAtlas>> _coinLabels;
  engine::RefPtr<engine::FiniteTimeAction> _labelCoinAction;
  engine::RefPtr<Weapon> _weapon;
  engine::RefPtr<Weapon> _fzWeapons[2];
  engine::RefPtr<ItemBuff> _buffs[2];
  engine::RefPtr<BoxNewbie> _newbie;
  std::string _newbieItem;
  ShoalPicker _shoalPicker;  ///< the recent shoals and paths
  gex::Quad _hitQuad = gex::Quad(4);  ///< a fish's hit area, reused by every test
  /// The fish sheets in the order first swum; a fish's depth in the sea goes by its sheet.
  std::vector<const engine::Texture2D*> _fishSheets;

  // [SECTION] Sounds of the frame
  FrameSounds _sounds;  ///< the coin and shot sounds asked for, played once each

  // [SECTION] The cannon's bet, hold and cool-down
  ShotControl _shot;

  // [SECTION] Skills and the guide's waits
  SkillState _skills;  ///< flags, timers and the busy rule
  float _spTime = 0.f;
  bool _newbiePause = false;
  bool _newbieVortex = false;

  // [SECTION] Task tallies of this visit
  TaskTally _visit;  ///< the dearest tap, the richest net, the super mode's coins

  // [SECTION] Rewards on their way (FormMapRewards.cpp)
  ComboMeter _combo;    ///< combo count, power, level and decay
  CoinFlights _flights;  ///< coins flying to the counter (the player's already), the "+N" label
  engine::RefPtr<CelebrationQueue> _celebrations;  ///< also a child of the form
};
