// Payment requests of the buying dialogs and the answers that count.
#include "ui/BoxPay.h"

#include <algorithm>

#include "data/Config.h"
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
  // Money must not buy what could only be given in part.
  if (!Config::canAddShopReward(offer)) return;
  setIsTouchDeal(false);
  _waiting.push_back(offer);
  // The host may answer before this call returns.
  gex::showSDKPay(offer.price, offer.pay);
}

void BoxPay::onPayCB(engine::Ref* payInfo) {
  const auto* info = dynamic_cast<const gex::PayInfo*>(payInfo);
  if (!info || _waiting.empty()) return;
  // Any answer turns the buttons back on, or a dialog answered for another
  // payment point would stay locked for good.
  setIsTouchDeal(true);
  // What was paid at another point is never granted here; the answer to a
  // request of this dialog still counts when it comes.
  auto request = std::find_if(_waiting.begin(), _waiting.end(),
                              [info](const stShopInfo& offer) { return offer.pay == info->payPoint; });
  if (request == _waiting.end()) return;
  _paid = *request;
  _waiting.erase(request);
  if (info->result != gex::PAY_RESULT_PAID) return;
  // A granted purchase may close the dialog, its last owner's reference with it.
  engine::RefPtr<BoxPay> keep(this);
  onPayDeal();
}

void BoxPay::onReturnClick(engine::Ref*) { ui::closeBox(this); }
