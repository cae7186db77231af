// The play scene's rewards: booking a net, coins flying to the counter and
// credited on arrival, the "+N" and amount labels, the coin burst,
// experience with the unlocks of each level gained, the combo meter and the
// power bar.
//
// Index: [SECTION] Booking, [SECTION] Coin flights, [SECTION] Labels and burst,
//        [SECTION] Experience and levels, [SECTION] Combo, [SECTION] Power
#include <algorithm>
#include <cmath>

#include "data/Config.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/CelebrationQueue.h"
#include "game/CoinHop.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/Helpers.h"
#include "gex/ProgressBar.h"
#include "gex/SdkBridge.h"
#include "ui/BoxNewbie.h"
#include "ui/CoinEffectNode.h"
#include "ui/DialogWidgets.h"
#include "ui/LevelUpNode.h"

namespace {
/// Where flying coins land: the coin counter.
const engine::Vec2 kCoinCounter(200.f, 25.f);
const char* const kAmountFont = "gres/font/atlas_gold.png";
constexpr int kAmountGlyphW = 36;
constexpr int kAmountGlyphH = 44;
/// Tags of the counter's flash and of the coin burst (shown and waiting).
constexpr int kFlashTag = 110;
constexpr int kFlashTagShown = 111;
constexpr int kBurstTag = 88;
constexpr int kBurstWaitTag = 8808;
constexpr int kLevelUpTag = 90;
/// The coin burst of the grandest win.
constexpr int kMegaWin = 2;
/// Action tag of the counter's pulse.
constexpr int kPulseTag = 112;
/// Tag of the "+N" label by the counter.
constexpr int kAddCoinTag = 20;
/// Action tag of a coin's flight.
constexpr int kCoinFlightTag = 20;
/// Player levels whose every experience gain the host is told about.
constexpr int kNoticeLevels[] = {10, 16, 20, 25};

/// The first node of a pool that is hidden (its flight or label is over), or nullptr.
template <typename T>
T* firstHidden(const std::vector<engine::RefPtr<T>>& pool) {
  for (const auto& pooled : pool) {
    if (!pooled->isVisible()) return pooled.get();
  }
  return nullptr;
}

/// Scale and z-order of an amount label: bigger amounts are larger and drawn behind smaller ones.
void amountLook(int amount, float& scale, int& z) {
  if (amount <= 99) {
    scale = 0.45f, z = FORM_Z_AMOUNT_SMALL;
  } else if (amount <= 999) {
    scale = 0.55f, z = FORM_Z_AMOUNT_MEDIUM;
  } else if (amount <= 9999) {
    scale = 0.65f, z = FORM_Z_AMOUNT_LARGE;
  } else {
    scale = 0.8f, z = FORM_Z_AMOUNT_HUGE;
  }
}
}  // namespace

// [SECTION] Booking

void FormMap::onCatchData(int power, int coins, int exp, int combo, bool fromNet) {
  UserInfo& user = Config::_userInfo;
  if (fromNet) {
    _visit.noteCatch(coins, _skills.isSuper());
  }
  if (power != 0) {
    user.setPower(user.getPower() + power);
    if (!_skills.isSuper()) updatePower();
  }
  if (combo != 0) {
    _combo.start();
    setComboNum(getComboNum() + 1);
    setComboPower(getComboPower() + combo);
  }
  if (exp != 0) setExp(user.getExp() + exp);
  user.setTotalCoin(user.getTotalCoin() + coins);
  Config::saveUserData(false);
  checkTask();
}

// [SECTION] Coin flights

