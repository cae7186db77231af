// The gift dialog.
#include "ui/BoxGift.h"

#include "data/Config.h"
#include "engine/base/Ref.h"
#include "ui/DialogWidgets.h"
#include "ui/ShopTexts.h"

using ui::findWidget;

// Sells one shop offer through a layout picked by the offer's id, so id 11 loads
// "gres/ui/box_gift_11.gui". init keeps the offer in _info and fillGoods spreads its goods over
// the numbered places. A buy click starts the payment through BoxPay, which calls onPayDeal once a
// result of 1 comes back.
std::string BoxGift::layoutFile(int id) { return "gres/ui/box_gift_" + std::to_string(id) + ".gui"; }

BoxGift* BoxGift::createInst(int id) {
  return engine::makeAutoreleased(new BoxGift(), [id](BoxGift& box) { return box.init(id); });
}

BoxGift::~BoxGift() = default;

bool BoxGift::init(int id) {
  _info = Config::getShop(id);
  if (_info.goods.empty()) return false;
  if (!gex::Box::init()) return false;
  _widgets = ui::loadDialogLayout(this, layoutFile(id));
  if (_widgets.empty()) return false;
  ui::listenClick(findWidget(_widgets, "return_btn"), this, GEX_EVENT_SELECTOR(BoxGift::onReturnClick));
  ui::listenClick(findWidget(_widgets, "buy_btn"), this, GEX_EVENT_SELECTOR(BoxGift::onBuyClick));
  fillGoods();
  ui::setWidgetText(findWidget(_widgets, "pay_mess"), ui::payMessage(_info));
  ui::setWidgetFrame(findWidget(_widgets, "buy_img"), ui::buyCaption(_info));
  return true;
}

void BoxGift::fillGoods() {
  const bool grouped = _info.id > kLastFlatLayoutId;
  for (size_t i = 0; i < _info.goods.size(); ++i) {
    // Places count from 0 without gaps, since the first missing one ends the loop.
    const std::string place = "item_" + std::to_string(i);
    // A layout with fewer places than the offer has goods shows the first ones.
    if (!findWidget(_widgets, place).getNode()) break;
    const sGoodsInfo& good = _info.goods[i];
    // Offer 14 fills "item_0" and "num_0" for its first good; offer 15 fills "item_0-item" and
    // "item_0-num".
    const std::string icon = grouped ? place + "-item" : place;
    const std::string amount = grouped ? place + "-num" : "num_" + std::to_string(i);
    ui::setWidgetFrame(findWidget(_widgets, icon), good.icon);
    ui::setWidgetText(findWidget(_widgets, amount), ui::amountText(good.num));
  }
}

void BoxGift::onBuyClick(engine::Ref*) { requestPay(_info); }

void BoxGift::onPayDeal() {
  // The reward comes before the event because a listener such as BoxLvUp::onCoinUpdate reads the
  // coin count as soon as it is told.
  Config::addShopReward(_info.id);
  Config::saveUserData(false);
  sharedUIEventMgr()->postEvent(gex::EVT_BOX_DEAL, this);
  removeFromParent();
}
