// Payment requests of the buying dialogs and the answers that count.
#include "ui/BoxPay.h"

#include "gex/PayInfo.h"
#include "gex/SdkBridge.h"
#include "ui/DialogWidgets.h"

BoxPay::~BoxPay() {
  if (_isListening)
    gex::EventMgr::sharedEventMgr()->removeEvent(gex::EVT_SDK_PAY, this, GEX_EVENT_SELECTOR(BoxPay::onPayCB));
}

void BoxPay::onEnter() {
  gex::Box::onEnter();
  if (_isListening) return;
  gex::EventMgr::sharedEventMgr()->addEvent(gex::EVT_SDK_PAY, this, GEX_EVENT_SELECTOR(BoxPay::onPayCB));
  _isListening = true;
}

void BoxPay::onExit() {
  if (_isListening) {
    gex::EventMgr::sharedEventMgr()->removeEvent(gex::EVT_SDK_PAY, this, GEX_EVENT_SELECTOR(BoxPay::onPayCB));
    _isListening = false;
  }
  gex::Box::onExit();
}

void BoxPay::requestPay(const stShopInfo& offer) {
  setIsTouchDeal(false);
  _isPaying = true;
  _payPoint = offer.pay;
  // The host may answer before this call returns.
  gex::showSDKPay(offer.price, offer.pay);
}

void BoxPay::onPayCB(engine::Ref* payInfo) {
  const auto* info = dynamic_cast<const gex::PayInfo*>(payInfo);
  if (!info || !_isPaying || info->payPoint != _payPoint) return;
  // A granted purchase may close the dialog, its last owner's reference with it.
  engine::RefPtr<BoxPay> keep(this);
  _isPaying = false;
  setIsTouchDeal(true);
  if (info->result == gex::PAY_RESULT_PAID) onPayDeal();
}

void BoxPay::onReturnClick(engine::Ref*) { ui::closeBox(this); }