void FormMap::addCoin(const engine::Vec2& p, int amount, int count, bool credit) {
  if (amount < 1) return;
  _sounds.askCoins(count);
  float longest = 0.f;
  for (int k = 0; k < count; ++k) {
    engine::Node* coin = firstHidden(_coinNodes);
    if (coin) {
      coin->setVisible(true);
    } else {
      coin = gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ani/node_coin.ani");
      if (!coin) break;
      adopt(coin);
      addChild(coin, FORM_Z_FLYING);
      _coinNodes.emplace_back(coin);
    }
    const CoinHop plan =
        planCoinHop(p, coin->getContentSize().height, kCoinCounter, engine::Random::shared());
    // Only the flight starts again: the coin's own spin runs on for ever.
    coin->stopActionByTag(kCoinFlightTag);
    coin->setPosition(plan.start);
    coin->setScale(0.f);
    engine::FiniteTimeAction* hop = engine::Spawn::create(
        engine::BezierTo::create(CoinHop::kHopTime, engine::BezierConfig{plan.start, plan.top, plan.top}),
        engine::ScaleTo::create(CoinHop::kHopTime, 1.f));
    engine::Action* flight = engine::Sequence::create(
        engine::DelayTime::create(plan.wait), hop, engine::DelayTime::create(CoinHop::kRestTime),
        engine::BezierTo::create(plan.flightTime, engine::BezierConfig{kCoinCounter, plan.bend, plan.bend}),
        engine::Hide::create());
    flight->setTag(kCoinFlightTag);
    coin->runAction(flight);
    longest = std::max(longest, plan.total());
  }
  // Coins to be credited are the player's from now on: booked as flying
  // until they land, or until the scene is left before they do.
  if (credit) {
    _flights.takeOff(amount);
    Config::_coinLedger.owe(amount);
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(longest), engine::CallFunc::create([this, amount, credit] {
                                       if (!credit) {
                                         onAddCoinEnd1(amount);
                                         return;
                                       }
                                       _flights.land(amount);
                                       onAddCoinEnd(amount);
                                     })));

  // The amount where the coins came from.
  const std::string text = ">" + std::to_string(amount);
  engine::LabelAtlas* label = firstHidden(_coinLabels);
  if (label) {
    label->setString(text);
    label->setVisible(true);
  } else {
    label = engine::LabelAtlas::create(text, kAmountFont, kAmountGlyphW, kAmountGlyphH, '0');
    if (!label) return;
    adopt(label);
    addChild(label);
    _coinLabels.emplace_back(label);
  }
  float scale = 1.f;
  int z = 0;
  amountLook(amount, scale, z);
  label->setScale(scale);
  reorderChild(label, z);
  label->setPosition(p);
  label->stopAllActions();
  if (_labelCoinAction) {
    label->runAction(_labelCoinAction->clone());
  } else {
    label->setVisible(false);
  }
}

namespace {
/// The counter's flash: a bright coin that swells and fades.
engine::Sprite* counterFlash() {
  engine::Sprite* flash = engine::Sprite::createWithSpriteFrame(gex::safeSpriteFrame("bar_coin.png"));
  if (!flash) return nullptr;
  flash->runAction(engine::Sequence::create(
      engine::EaseSineOut::create(engine::Spawn::create(engine::ScaleTo::create(0.35f, 1.8f), engine::FadeTo::create(0.4f, 40))),
      engine::RemoveSelf::create()));
  return flash;
}
}  // namespace

namespace {
/// The counter's plate and coin swell and settle as a coin of a big win
/// lands; a pulse under way is not started again, so the plate always
/// comes back to its own size.
void pulseCounter(engine::Node* counter) {
  if (!counter || counter->getActionByTag(kPulseTag)) return;
  const float base = counter->getScale();
  engine::Action* pulse = engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.06f, base * 1.16f)),
                                                   engine::EaseSineOut::create(engine::ScaleTo::create(0.12f, base)));
  pulse->setTag(kPulseTag);
  counter->runAction(pulse);
}
}  // namespace

void FormMap::onAddCoinEnd(int amount) {
  _flights.addPending(amount);
  Config::_coinLedger.settle(amount, Config::_userInfo);
  Config::saveUserData(false);
  showCoins();
  engine::Node* counter = widgetNode("coin_img");
  if (!counter || counter->getChildByTag(kFlashTag)) return;
  if (engine::Sprite* flash = counterFlash()) {
    if (engine::Node* plate = widgetNode("coin_plate")) flash->setPosition(plate->getPosition());
    counter->addChild(adopt(flash), 1, kFlashTag);
  }
  if (const int due = _flights.takeDue(); due > 0) showAddCoin(due);
}

void FormMap::onAddCoinEnd1(int amount) {
  showCoins();
  if (engine::Node* counter = widgetNode("coin_img")) {
    if (engine::Sprite* flash = counterFlash()) {
      if (engine::Node* plate = widgetNode("coin_plate")) flash->setPosition(plate->getPosition());
      counter->addChild(adopt(flash), 1, kFlashTagShown);
    }
  }
  showAddCoin(amount);
}

// [SECTION] Labels and burst

