// The play scene's set-up, its two clocks, the frame update, the sea floor
// and its change, the remaining touch phases, the back key and the guide.
//
// Index: [SECTION] Creation, [SECTION] Initialiser, [SECTION] Enter and exit,
//        [SECTION] Clocks, [SECTION] Frame, [SECTION] Sea floor,
//        [SECTION] Effects, [SECTION] Touches, back key and guide,
//        [SECTION] Helpers
#include "game/FormMap.h"

#include <algorithm>
#include <cstdio>

#include "data/Config.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ActionManager.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/DesignArea.h"
#include "game/Fish.h"
#include "game/ItemBuff.h"
#include "game/NodeClock.h"
#include "game/SkillLooks.h"
#include "game/PlayDepths.h"
#include "game/SeaFloor.h"
#include "game/Weapon.h"
#include "gex/AudioMgr.h"
#include "gex/EditorMgr.h"
#include "gex/EventMgr.h"
#include "gex/ExNode.h"
#include "gex/Helpers.h"
#include "ui/BoxNewbie.h"
#include "ui/DialogWidgets.h"
#include "ui/HostAnswers.h"
#include "ui/WidgetLookup.h"

const char* const FormMap::kLayoutFile = "gres/ui/form_main.gui";

namespace {

const char* const kMusic = "audio/bgm_scene2.mp3";
/// Seconds a sea floor takes to fade in over the old one.
constexpr float kMapFadeTime = 2.f;
/// Longest the switch effect over a cannon or button may last.
constexpr float kChangeEffectTime = 2.f;
/// The switch effect draws over the cannon or button it marks, beside it in its parent.
constexpr int kChangeEffectZ = 11;
/// The two buff badges: from the middle of the screen to the right, near its top.
constexpr float kBuffSpacing = 150.f;
constexpr float kBuffY = 500.f;

}  // namespace

// [SECTION] Creation

FormMap::FormMap() = default;

FormMap* FormMap::createInst() { return engine::makeAutoreleased(new FormMap()); }

FormMap::~FormMap() {
  if (_driver && _scheduler) _driver->unscheduleAllForTarget(_scheduler.get());
  gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  // A scene that never ran (or failed to build) may still lend the loader its clock.
  if (loader->getScheduler() == _scheduler.get()) {
    loader->setScheduler(nullptr);
    loader->setActionManager(nullptr);
  }
  for (const auto& fish : _fishes)
    fish->sharedUIEventMgr()->removeEvent(gex::EVT_FISH_DEATH, this, GEX_EVENT_SELECTOR(FormMap::onFishDeath));
  for (const auto& bullet : _bullets)
    bullet->sharedUIEventMgr()->removeEvent(gex::EVT_BULLET_HIT, this, GEX_EVENT_SELECTOR(FormMap::onBulletHit));
  if (_newbie)
    _newbie->sharedUIEventMgr()->removeEvent(gex::EVT_NEWBIE_SHOW, this, GEX_EVENT_SELECTOR(FormMap::onNewbieShow));
  if (_actionManager) _actionManager->removeAllActions();
  if (_scheduler) _scheduler->unscheduleAll();
}

// [SECTION] Initialiser

