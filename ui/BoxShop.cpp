// The shop dialog.
#include "ui/BoxShop.h"

#include "data/Config.h"
#include "engine/base/Ref.h"
#include "gex/ScrollView.h"
#include "gex/SortNode.h"
#include "ui/DialogWidgets.h"
#include "ui/NodeGoods.h"

using ui::findWidget;

// Lists the shop's offers as rows and turns a click on one into a payment request through BoxPay.
// Nothing is granted at the click: BoxPay::onPayCB calls onPayDeal only once the host reports that
// request as paid. The coin text is rewritten on every update, so a purchase shows there without a
// refresh of its own.
const char* const BoxShop::kLayoutFile = "gres/ui/box_shop.gui";

BoxShop* BoxShop::createInst() { return engine::makeAutoreleased(new BoxShop()); }

BoxShop::~BoxShop() = default;

bool BoxShop::init() {
  if (!gex::Box::init()) return false;
  _widgets = ui::loadDialogLayout(this, kLayoutFile);
  if (_widgets.empty()) return false;
  ui::listenClick(findWidget(_widgets, "return_btn"), this, GEX_EVENT_SELECTOR(BoxShop::onReturnClick));

  gex::ScrollView* list = findWidget(_widgets, "items_sv").asScrollView();
  // Without a grid the dialog still opens, just with no rows.
  if (gex::SortNode* grid = ui::listGrid(list)) {
    grid->setSortDirection(gex::kSortHorizontal);
    list->setDirection(gex::kScrollHorizontal);
    for (const stShopInfo& offer : Config::getShopShow()) {
      // A row shows its offer's first good; an offer without goods has nothing to sell.
      if (offer.goods.empty()) continue;
      NodeGoods* row = NodeGoods::createInst();
      if (!row) continue;
      row->setInfo(offer);
      grid->addNode(row);
      row->sharedUIEventMgr()->addEvent(gex::EVT_NODE_CLICK, this, GEX_EVENT_SELECTOR(BoxShop::onBuyClick));
    }
    ui::showListStart(list);
  }
  // Fills in the coin text at once instead of leaving the layout's own text until the first
  // scheduled update.
  update(0.f);
  scheduleUpdate();
  return true;
}

void BoxShop::update(float) {
  ui::setWidgetText(findWidget(_widgets, "coin_txt"), std::to_string(Config::_userInfo.getCoin()));
}

void BoxShop::onBuyClick(engine::Ref* row) {
  auto* goods = dynamic_cast<NodeGoods*>(row);
  if (!goods) return;
  _buyInfo = goods->getInfo();
  requestPay(_buyInfo);
}

void BoxShop::onPayDeal() {
  // The row answered now (another may have been clicked since).
  _buyInfo = paidOffer();
  // The reward is added and the save requested before the event goes out, so listeners run after
  // both.
  Config::addShopReward(_buyInfo.id);
  Config::saveUserData(false);
  sharedUIEventMgr()->postEvent(gex::EVT_BOX_DEAL, this);
}
