// The play scene's dialogs: opening each one over a frozen sea, what their
// closing and their purchases change, purchases the host delivers by itself,
// switching cannon and multiplier, and the task list.
//
// Index: [SECTION] Opening dialogs, [SECTION] Closing and purchases,
//        [SECTION] Cannon and multiplier, [SECTION] Tasks
#include <algorithm>

#include "data/Config.h"
#include "engine/base/Random.h"
#include "game/FormMap.h"
#include "game/PlayDepths.h"
#include "game/TaskTally.h"
#include "game/Weapon.h"
#include "gex/EventMgr.h"
#include "gex/SdkBridge.h"
#include "ui/BoxBuyItem.h"
#include "ui/BoxGift.h"
#include "ui/BoxLvUp.h"
#include "ui/BoxSet.h"
#include "ui/BoxShop.h"
#include "ui/DialogWidgets.h"
#include "ui/HostAnswers.h"

namespace {
/// The coin gift pack opened when the player runs out of coins.
constexpr int kCoinGift = 11;
constexpr int kDailyGift = 13;
constexpr int kStarterPack = 12;
constexpr int kWelcomeGift = 14;
}  // namespace

// [SECTION] Opening dialogs

namespace {
/// Opens a dialog on top of the play scene (after freezing the sea when
/// `pause`), listening to its close and deal events. A dialog that cannot
/// be built leaves the sea running.
template <typename Make>
void openDialog(FormMap* scene, bool pause, Make make, gex::EventCallback onClose, gex::EventCallback onDeal) {
  if (pause) scene->pauseClock();
  gex::Form* box = make();
  if (!box) {
    if (pause) scene->resumeClock();
    return;
  }
  gex::EventMgr* bus = box->sharedUIEventMgr();
  if (onClose) bus->addEvent(gex::EVT_BOX_CLOSE, scene, onClose);
  if (onDeal) bus->addEvent(gex::EVT_BOX_DEAL, scene, onDeal);
  scene->addChild(box, FORM_Z_DIALOG, FormMap::kDialogTag);
}
}  // namespace

void FormMap::onShopClick(engine::Ref*) {
  openDialog(this, true, [] { return BoxShop::createInst(); }, GEX_EVENT_SELECTOR(FormMap::onShopClose),
             GEX_EVENT_SELECTOR(FormMap::onCoinUpdate));
}

void FormMap::onLvUpClick(engine::Ref*) {
  openDialog(this, true, [] { return BoxLvUp::createInst(); }, GEX_EVENT_SELECTOR(FormMap::onLvUpClose),
             GEX_EVENT_SELECTOR(FormMap::onCoinUpdate));
}

void FormMap::onSetClick(engine::Ref*) {
  openDialog(this, true, [] { return BoxSet::createInst(); }, GEX_EVENT_SELECTOR(FormMap::onSetClose), nullptr);
  gex::sendHostNotice(gex::HOST_NOTICE_SETTINGS);
}

void FormMap::onGiftClick(engine::Ref*) { showGift(kDailyGift, true); }

void FormMap::onCoinClick(engine::Ref*) { showBuyBox("coin"); }

void FormMap::showBuyBox(const std::string& id) {
  if (id == "coin") {
    showGift(kCoinGift, true);
    return;
  }
  openDialog(this, true, [&id] { return BoxBuyItem::createInst(id); }, GEX_EVENT_SELECTOR(FormMap::onBuyItemClose),
             GEX_EVENT_SELECTOR(FormMap::onBuyItemSuc));
}

void FormMap::showGift(int id, bool pause) {
  openDialog(this, pause, [id] { return BoxGift::createInst(id); }, GEX_EVENT_SELECTOR(FormMap::onBuyItemClose),
             GEX_EVENT_SELECTOR(FormMap::onBuyItemSuc));
}

// [SECTION] Closing and purchases

void FormMap::onShopClose(engine::Ref*) {
  resumeClock();
  showCoins();
  // The shop also sells skill items: their counters follow what was bought.
  updateItemNum();
}

void FormMap::onLvUpClose(engine::Ref*) {
  resumeClock();
  followUpgrades();
}