bool FormMap::init() {
  // The form; the back key; a touch no button takes is a shot.
  if (!gex::Form::init()) return false;
  setKeypadEnabled(true);
  setIsClaimHitOnly(true);

  // The private clock, driven every frame by the engine's, and its actions.
  _driver = engine::Director::getInstance()->getScheduler();
  _scheduler = engine::Scheduler::create();
  _scheduler->setTimeScale(1.f);
  _driver->scheduleUpdate(_scheduler.get(), 0, false);
  _actionManager = engine::ActionManager::create();
  _scheduler->scheduleUpdate(_actionManager.get(), 0, false);
  setScheduler(_scheduler.get());
  setActionManager(_actionManager.get());
  resumeClock();

  // The layout; the sea layer and the cannon's place must be there.
  _widgets = gex::EditorMgr::sharedEditorMgr()->loadUI(this, kLayoutFile);
  _backNode = widgetNode("back_img");
  engine::Node* weaponNode = widgetNode("weapon_node");
  if (!_backNode || !weaponNode) return false;

  // Buttons.
  const struct {
    const char* name;
    gex::EventCallback callback;
  } buttons[] = {
      {"weapon_sub_btn", GEX_EVENT_SELECTOR(FormMap::onSubWeapon)},
      {"weapon_add_btn", GEX_EVENT_SELECTOR(FormMap::onAddWeapon)},
      {"fast_btn", GEX_EVENT_SELECTOR(FormMap::onFastItem)},
      {"pause_btn", GEX_EVENT_SELECTOR(FormMap::onPauseItem)},
      {"fz_btn", GEX_EVENT_SELECTOR(FormMap::onFzItem)},
      {"aim_btn", GEX_EVENT_SELECTOR(FormMap::onAimItem)},
      {"vortex_btn", GEX_EVENT_SELECTOR(FormMap::onVortexItem)},
      {"laser_btn", GEX_EVENT_SELECTOR(FormMap::onLaserItem)},
      {"set_btn", GEX_EVENT_SELECTOR(FormMap::onSetClick)},
      {"uplv_btn", GEX_EVENT_SELECTOR(FormMap::onLvUpClick)},
      {"per_btn", GEX_EVENT_SELECTOR(FormMap::onPerClick)},
      {"coin_add_btn", GEX_EVENT_SELECTOR(FormMap::onCoinClick)},
      {"shop_btn", GEX_EVENT_SELECTOR(FormMap::onShopClick)},
      {"newbie_btn", GEX_EVENT_SELECTOR(FormMap::onGiftClick)},
  };
  for (const auto& button : buttons) ui::listenClick(ui::findWidget(_widgets, button.name), this, button.callback);

  // The starter pack's button only for a new player.
  UserInfo& user = Config::_userInfo;
  if (engine::Node* gift = widgetNode("newbie_btn")) gift->setVisible(user.getNewbie());

  // A random sea floor.
  _mapIndex = engine::Random::shared().nextRand() % 4;
  _mapBg = makeMapBg(_mapIndex);
  if (_mapBg) _backNode->addChild(_mapBg.get(), SEA_Z_FLOOR);

  // The highest unlocked cannon (the first entry when none is).
  const int weaponIndex = std::max(0, user.getMaxWeaponIndex());
  _weapon = Weapon::createInst(user.getWeapon(weaponIndex).id);
  if (!_weapon) return false;
  _weapon->setIndex(weaponIndex);
  weaponNode->addChild(_weapon.get());

  // The side cannons, hidden.
  for (int i = 0; i < 2; ++i) {
    _fzWeapons[i] = Weapon::createInst(user.getFzLv() + kSideCannonBase);
    if (!_fzWeapons[i]) return false;
    if (engine::Node* seat = widgetNode("fz_node" + std::to_string(i))) {
      seat->addChild(_fzWeapons[i].get());
    } else {
      addChild(_fzWeapons[i].get());
    }
  }
  showSideCannons(false);

  // Side-cannon timers.
  _newbiePause = _newbieVortex = false;
  _skills = SkillState();
  _skills.setFzShootTime(_fzWeapons[0]->getInfo().shoot);

  // The two buff badges.
  for (int i = 0; i < 2; ++i) {
    _buffs[i] = ItemBuff::createInst("pause");
    if (!_buffs[i]) continue;
    _buffs[i]->setPosition(designCentre().x + kBuffSpacing * static_cast<float>(i), kBuffY);
    _backNode->addChild(_buffs[i].get(), SEA_Z_BUFF);
    _buffs[i]->setVisible(false);
    adopt(_buffs[i].get());
  }

  // The amount labels' action; the pools start empty.
  _labelCoinAction = gex::EditorMgr::sharedEditorMgr()->readActionFormFile("gres/ani/label_coin.ani");

  // Counters, sounds, skills, tallies and the combo at rest.
  _changeMapTime = static_cast<float>(Config::getCommon("change_map_time"));
  _sounds = FrameSounds();
  _flights = CoinFlights();
  _visit = TaskTally();
  _shot = ShotControl();
  // No aim runs in a new sea: a bonus left by a visit that ended during aim goes.
  user.setBuffChance(0);
  _combo = ComboMeter();

  // The first special fish comes after a while.
  _spTime = nextSpTime();

  // The special fish, pooled with the others.
  _spFish = Fish::createInst();
  if (!_spFish) return false;
  adopt(_spFish.get());
  _backNode->addChild(_spFish.get(), SEA_Z_SPECIAL_FISH);
  _fishes.add(_spFish.get());
  _spFish->sharedUIEventMgr()->addEvent(gex::EVT_FISH_DEATH, this, GEX_EVENT_SELECTOR(FormMap::onFishDeath));

  // Coins and the highest multiplier.
  showCoins();
  _shot.selectPer(std::max(0, user.getMaxPerIndex()));
  showShotPer();

  // The full power bar glows.
  for (const char* glow : {"feverbar_1", "feverbar_2", "feverbar_3"}) {
    if (engine::Sprite* sprite = ui::findWidget(_widgets, glow).asSprite())
      sprite->setBlendFunc(engine::BlendFunc::additive());
  }

  // Bars and counters.
  setComboNum(0);
  setComboPower(0);
  setExp(user.getExp());
  updatePower();
  updateItemNum();
  updateItemState();
  _newbieItem.clear();

  // The newbie guide, hidden until a step shows.
  _newbie = BoxNewbie::createInst();
  if (_newbie) {
    addChild(_newbie.get(), FORM_Z_DIALOG);
    _newbie->onHide();
    _newbie->sharedUIEventMgr()->addEvent(gex::EVT_NEWBIE_SHOW, this, GEX_EVENT_SELECTOR(FormMap::onNewbieShow));
  }

  // The skills shown on the sea (brackets, ice, sparks), on the sea's clock.
  if (SkillLooks* looks = SkillLooks::createInst(this)) addChild(adopt(looks));

  // The welcome gift on the first run, else the daily gift once a day.
  if (user.getFrist()) {
    showGift(14, true);
  } else if (user.getLv() >= Config::getCommon("gift_lv") && gex::isTimeTomorrow(user.getDailyGift())) {
    user.setDailyGift(static_cast<int>(engine::Clock::current().epochSeconds()));
    Config::saveUserData(false);
    showGift(13, true);
  }
  return true;
}

