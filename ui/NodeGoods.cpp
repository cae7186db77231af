// A shop row.
#include "ui/NodeGoods.h"

#include "data/Config.h"
#include "engine/base/Ref.h"
#include "ui/DialogWidgets.h"
#include "ui/ShopTexts.h"

using ui::findWidget;

// Shows one shop offer in a row and remembers it. setInfo keeps a copy for getInfo, which is how
// the shop learns what a clicked row sells.
const char* const NodeGoods::kLayoutFile = "gres/ui/item_shop.gui";

NodeGoods* NodeGoods::createInst() { return engine::makeAutoreleased(new NodeGoods()); }

NodeGoods::~NodeGoods() = default;

bool NodeGoods::init() { return initRow(kLayoutFile, "buy_btn"); }

void NodeGoods::setInfo(const stShopInfo& info) {
  _info = info;
  // Without goods, the icon, name and amount stay as they were; only the price is rewritten.
  if (!_info.goods.empty()) {
    const sGoodsInfo& first = _info.goods.front();
    ui::setWidgetFrame(findWidget(_widgets, "item_img"), first.icon);
    ui::setWidgetFrame(findWidget(_widgets, "name_img"), first.name);
    ui::setWidgetText(findWidget(_widgets, "item_num_txt"), std::to_string(first.num));
  }
  ui::setWidgetText(findWidget(_widgets, "price_txt"), ui::priceText(_info));
}

void NodeGoods::setInfo(int id) { setInfo(Config::getShop(id)); }
