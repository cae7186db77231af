// The buy-item dialog.
#include "ui/BoxBuyItem.h"

#include "data/Config.h"
#include "engine/base/Ref.h"
#include "ui/DialogWidgets.h"
#include "ui/ShopTexts.h"

using ui::findWidget;

// Shows the first good of the offer that sells an item and takes the payment for it. init looks
// the offer up, loads the layout and fills its widgets from _info, which later serves both the
// payment request and the grant. A buy click passes _info to requestPay; the answer arrives in
// BoxPay::onPayCB, which runs onPayDeal when the result is 1.
const char* const BoxBuyItem::kLayoutFile = "gres/ui/box_buy_item.gui";

BoxBuyItem* BoxBuyItem::createInst(const std::string& itemId) {
  return engine::makeAutoreleased(new BoxBuyItem(), [&](BoxBuyItem& box) { return box.init(itemId); });
}

BoxBuyItem::~BoxBuyItem() = default;

bool BoxBuyItem::init(const std::string& itemId) {
  _info = Config::getShopByItem(itemId);
  // Checked before anything is built, because front() below needs at least one good.
  if (_info.goods.empty()) return false;
  if (!gex::Box::init()) return false;
  _widgets = ui::loadDialogLayout(this, kLayoutFile);
  if (_widgets.empty()) return false;
  ui::listenClick(findWidget(_widgets, "return_btn"), this, GEX_EVENT_SELECTOR(BoxBuyItem::onReturnClick));
  ui::listenClick(findWidget(_widgets, "buy_btn"), this, GEX_EVENT_SELECTOR(BoxBuyItem::onBuyClick));

  const sGoodsInfo& first = _info.goods.front();
  ui::setWidgetFrame(findWidget(_widgets, "name_img"), first.name);
  ui::setWidgetFrame(findWidget(_widgets, "item_img"), first.icon);
  ui::setWidgetText(findWidget(_widgets, "num_txt"), ui::amountText(first.num));
  ui::setWidgetText(findWidget(_widgets, "des_txt"), _info.des);
  const gex::EditorWidget message = findWidget(_widgets, "pay_mess");
  ui::setWidgetText(message, ui::payMessage(_info));
  // The shift is relative to the layout's own position: a message at y 200 ends at 182.
  if (itemId == "fz" && message.getNode()) {
    engine::Node* node = message.getNode();
    node->setPositionY(node->getPositionY() - kFzMessageDrop);
  }
  ui::setWidgetFrame(findWidget(_widgets, "buy_img"), ui::buyCaption(_info));
  return true;
}

void BoxBuyItem::onBuyClick(engine::Ref*) { requestPay(_info); }

void BoxBuyItem::onPayDeal() {
  // The opener books the purchase (flying coins and icons) from this event,
  // before the goods are added.
  sharedUIEventMgr()->postEvent(gex::EVT_BOX_DEAL, this);
  Config::addShopReward(_info.id);
  Config::saveUserData(false);
  removeFromParent();
}