void FormMap::followUpgrades() {
  showCoins();
  // The side cannons follow an upgrade; a laser showing on them stays until it ends.
  const int side = kSideCannonBase + Config::_userInfo.getFzLv();
  if (_fzWeapons[0]->getInfo().lv == side) return;
  for (const auto& cannon : _fzWeapons) {
    const int shown = cannon->getInfo().lv;
    cannon->setInfo(side);
    if (shown < kSideCannonBase) cannon->setInfo(shown);
  }
}

void FormMap::onSetClose(engine::Ref*) { resumeClock(); }

void FormMap::onBuyItemClose(engine::Ref*) { resumeClock(); }

void FormMap::onBuyItemSuc(engine::Ref* box) {
  resumeClock();
  stShopInfo offer;
  if (auto* gift = dynamic_cast<BoxGift*>(box)) offer = gift->getInfo();
  else if (auto* single = dynamic_cast<BoxBuyItem*>(box)) offer = single->getInfo();
  else return;
  // The dialog has granted the goods; here they only fly to their places.
  const engine::Vec2 from(480.f, 250.f);
  for (const sGoodsInfo& good : offer.goods) {
    if (good.item_id == "coin") {
      addCoin(from, good.num, 5 + engine::Random::shared().nextRand() % 3, false);
    } else {
      addItem(from, Config::getItemInfo(good.item_id), 0);
    }
  }
  UserInfo& user = Config::_userInfo;
  if (offer.id == kStarterPack) {
    user.setNewbie(false);
    if (engine::Node* button = widgetNode("newbie_btn")) button->setVisible(false);
    Config::saveUserData(false);
  } else if (offer.id == kWelcomeGift) {
    user.setFrist(false);
    Config::saveUserData(false);
  }
}

void FormMap::onPayCB(engine::Ref* payInfo) {
  if (!ui::grantHostDelivery(payInfo)) return;
  updateItemNum();
  showCoins();
}

// [SECTION] Cannon and multiplier

void FormMap::onAddWeapon(engine::Ref*) {
  if (_skills.isSpWeapon() || _skills.isSuper()) return;
  // The next cannon; past the end or onto a locked one, the first.
  const int next = _weapon->getIndex() + 1;
  const stLockInfo entry = Config::_userInfo.getWeapon(next);
  selectWeapon(entry.id == -1 || entry.lock ? 0 : next);
}

void FormMap::onSubWeapon(engine::Ref*) {
  if (_skills.isSpWeapon() || _skills.isSuper()) return;
  // The previous cannon; before the first or onto a locked one, the highest unlocked.
  const int previous = _weapon->getIndex() - 1;
  const stLockInfo entry = Config::_userInfo.getWeapon(previous);
  selectWeapon(entry.id == -1 || entry.lock ? std::max(0, Config::_userInfo.getMaxWeaponIndex()) : previous);
}

void FormMap::selectWeapon(int index) {
  _weapon->setInfo(Config::_userInfo.getWeapon(index).id);
  _weapon->setIndex(index);
  // A new cannon may fire at once; the power bar's size goes with the cannon.
  _shot.clearCooldown();
  runChange(_weapon.get(), 1.f);
  updatePower();
}

void FormMap::showShotPer() {
  // One label for the sign and the number: "<" draws "×" in the character map.
  ui::setWidgetText(ui::findWidget(_widgets, "per_txt"), "<" + std::to_string(getShotPer()));
}

void FormMap::showBet() {
  showShotPer();
  updatePower();
}

void FormMap::onPerClick(engine::Ref* sender) {
  if (_skills.isSuper()) return;
  _shot.stepPer(Config::_userInfo);
  showBet();
  if (auto* button = dynamic_cast<engine::Node*>(sender)) runChange(button, 0.5f);
}

// [SECTION] Tasks

void FormMap::checkTask() {
  UserInfo& user = Config::_userInfo;
  bool changed = false;
  // Ascending ids: the table is kept in id order.
  for (const auto& entry : Config::_mapTaskInfo) {
    const stTaskInfo& task = entry.second;
    if (user.getTaskState(task.id) != 0 || !isTaskDone(task, _visit, user)) continue;
    user.setTaskState(task.id, 1);
    changed = true;
  }
  if (changed) Config::saveUserData(false);
}
