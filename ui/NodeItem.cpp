// An upgrade row.
#include "ui/NodeItem.h"

#include "data/Config.h"
#include "engine/base/Ref.h"
#include "gex/ExNode.h"
#include "ui/DialogWidgets.h"
#include "ui/LvUpSkill.h"

using ui::findWidget;

const char* const NodeItem::kLayoutFile = "gres/ui/item_lvup.gui";

NodeItem* NodeItem::createInst() { return engine::makeAutoreleased(new NodeItem()); }

NodeItem::~NodeItem() = default;

bool NodeItem::init() { return initRow(kLayoutFile, "up_btn"); }

void NodeItem::setInfo(int lv) {
  // Kept in the row because showAffordable reads the price from it again later, without a new
  // table lookup.
  _info = Config::getLvUpInfo(lv);
  const stItemInfo item = Config::getItemInfo(_type);
  ui::setWidgetFrame(findWidget(_widgets, "item_img"), item.icon1);
  ui::setWidgetFrame(findWidget(_widgets, "name_img"), item.name);
  ui::setWidgetText(findWidget(_widgets, "lv_txt"), std::to_string(lv));
  // The skill's member pointers pick its own description and price out of the level record that
  // all skills share; an unknown type leaves both labels as they were.
  if (const LvUpSkill* skill = ui::findLvUpSkill(_type)) {
    ui::setWidgetText(findWidget(_widgets, "des_txt"), _info.*(skill->des));
    ui::setWidgetText(findWidget(_widgets, "coin_txt"), std::to_string(_info.*(skill->coin)));
  }
  // The last level of the table has no next one to buy.
  if (engine::Node* up = findWidget(_widgets, "up_btn").getNode()) up->setVisible(Config::getLvUpInfo(lv + 1).lv != -1);
  // Must follow the loading of _info, or the button would be judged by the previous level's price.
  showAffordable();
}

void NodeItem::showAffordable() {
  const LvUpSkill* skill = ui::findLvUpSkill(_type);
  gex::ExNode* up = findWidget(_widgets, "up_btn").asExNode();
  if (!skill || !up) return;
  // An exact match is enough: at a price of 500, 499 coins grey the button and 500 do not.
  up->setIsGray(Config::_userInfo.getCoin() < _info.*(skill->coin));
}