void FormMap::showAddCoin(int amount) {
  engine::LabelAtlas* label =
      engine::LabelAtlas::create(">" + std::to_string(amount), kAmountFont, kAmountGlyphW, kAmountGlyphH, '0');
  if (!label) return;
  label->setAnchorPoint(engine::Vec2(0.f, 0.f));
  label->setPosition(215.f, 55.f);
  label->setScale(0.6f);
  label->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeOut::create(0.2f),
                                            engine::RemoveSelf::create()));
  addChild(adopt(label), FORM_Z_FLYING, kAddCoinTag);
}

CelebrationQueue* FormMap::getCelebrations() {
  if (!_celebrations) {
    _celebrations = CelebrationQueue::createInst(this);
    if (!_celebrations) return nullptr;
    addChild(adopt(_celebrations.get()));
    // The guide takes the screen while it teaches a button.
    _celebrations->setHold([this] { return _newbie && _newbie->isVisible(); });
  }
  return _celebrations.get();
}

void FormMap::showCoinSp(int kind, int amount, float delay) {
  // One burst at a time: none while one shows, is on its way or waits its turn.
  CelebrationQueue* stage = getCelebrations();
  if (getChildByTag(kBurstTag) || getActionByTag(kBurstWaitTag) ||
      (stage && stage->isWaiting(CelebrationQueue::Kind::Burst)))
    return;
  engine::Action* wait = engine::Sequence::create(
      engine::DelayTime::create(delay), engine::CallFunc::create([this, kind, amount] { showCoinSpEnd(kind, amount); }));
  wait->setTag(kBurstWaitTag);
  runAction(wait);
}

void FormMap::showCoinSpEnd(int kind, int amount) {
  auto show = [this, kind, amount] {
    CoinEffectNode* burst = CoinEffectNode::createInst(kind, amount);
    if (!burst) return;
    const engine::Size& size = getContentSize();
    burst->setPosition(size.width * 0.5f, size.height * 0.5f);
    burst->runAction(engine::Sequence::create(engine::DelayTime::create(CoinEffectNode::shownTime(kind)),
                                              engine::RemoveSelf::create()));
    // Its coins stream to the counter, which pulses as each arrives.
    burst->setCounter(kCoinCounter);
    burst->setOnCoinHome([this] { pulseCounter(widgetNode("coin_img")); });
    addChild(adopt(burst), FORM_Z_COIN_BURST, kBurstTag);
    // A MEGA WIN shakes the sea. Its moves add up to nothing, as a shake
    // already under way does, so the two may run together.
    if (kind == kMegaWin) {
      if (engine::FiniteTimeAction* shake = gex::EditorMgr::sharedEditorMgr()->readActionFormFile("gres/ani/mega_shake.ani")) {
        shake->setTag(kShakeTag);
        _backNode->runAction(shake);
      }
    }
  };
  // A level-up on the stage finishes first; the burst then takes its turn.
  if (CelebrationQueue* stage = getCelebrations()) {
    stage->add(CelebrationQueue::Kind::Burst, kBurstTag, show);
  } else {
    show();
  }
}

void FormMap::onCoinUpdate(engine::Ref*) { showCoins(); }

void FormMap::creditFlyingCoins() {
  const int landed = _flights.landAll();
  if (landed <= 0) return;
  Config::_coinLedger.settle(landed, Config::_userInfo);
  Config::saveUserData(false);
}

// [SECTION] Experience and levels

