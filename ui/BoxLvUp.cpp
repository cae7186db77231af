// The upgrade dialog.
#include "ui/BoxLvUp.h"

#include "data/Config.h"
#include "engine/base/Ref.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"
#include "ui/BoxGift.h"
#include "ui/DialogWidgets.h"
#include "ui/LvUpSkill.h"
#include "ui/NodeItem.h"

using ui::findWidget;

const char* const BoxLvUp::kLayoutFile = "gres/ui/box_lvup.gui";

BoxLvUp* BoxLvUp::createInst() { return engine::makeAutoreleased(new BoxLvUp()); }

BoxLvUp::~BoxLvUp() = default;

// Needs the layout before anything else, because the button, list and coin count are all looked up
// in _widgets. The rows must be in the grid before showCoins runs, as it walks them to set their
// buttons.
bool BoxLvUp::init() {
  if (!gex::Box::init()) return false;
  _widgets = ui::loadDialogLayout(this, kLayoutFile);
  if (_widgets.empty()) return false;
  ui::listenClick(findWidget(_widgets, "return_btn"), this, GEX_EVENT_SELECTOR(BoxLvUp::onReturnClick));

  gex::ScrollView* list = findWidget(_widgets, "sv").asScrollView();
  if (gex::SortNode* grid = ui::listGrid(list)) {
    list->setDirection(gex::kScrollVertical);
    const LvUpSkill* skills = ui::lvUpSkills();
    for (int i = 0; i < ui::kLvUpSkillCount; ++i) {
      NodeItem* row = NodeItem::createInst();
      if (!row) continue;
      row->setType(skills[i].type);
      // The skill table holds pointers to UserInfo's member functions, so one loop reads each
      // skill's level from the player's data.
      row->setInfo((Config::_userInfo.*(skills[i].getLv))());
      grid->addNode(row);
      // Each row has its own event manager, so the box subscribes to every one; the sender tells
      // onLvUpClick which row was clicked.
      row->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(BoxLvUp::onLvUpClick));
    }
    ui::showListStart(list);
  }
  showCoins();
  return true;
}

// Searches the grid in order and gives nullptr when the list has no grid or no row has that type.
NodeItem* BoxLvUp::getRow(const std::string& type) const {
  gex::SortNode* grid = ui::listGrid(findWidget(_widgets, "sv").asScrollView());
  for (size_t i = 0; grid && i < grid->getNodeCount(); ++i) {
    auto* row = dynamic_cast<NodeItem*>(grid->getNode(i));
    if (row && row->getType() == type) return row;
  }
  return nullptr;
}

void BoxLvUp::showCoins() {
  ui::setWidgetText(findWidget(_widgets, "coin_num"), std::to_string(Config::_userInfo.getCoin()));
  // What the coins reach now: each row's button shows whether it can be paid.
  gex::SortNode* grid = ui::listGrid(findWidget(_widgets, "sv").asScrollView());
  for (size_t i = 0; grid && i < grid->getNodeCount(); ++i)
    if (auto* row = dynamic_cast<NodeItem*>(grid->getNode(i))) row->showAffordable();
}

// Checks everything first and changes the player's data only once the level exists and can be
// paid. A sender that is not a row, or a row of unknown type, is ignored.
void BoxLvUp::onLvUpClick(engine::Ref* sender) {
  auto* row = dynamic_cast<NodeItem*>(sender);
  const LvUpSkill* skill = row ? ui::findLvUpSkill(row->getType()) : nullptr;
  if (!skill) return;
  const stLvUpInfo info = row->getInfo();
  const int next = info.lv + 1;
  // At the last level the button is hidden; a click that still comes does nothing.
  if (Config::getLvUpInfo(next).lv == -1) return;
  // The price stands in the current level's record, not the next one's: going from level 3 to 4
  // costs what level 3 lists. Having exactly the price is enough.
  const int price = info.*(skill->coin);
  UserInfo& user = Config::_userInfo;
  if (user.getCoin() < price) {
    // The upgrade waits: after buying coins the player clicks again.
    if (BoxGift* gift = BoxGift::createInst(kCoinGiftId)) {
      // The gift reports its sale through its own event manager, so the box must listen there to
      // refresh the count.
      gift->sharedUIEventMgr()->addEvent(gex::EVT_BOX_DEAL, this, GEX_EVENT_SELECTOR(BoxLvUp::onCoinUpdate));
      addChild(gift, kGiftZOrder, kGiftTag);
    }
    return;
  }
  (user.*(skill->setLv))(next);
  // Spending is booked as a negative amount, and before showCoins, which reads the balance for the
  // count and for every row's button.
  Config::_coinLedger.book(CoinReason::Upgrade, -price, user);
  showCoins();
  row->setInfo(next);
  // The save comes before the event, so listeners run when the new level and balance have already
  // been handed over for saving.
  Config::saveUserData(false);
  sharedUIEventMgr()->postEvent(gex::EVT_BOX_DEAL, this);
}

void BoxLvUp::onCoinUpdate(engine::Ref*) {
  showCoins();
  sharedUIEventMgr()->postEvent(gex::EVT_BOX_DEAL, this);
}

void BoxLvUp::onReturnClick(engine::Ref*) { ui::closeBox(this); }