// [SECTION] Enter and exit

void FormMap::onEnter() {
  gex::Form::onEnter();
  resumeClock();
  scheduleUpdate();
  schedule([this](float dt) { onTimerCB(dt); }, static_cast<float>(Config::getCommon("fish_born_time")) / 1000.f,
           "spawn");
  schedule([this](float dt) { onLaterTimerCB(dt); }, "sounds");
  followUpgrades();
  // A gift opened by the initialiser is still up: the sea waits behind it.
  if (getChildByTag(kDialogTag)) pauseClock();
  gex::AudioMgr::sharedAudioMgr()->playBackgroundMusic(kMusic, true);
  ui::listenToHost(this, GEX_EVENT_SELECTOR(FormMap::onSdkExitCB), GEX_EVENT_SELECTOR(FormMap::onPayCB));
}

void FormMap::onExit() {
  gex::Form::onExit();
  creditFlyingCoins();
  gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  loader->setScheduler(nullptr);
  loader->setActionManager(nullptr);
  unscheduleUpdate();
  unschedule("spawn");
  unschedule("sounds");
  ui::stopListeningToHost(this, GEX_EVENT_SELECTOR(FormMap::onSdkExitCB), GEX_EVENT_SELECTOR(FormMap::onPayCB));
}

// [SECTION] Clocks

void FormMap::pauseClock() {
  _scheduler->setTimeScale(0.f);
  gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  loader->setScheduler(nullptr);
  loader->setActionManager(nullptr);
}

void FormMap::resumeClock() {
  _scheduler->setTimeScale(1.f);
  gex::EditorMgr* loader = gex::EditorMgr::sharedEditorMgr();
  loader->setScheduler(_scheduler.get());
  loader->setActionManager(_actionManager.get());
}

// [SECTION] Frame

void FormMap::update(float dt) {
  // What this frame changes in the player record is written at its end by
  // the record's writer (data/RecordWriter), after every update.
  // Timers and the background change.
  _flights.tick(dt);
  _shot.coolDown(dt);
  _changeMapTime -= dt;
  if (_changeMapTime <= 0.f) changeMap();
  // Side cannons, speed, aim and super (none reads what continuous fire changes).
  updateSkills(dt);
  // Continuous fire.
  updateTouchShoot(dt);
  // The special fish.
  updateSpFish(dt);
  // Bullets against fish.
  if (!_bullets.empty()) checkHit(dt);
  // Combo decay.
  updateCombo(dt);
}

