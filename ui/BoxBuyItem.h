// The buy-item dialog: the first offer of the shop that sells a given item
// (the play scene opens it when the player has none of a skill left). It
// closes itself after a purchase.
#pragma once

#include <string>

#include "data/ConfigTypes.h"
#include "gex/EditorWidget.h"
#include "ui/BoxPay.h"

class BoxBuyItem : public BoxPay {
 public:
  static const char* const kLayoutFile;
  /// How much lower the payment message sits when the dialog sells side cannons.
  static constexpr float kFzMessageDrop = 18.f;

  /// Nothing when no offer sells the item (there is nothing to show) or the layout cannot be built.
  static BoxBuyItem* createInst(const std::string& itemId);
  ~BoxBuyItem() override;
  /// The box's own initialiser stays callable beside the one for an item.
  using gex::Box::init;
  virtual bool init(const std::string& itemId);
  virtual stShopInfo getInfo() const { return _info; }

  /// "buy_btn": asks the host for the offer's payment.
  void onBuyClick(engine::Ref* sender);

  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  BoxBuyItem() = default;
  /// Posts EVT_BOX_DEAL, grants the offer, saves and closes.
  void onPayDeal() override;

 private:
  stShopInfo _info;
  gex::WidgetMap _widgets;  ///< the layout's nodes by name
};
