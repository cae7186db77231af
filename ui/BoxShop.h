// The shop: every offer marked for the shop as one row in a horizontally
// scrolling list, each with its own buy button, and the player's coins
// shown live. It stays open after a purchase.
#pragma once

#include "data/ConfigTypes.h"
#include "gex/EditorWidget.h"
#include "ui/BoxPay.h"

class BoxShop : public BoxPay {
 public:
  static const char* const kLayoutFile;

  /// Nothing when the layout cannot be built.
  static BoxShop* createInst();
  ~BoxShop() override;
  /// Shows the coin count of the player.
  void update(float dt) override;
  /// The layout, one row per shop offer with goods, the list at its start.
  bool init() override;

  /// A row's buy button: asks the host to take that row's payment.
  void onBuyClick(engine::Ref* row);

  const gex::WidgetMap& getWidgets() const { return _widgets; }
  /// The offer being paid (or last paid); no goods before the first buy click.
  const stShopInfo& getBuyInfo() const { return _buyInfo; }

 protected:
  BoxShop() = default;
  /// Grants the row's offer, saves, posts EVT_BOX_DEAL; the shop stays open.
  void onPayDeal() override;

 private:
  gex::WidgetMap _widgets;  ///< the layout's nodes by name
  stShopInfo _buyInfo;
};