namespace {
/// Where weapon `id` stands in the player's weapon list, or -1.
int weaponSlot(const UserInfo& user, int id) {
  const std::vector<stLockInfo>& weapons = user.getWeapons();
  for (size_t i = 0; i < weapons.size(); ++i) {
    if (weapons[i].id == id) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

void FormMap::setExp(int exp) {
  UserInfo& user = Config::_userInfo;
  const int before = user.getLv();
  const int gained = user.setExp(exp);
  // The bar belongs to the level the player is at now: after a level-up it
  // fills again towards the new level's threshold.
  if (gex::ProgressBar* bar = ui::findWidget(_widgets, "user_exp_bar").asProgressBar()) {
    bar->setMaximumValue(static_cast<float>(Config::getUserLvInfo(user.getLv()).exp));
    bar->setValue(static_cast<float>(user.getExp()), false);
  }
  ui::setWidgetText(ui::findWidget(_widgets, "user_lv"), std::to_string(user.getLv()));
  for (const int level : kNoticeLevels) {
    if (user.getLv() == level) gex::sendHostNotice(gex::HOST_NOTICE_LEVEL + level);
  }
  bool guided = false;  // a new skill's guide follows two seconds after the level
  for (int lv = before + 1; lv <= user.getLv(); ++lv) {
    const stUserLvInfo unlocks = Config::getUserLvInfo(lv);
    guided = guided || !unlocks.open_item.empty();
    // The cannon's index is the weapon's place in the list, so that the
    // cannon buttons step on from the weapon shown; a weapon the player's
    // list does not hold is not shown at all.
    const int slot = unlocks.open_weapon != 0 ? weaponSlot(user, unlocks.open_weapon) : -1;
    if (slot >= 0) {
      user.setWeapon(unlocks.open_weapon);
      const int current = _weapon->getInfo().lv;
      _weapon->setIndex(slot);
      _weapon->setInfo(unlocks.open_weapon);
      // A laser or vortex cannon at work keeps its looks until it is done,
      // and then gives way to the new weapon.
      if (current == kLaserCannon || current == kVortexCannon) _weapon->setInfo(current);
      updatePower();
      runChange(_weapon.get(), 1.f);
    }
    if (unlocks.open_per != 0) user.addPer(unlocks.open_per);
    if (unlocks.close_per != 0) user.subPer(unlocks.close_per);
    if (!unlocks.open_item.empty()) {
      _newbieItem = unlocks.open_item;
      user.addLockItems(unlocks.open_item);
      pointGuideAt(unlocks.open_item);
      _shot.release();
    }
    _shot.selectPer(std::max(0, user.getMaxPerIndex()));
    showShotPer();
    runChange(widgetNode("per_btn"), 0.5f);
    updatePower();
  }
  if (gained <= 0) return;
  Config::saveUserData(false);
  // One announcement for the level reached, in its turn on the stage: a
  // burst showing finishes first, an older level-up gives way.
  const int level = user.getLv();
  auto show = [this, level] {
    LevelUpNode* shown = LevelUpNode::createInst(level);
    if (!shown) return;
    // The announcement's layout places itself on the screen.
    if (engine::FiniteTimeAction* action = gex::EditorMgr::sharedEditorMgr()->readActionFormFile("gres/ani/level_up.ani"))
      shown->runAction(action);
    addChild(adopt(shown), FORM_Z_LEVEL_UP, kLevelUpTag);
  };
  // It waits a beat for the catch's coins and amount, unless the guide is due
  // soon: then it shows at once, to be seen before the guide comes.
  if (CelebrationQueue* stage = getCelebrations()) {
    stage->add(CelebrationQueue::Kind::LevelUp, kLevelUpTag, show, guided ? 0.f : CelebrationQueue::kLevelUpBeat);
  } else {
    removeChildByTag(kLevelUpTag);
    show();
  }
}

void FormMap::pointGuideAt(const std::string& item) {
  if (!_newbie) return;
  const struct {
    const char* item;
    const char* movement;
    const char* button;
  } guides[] = {{"pause", "click", "pause_btn"}, {"fast", "click", "fast_btn"},   {"aim", "click", "aim_btn"},
                {"vortex", "click_2", "vortex_btn"}, {"laser", "click_2", "laser_btn"}, {"fz", "click", "fz_btn"}};
  engine::Armature* finger = _newbie->getFinger();
  if (finger) {
    finger->setPosition(engine::Vec2(0.f, 0.f));
    finger->setScale(std::fabs(finger->getScaleX()), std::fabs(finger->getScaleY()));
  }
  for (const auto& guide : guides) {
    if (item != guide.item) continue;
    engine::Node* button = widgetNode(guide.button);
    if (finger) {
      finger->getAnimation()->play(guide.movement, -1, -1, 1);
      // The tip on the button; the guide turns the hand to reach in from the screen's side.
      if (button) finger->setPosition(button->getPosition());
    }
    _newbie->setTouchNode(button);
    if (item == "pause") _newbiePause = true;
    if (item == "vortex") _newbieVortex = true;
  }
  _newbie->setItem(item);
  _newbie->delayShow(2.f);
  runAction(engine::Sequence::create(engine::DelayTime::create(2.f), engine::CallFunc::create([this] { updateItemState(); })));
}

// [SECTION] Combo

int FormMap::getComboLv() const { return _combo.level(); }
int FormMap::getComboNum() const { return _combo.num(); }
int FormMap::getComboPower() const { return _combo.power(); }

namespace {
/// Catches in a row before the combo panel shows: one catch is no combo yet.
constexpr int kComboShown = 2;
/// The combo plate's height and middle, with and without the bonus line.
constexpr float kComboPlateTall = 96.f, kComboPlateTallY = -6.f;
constexpr float kComboPlateShort = 70.f, kComboPlateShortY = 7.f;
}  // namespace

void FormMap::showComboPanel() {
  const int n = _combo.num();
  const bool running = _combo.power() >= 1;
  // The panel stays quiet until there is a combo to show, and shows no
  // bonus line or level while the level gives none.
  if (engine::Node* panel = widgetNode("combo_panel")) panel->setVisible(running && n >= kComboShown);
  const stComboInfo level = Config::getComboInfo(_combo.level());
  const bool bonus = level.fish != 0 || level.coin != 0;
  for (const char* name : {"combo_fish_icon", "combo_fish_txt", "combo_coin_icon", "combo_coin_txt"}) {
    if (engine::Node* part = widgetNode(name)) part->setVisible(bonus);
  }
  if (engine::Node* lv = widgetNode("combo_lv_txt")) lv->setVisible(_combo.level() >= 1);
  // Without the bonus line the plate keeps only the title and the bar.
  if (engine::Node* plate = widgetNode("combo_plate")) {
    plate->setContentSize(engine::Size(plate->getContentSize().width, bonus ? kComboPlateTall : kComboPlateShort));
    plate->setPositionY(bonus ? kComboPlateTallY : kComboPlateShortY);
  }
}

void FormMap::setComboNum(int n) {
  _combo.setNum(n);
  showComboPanel();
  engine::Node* counter = widgetNode("combo_txt");
  if (!counter) return;
  counter->setVisible(n >= 1);
  ui::setWidgetText(ui::findWidget(_widgets, "combo_txt"), "<" + std::to_string(n));
  if (n >= 1) {
    if (engine::FiniteTimeAction* pop = gex::EditorMgr::sharedEditorMgr()->readActionFormFile("gres/ani/combo_sp.ani"))
      counter->runAction(pop);
  }
}

void FormMap::setComboPower(int p) {
  _combo.setPower(p);
  if (engine::Node* display = widgetNode("combo_node")) display->setVisible(p >= 1);
  if (gex::ProgressBar* bar = ui::findWidget(_widgets, "combo_bar").asProgressBar()) {
    bar->setMaximumValue(static_cast<float>(_combo.top()));
    bar->setMinimumValue(0.f);
    bar->setValue(static_cast<float>(_combo.power()), false);
  }
  const stComboInfo level = Config::getComboInfo(_combo.level());
  ui::setWidgetText(ui::findWidget(_widgets, "combo_fish_txt"), "+" + std::to_string(level.fish));
  ui::setWidgetText(ui::findWidget(_widgets, "combo_coin_txt"), "+" + std::to_string(level.coin));
  // The combo is over: the counter goes too.
  if (p < 1) setComboNum(0);
  ui::setWidgetText(ui::findWidget(_widgets, "combo_lv_txt"), std::to_string(_combo.level()));
  showComboPanel();
}

void FormMap::updateCombo(float dt) {
  // The combo holds while the vortex turns.
  if (!_combo.running() || _skills.isVortexTurning()) return;
  if (_combo.tick(dt)) setComboPower(_combo.decayed());
}

// [SECTION] Power

void FormMap::showShotCost() {
  ui::setWidgetText(ui::findWidget(_widgets, "cost_txt"), std::to_string(_weapon->getInfo().coin * getShotPer()));
}

void FormMap::updatePower() {
  if (_skills.isSpWeapon()) return;
  // The bar's size and a shot's cost both follow the cannon and the multiplier.
  showShotCost();
  gex::ProgressBar* bar = ui::findWidget(_widgets, "power_bar").asProgressBar();
  const int top = _weapon->getInfo().power * getShotPer();
  const int power = Config::_userInfo.getPower();
  if (bar) {
    bar->setMaximumValue(static_cast<float>(top));
    bar->setMinimumValue(0.f);
    bar->setValue(static_cast<float>(power), false);
  }
  engine::Node* glows[] = {widgetNode("feverbar_1"), widgetNode("feverbar_2"), widgetNode("feverbar_3")};
  if (power < top) {
    for (engine::Node* glow : glows) {
      if (glow) glow->setVisible(false);
    }
    if (glows[2]) glows[2]->setScale(1.f);
    return;
  }
  // Full: continuous fire stops, so that the next tap starts the super mode.
  _shot.release();
  for (engine::Node* glow : glows) {
    if (glow) glow->setVisible(true);
  }
  if (glows[2]) glows[2]->runAction(engine::ScaleTo::create(0.5f, 3.f));
}