void FormMap::onLaterTimerCB(float) {
  gex::AudioMgr* audio = gex::AudioMgr::sharedAudioMgr();
  _sounds.playAsked([audio](const std::string& path) { audio->playEffect(path, false); });
}

// [SECTION] Sea floor

engine::Sprite* FormMap::makeMapBg(int index) {
  engine::Sprite* floor = seafloor::create(index, _baseSize);
  if (floor) adopt(floor);
  return floor;
}

void FormMap::changeMap() {
  _changeMapTime = static_cast<float>(Config::getCommon("change_map_time"));
  int next = _mapIndex;
  while (next == _mapIndex) next = engine::Random::shared().nextRand() % 4;
  _mapIndex = next;
  if (_mapBg) {
    _mapBg->runAction(engine::Sequence::create(engine::FadeOut::create(kMapFadeTime), engine::RemoveSelf::create()));
  }
  _mapBg = makeMapBg(_mapIndex);
  if (!_mapBg) return;
  _mapBg->setOpacity(0);
  // Added last at z 0: above the old floor, below the fish.
  _backNode->addChild(_mapBg.get(), SEA_Z_FLOOR);
  _mapBg->runAction(engine::FadeIn::create(kMapFadeTime));
}

// [SECTION] Effects

void FormMap::runChange(engine::Node* node, float scale) {
  if (!node || !node->getParent()) return;
  engine::Node* effect = gex::EditorMgr::sharedEditorMgr()->readNodeFormFile("gres/ani/node_change.ani");
  if (!effect) return;
  // The effect scales itself, so the size is given by a holder, which goes
  // once the effect (a fraction of a second) has surely removed itself.
  engine::Node* holder = adopt(engine::Node::create());
  holder->setScale(scale);
  holder->setPosition(node->getPosition());
  holder->addChild(effect);
  holder->runAction(engine::Sequence::create(engine::DelayTime::create(kChangeEffectTime), engine::RemoveSelf::create()));
  node->getParent()->addChild(holder, kChangeEffectZ);
}

void FormMap::runBackShake() {
  if (_backNode->getActionByTag(kShakeTag)) return;
  engine::FiniteTimeAction* shake = gex::EditorMgr::sharedEditorMgr()->readActionFormFile("gres/ani/back_shake.ani");
  if (!shake) return;
  shake->setTag(kShakeTag);
  _backNode->runAction(shake);
}

// [SECTION] Touches, back key and guide

void FormMap::touchMoved(engine::Touch* touch, engine::Event* event) {
  gex::Form::touchMoved(touch, event);
  _shot.drag(touch->getLocation());
}

void FormMap::touchEnded(engine::Touch* touch, engine::Event* event) {
  gex::Form::touchEnded(touch, event);
  _shot.release();
}

void FormMap::touchCancelled(engine::Touch* touch, engine::Event* event) {
  gex::Form::touchCancelled(touch, event);
  _shot.release();
}

void FormMap::onKeyBackClicked() { ui::askHostToExit(); }

void FormMap::onSdkExitCB(engine::Ref* answer) { ui::onHostExitAnswer(answer); }

void FormMap::onNewbieShow(engine::Ref*) {
  removeChildByTag(kDialogTag);
  // The announcements give way to the guide; what waits shows after its step.
  if (CelebrationQueue* stage = getCelebrations()) stage->clearStage();
}

// [SECTION] Helpers

engine::Node* FormMap::widgetNode(const std::string& name) const { return ui::findWidget(_widgets, name).getNode(); }

engine::Node* FormMap::adopt(engine::Node* node) const {
  shareClock(node, _scheduler.get(), _actionManager.get());
  return node;
}

engine::Vec2 FormMap::seaToForm(const engine::Vec2& p) const {
  return convertToNodeSpace(_backNode->convertToWorldSpace(p));
}

engine::Vec2 FormMap::cannonBase() const { return engine::Vec2(getContentSize().width * 0.5f, kCannonBaseY); }

void FormMap::showCoins() {
  ui::setWidgetText(ui::findWidget(_widgets, "coin_txt"), std::to_string(Config::_userInfo.getCoin()));
}
