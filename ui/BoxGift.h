// The gift dialog: one shop offer chosen by its id, drawn with a layout of
// its own ("gres/ui/box_gift_<id>.gui") that has one place per good. It
// closes itself after a purchase.
#pragma once

#include <string>

#include "data/ConfigTypes.h"
#include "gex/EditorWidget.h"
#include "ui/BoxPay.h"

class BoxGift : public BoxPay {
 public:
  /// Offers up to this id name their goods' places "item_<i>" / "num_<i>";
  /// later ones group each good in a node "item_<i>" holding "-item" and "-num".
  static constexpr int kLastFlatLayoutId = 14;

  /// The layout file of offer `id`.
  static std::string layoutFile(int id);
  /// Nothing when the offer has no goods (also an unknown id) or its layout cannot be built.
  static BoxGift* createInst(int id);
  ~BoxGift() override;
  /// The box's own initialiser stays callable beside the one for an offer.
  using gex::Box::init;
  virtual bool init(int id);
  virtual stShopInfo getInfo() const { return _info; }

  /// "buy_btn": asks the host for the offer's payment.
  void onBuyClick(engine::Ref* sender);

  const gex::WidgetMap& getWidgets() const { return _widgets; }

 protected:
  BoxGift() = default;
  /// Grants the offer, saves, posts EVT_BOX_DEAL and closes.
  void onPayDeal() override;

 private:
  /// Icon and amount of each good that has a place in the layout, in order.
  void fillGoods();

  stShopInfo _info;
  gex::WidgetMap _widgets;  ///< the layout's nodes by name
};
