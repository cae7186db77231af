// The play scene's rewards: booking a net, coins flying to the counter and
// credited on arrival, the "+N" and amount labels, the coin burst,
// experience with the unlocks of each level gained, the combo meter and the
// power bar.
//
// Index: [SECTION] Booking, [SECTION] Coin flights, [SECTION] Labels and burst,
//        [SECTION] Experience and levels, [SECTION] Combo, [SECTION] Power
#include <algorithm>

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
#include "game/FormMap.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/Helpers.h"
#include "gex/IntCode.h"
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

/// A random whole number below `range` (at least 1, so a node without a
/// size never divides by zero).
int jitter(float range) { return engine::Random::shared().nextRand() % std::max(1, static_cast<int>(range)); }

/// Scale and z-order of an amount label: bigger amounts are larger and drawn behind smaller ones.
void amountLook(int amount, float& scale, int& z) {
  if (amount <= 99) {
    scale = 0.45f, z = 25;
  } else if (amount <= 999) {
    scale = 0.55f, z = 24;
  } else if (amount <= 9999) {
    scale = 0.65f, z = 23;
  } else {
    scale = 0.8f, z = 22;
  }
}
}  // namespace

// [SECTION] Booking

void FormMap::onCatchData(int power, int coins, int exp, int combo, bool fromNet) {
  UserInfo& user = Config::_userInfo;
  if (fromNet) {
    _maxCatchCoin = std::max(_maxCatchCoin, coins);
    if (_isSuper) _superCoin += coins;
  }
  if (power != 0) {
    user.setPower(user.getPower() + power);
    if (!_isSuper) updatePower();
  }
  if (combo != 0) {
    _isCombo = true;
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
  if (count > 10) {
    _coinSound = 2;
  } else if (_coinSound != 2) {
    _coinSound = 1;
  }
  float longest = 0.f;
  for (int k = 0; k < count; ++k) {
    engine::Node* coin = firstHidden(_coinNodes);
    if (coin) {
      coin->setVisible(true);
    } else {
      coin = gex::EditorMgr::sharedEditorMgr()->readUIFormFile("gres/ani/node_coin.ani");
      if (!coin) break;
      adopt(coin);
      addChild(coin, 20);
      _coinNodes.emplace_back(coin);
    }
    const float h = coin->getContentSize().height;
    const float sx = p.x + static_cast<float>(jitter(4.f * h)) - h;
    const engine::Vec2 s(sx, p.y + static_cast<float>(jitter(2.f * h)) - h);
    coin->stopAllActions();
    coin->setPosition(s);
    coin->setScale(0.f);
    // A hop up and back, then a curve to the counter.
    const engine::Vec2 top(s.x, s.y + 3.f * h + static_cast<float>(jitter(2.f * h)));
    engine::FiniteTimeAction* hop =
        engine::Spawn::create(engine::BezierTo::create(0.5f, engine::BezierConfig{s, top, top}),
                              engine::ScaleTo::create(0.5f, 1.f));
    const float dx = kCoinCounter.x - s.x;
    const engine::Vec2 bend(s.x + dx / 10.f, s.y - dx / 5.f);
    const float flightTime = gex::range(s, kCoinCounter) * 0.002f;
    const float wait = static_cast<float>(engine::Random::shared().nextRand() % 200) * 0.001f;
    coin->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), hop, engine::DelayTime::create(0.2f),
        engine::BezierTo::create(flightTime, engine::BezierConfig{kCoinCounter, bend, bend}), engine::Hide::create()));
    longest = std::max(longest, wait + 0.5f + 0.2f + flightTime);
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(longest), engine::CallFunc::create([this, amount, credit] {
                                       if (credit) onAddCoinEnd(amount);
                                       else onAddCoinEnd1(amount);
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

void FormMap::onAddCoinEnd(int amount) {
  _pendingCoin += amount;
  UserInfo& user = Config::_userInfo;
  user.setCoin(user.getCoin() + amount);
  Config::saveUserData(false);
  showCoins();
  engine::Node* counter = widgetNode("coin_img");
  if (!counter || counter->getChildByTag(kFlashTag)) return;
  if (engine::Sprite* flash = counterFlash()) {
    if (engine::Node* plate = widgetNode("coin_plate")) flash->setPosition(plate->getPosition());
    counter->addChild(adopt(flash), 1, kFlashTag);
  }
  if (_coinShowTime < 0.f) {
    _coinShowTime = 0.5f;
    if (_pendingCoin > 0) showAddCoin(_pendingCoin);
    _pendingCoin = 0;
  }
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
  addChild(adopt(label), 20, 20);
}

void FormMap::showCoinSp(int kind, int amount, float delay) {
  if (getChildByTag(kBurstTag) || getActionByTag(kBurstWaitTag)) return;
  engine::Action* wait = engine::Sequence::create(
      engine::DelayTime::create(delay), engine::CallFunc::create([this, kind, amount] { showCoinSpEnd(kind, amount); }));
  wait->setTag(kBurstWaitTag);
  runAction(wait);
}

void FormMap::showCoinSpEnd(int kind, int amount) {
  CoinEffectNode* burst = CoinEffectNode::createInst(kind, amount);
  if (!burst) return;
  const engine::Size& size = getContentSize();
  burst->setPosition(size.width * 0.5f, size.height * 0.5f);
  burst->runAction(engine::Sequence::create(engine::DelayTime::create(2.f), engine::RemoveSelf::create()));
  addChild(adopt(burst), 88, kBurstTag);
}

void FormMap::onCoinUpdate(engine::Ref*) { showCoins(); }

// [SECTION] Experience and levels

void FormMap::setExp(int exp) {
  UserInfo& user = Config::_userInfo;
  const int before = user.getLv();
  const stUserLvInfo start = Config::getUserLvInfo(before);
  const int gained = user.setExp(exp);
  if (gex::ProgressBar* bar = ui::findWidget(_widgets, "user_exp_bar").asProgressBar()) {
    bar->setMaximumValue(static_cast<float>(start.exp));
    bar->setValue(static_cast<float>(user.getExp()), false);
  }
  ui::setWidgetText(ui::findWidget(_widgets, "user_lv"), std::to_string(user.getLv()));
  for (const int level : kNoticeLevels) {
    if (user.getLv() == level) gex::showSDKPay(0, 1000 + level);
  }
  for (int lv = before + 1; lv <= user.getLv(); ++lv) {
    const stUserLvInfo unlocks = Config::getUserLvInfo(lv);
    if (unlocks.open_weapon != 0) {
      user.setWeapon(unlocks.open_weapon);
      const int current = _weapon->getInfo().lv;
      _weapon->setIndex(_weapon->getIndex() + 1);
      _weapon->setInfo(unlocks.open_weapon);
      // A laser or vortex cannon at work keeps its looks until it is done.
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
      _isTouching = false;
    }
    _perIndex = std::max(0, user.getMaxPerIndex());
    ui::setWidgetText(ui::findWidget(_widgets, "per_txt"), std::to_string(getShotPer()));
    runChange(widgetNode("per_btn"), 0.5f);
    updatePower();
  }
  if (gained > 0) {
    // The announcement's layout places itself on the screen.
    if (LevelUpNode* shown = LevelUpNode::createInst(user.getLv())) {
      if (engine::FiniteTimeAction* action = gex::EditorMgr::sharedEditorMgr()->readActionFormFile("gres/ani/level_up.ani"))
        shown->runAction(action);
      addChild(adopt(shown), 90, kLevelUpTag);
    }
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
  if (finger) finger->setPosition(engine::Vec2(0.f, 0.f));
  for (const auto& guide : guides) {
    if (item != guide.item) continue;
    engine::Node* button = widgetNode(guide.button);
    if (finger) {
      finger->getAnimation()->play(guide.movement, -1, -1, 1);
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

int FormMap::getComboLv() const { return gex::decodeInt(_comboLv); }
int FormMap::getComboNum() const { return gex::decodeInt(_comboNum); }
int FormMap::getComboPower() const { return gex::decodeInt(_comboPower); }

void FormMap::setComboNum(int n) {
  _comboNum = gex::codeInt(n);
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
  gex::ProgressBar* bar = ui::findWidget(_widgets, "combo_bar").asProgressBar();
  auto showBonuses = [this](const stComboInfo& level) {
    ui::setWidgetText(ui::findWidget(_widgets, "combo_fish_txt"), "+" + std::to_string(level.fish));
    ui::setWidgetText(ui::findWidget(_widgets, "combo_coin_txt"), "+" + std::to_string(level.coin));
  };
  if (p < 1) {
    // The combo is over: back to level 0.
    _isCombo = false;
    _comboLv = gex::codeInt(0);
    _comboPower = gex::codeInt(0);
    const stComboInfo rest = Config::getComboInfo(0);
    _comboTime = static_cast<float>(rest.combo_time) / 1000.f;
    if (engine::Node* display = widgetNode("combo_node")) display->setVisible(false);
    if (bar) {
      bar->setMaximumValue(static_cast<float>(rest.power));
      bar->setMinimumValue(0.f);
      bar->setValue(0.f, false);
    }
    showBonuses(rest);
    setComboNum(0);
  } else {
    if (engine::Node* display = widgetNode("combo_node")) display->setVisible(true);
    const float top = bar ? bar->getMaximumValue() : static_cast<float>(Config::getComboInfo(getComboLv()).power);
    if (top <= static_cast<float>(p)) {
      const stComboInfo next = Config::getComboInfo(getComboLv() + 1);
      if (next.lv == -1) {
        // The top level: the bar stays full.
        _comboPower = gex::codeInt(static_cast<int>(top));
      } else {
        _comboLv = gex::codeInt(next.lv);
        _comboPower = gex::codeInt(p);
        if (bar) bar->setMaximumValue(static_cast<float>(next.power));
        showBonuses(next);
      }
    } else {
      _comboPower = gex::codeInt(p);
    }
    if (bar) bar->setValue(static_cast<float>(getComboPower()), false);
  }
  ui::setWidgetText(ui::findWidget(_widgets, "combo_lv_txt"), std::to_string(getComboLv()));
}

void FormMap::updateCombo(float dt) {
  if (!_isCombo || (_isSpWeapon && _isPause)) return;
  _comboTime -= dt;
  if (_comboTime > 0.f) return;
  const stComboInfo level = Config::getComboInfo(getComboLv());
  _comboTime = static_cast<float>(level.combo_time) / 1000.f;
  gex::ProgressBar* bar = ui::findWidget(_widgets, "combo_bar").asProgressBar();
  const float top = bar ? bar->getMaximumValue() : static_cast<float>(level.power);
  setComboPower(static_cast<int>(static_cast<float>(getComboPower()) - top * static_cast<float>(level.combo_num) / 1000.f));
}

// [SECTION] Power

void FormMap::updatePower() {
  if (_isSpWeapon) return;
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
  _isTouching = false;
  for (engine::Node* glow : glows) {
    if (glow) glow->setVisible(true);
  }
  if (glows[2]) glows[2]->runAction(engine::ScaleTo::create(0.5f, 3.f));
}
