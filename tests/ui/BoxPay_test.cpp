// Payments of the three buying dialogs (shop, buy-item, gift), pressed
// through real touches and answered by the host: result 1 for the payment
// point being paid grants the goods once, saves and reports the deal (the
// buy-item and gift dialogs then close, the shop stays); 0 and 2 only turn
// the buttons back on; an answer for another payment point grants nothing
// but turns the buttons back on too (the dialog still takes its own answer
// if it comes); one that comes when nothing was asked, a second one, or one
// after the dialog has gone grants nothing.
#include "ui/BoxPay.h"

#include <climits>
#include <functional>

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "gex/ScrollView.h"
#include "gex/SdkBridge.h"
#include "gex/SortNode.h"
#include "ui/BoxBuyItem.h"
#include "ui/BoxGift.h"
#include "ui/BoxShop.h"
#include "ui/DialogWidgets.h"
#include "ui/NodeGoods.h"

namespace {

using ui_test::BoxEvents;
using ui_test::DialogTest;
using ui_test::Stock;

/// Stands for the payment point of the dialog's own offer in an answer.
constexpr int kOwn = -1;
/// A payment point of no offer the dialogs show.
constexpr int kOther = 77;

struct Answer {
  int result;
  int payPoint;  ///< kOwn: the offer's own
};

struct Scenario {
  const char* what;
  bool pressBuy;
  bool takenAwayFirst;  ///< the opener removes the dialog before the host answers
  std::vector<Answer> answers;
  bool granted;
  bool stillPaying;
  bool buttonsOn;
};

class BoxPayTest : public DialogTest {};

TEST_F(BoxPayTest, OnlyTheAnswerToTheDialogsOwnRequestCounts) {
  struct Kind {
    const char* name;
    std::function<BoxPay*()> make;
    /// The buy button: the shop's first row's, the dialog's own otherwise.
    std::function<engine::Node*(BoxPay*)> buyButton;
    std::function<stShopInfo(BoxPay*)> offer;
    bool closesAfterDeal;
  };
  const Kind kinds[] = {
      {"shop", [] { return BoxShop::createInst(); },
       [](BoxPay* box) {
         gex::ScrollView* list = ui::findWidget(static_cast<BoxShop*>(box)->getWidgets(), "items_sv").asScrollView();
         auto* row = static_cast<NodeGoods*>(ui::listGrid(list)->getNode(0));
         return node(row->getWidgets(), "buy_btn");
       },
       [](BoxPay*) { return Config::getShopShow().front(); }, false},
      {"buy-item", [] { return BoxBuyItem::createInst("pause"); },
       [](BoxPay* box) { return node(static_cast<BoxBuyItem*>(box)->getWidgets(), "buy_btn"); },
       [](BoxPay* box) { return static_cast<BoxBuyItem*>(box)->getInfo(); }, true},
      {"gift", [] { return BoxGift::createInst(11); },
       [](BoxPay* box) { return node(static_cast<BoxGift*>(box)->getWidgets(), "buy_btn"); },
       [](BoxPay* box) { return static_cast<BoxGift*>(box)->getInfo(); }, true},
  };
  const Scenario scenarios[] = {
      {"paid", true, false, {{1, kOwn}}, true, false, true},
      {"cancelled", true, false, {{0, kOwn}}, false, false, true},
      {"delivered by the host itself", true, false, {{2, kOwn}}, false, false, true},
      {"paid, but for another payment point", true, false, {{1, kOther}}, false, true, true},
      {"delivered for another payment point", true, false, {{2, kOther}}, false, true, true},
      {"another point first, then its own", true, false, {{1, kOther}, {1, kOwn}}, true, false, true},
      {"an answer nobody asked for", false, false, {{1, kOwn}}, false, false, true},
      {"the same answer twice", true, false, {{1, kOwn}, {1, kOwn}}, true, false, true},
      {"an answer after the dialog was taken away", true, true, {{1, kOwn}}, false, true, false},
  };
  for (const Kind& kind : kinds) {
    for (const Scenario& s : scenarios) {
      SCOPED_TRACE(std::string(kind.name) + ": " + s.what);
      engine::RefPtr<BoxPay> box(open(kind.make()));
      ASSERT_TRUE(box);
      BoxEvents events;
      events.listen(box.get());
      const stShopInfo offer = kind.offer(box.get());
      ASSERT_FALSE(offer.goods.empty());
      const Stock before = Stock::now();
      _host.pays.clear();
      Config::_userDirty = false;

      if (s.pressBuy) {
        tap(kind.buyButton(box.get()));
        ASSERT_EQ(_host.pays, (std::vector<std::pair<int, int>>{{offer.price, offer.pay}}));
        EXPECT_TRUE(box->getIsPaying());
        EXPECT_FALSE(box->getIsTouchDeal()) << "no button reacts while the host's payment dialog is up";
      }
      if (s.takenAwayFirst) box->removeFromParent();
      for (const Answer& a : s.answers) gex::onSdkPayCB(a.result, a.payPoint == kOwn ? offer.pay : a.payPoint);

      EXPECT_EQ(Stock::now(), s.granted ? before.plus(offer) : before);
      EXPECT_EQ(Config::_userDirty, s.granted) << "a grant is saved by the next play frame";
      EXPECT_EQ(events.deals, s.granted ? 1 : 0);
      EXPECT_EQ(box->getIsPaying(), s.stillPaying);
      EXPECT_EQ(box->getIsTouchDeal(), s.buttonsOn) << "only an answer that grants nothing here may leave them off";
      const bool stays = !s.takenAwayFirst && !(s.granted && kind.closesAfterDeal);
      EXPECT_EQ(box->getParent() != nullptr, stays);
      EXPECT_EQ(events.closes, 0) << "a purchase is a deal, not a close";
      box->removeFromParent();
    }
  }
}

TEST_F(BoxPayTest, AnOfferThePlayerCouldNotBeGivenWholeIsNotAskedFor) {
  const stShopInfo coinGift = Config::getShop(11);
  const stShopInfo pauseOffer = Config::getShopByItem("pause");
  ASSERT_FALSE(coinGift.goods.empty());
  ASSERT_FALSE(pauseOffer.goods.empty());
  ASSERT_EQ(coinGift.goods[0].item_id, "coin");
  const int coins = coinGift.goods[0].num;
  const int pauses = pauseOffer.goods[0].num;
  auto gift = [] { return BoxGift::createInst(11); };
  auto single = [] { return BoxBuyItem::createInst("pause"); };
  const struct {
    const char* what;
    std::function<BoxPay*()> make;
    int coins, pauseItems;
    bool asked;
  } cases[] = {
      {"coins with room for the bag", gift, INT_MAX - coins, 0, true},
      {"coins one short of room", gift, INT_MAX - coins + 1, 0, false},
      {"coins at the top", gift, INT_MAX, 0, false},
      {"items with room", single, 0, INT_MAX - pauses, true},
      {"items at the top", single, 0, INT_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Config::_userInfo.setCoin(c.coins);
    Config::_userInfo.setPauseItem(c.pauseItems);
    engine::RefPtr<BoxPay> box(open(c.make()));
    ASSERT_TRUE(box);
    _host.pays.clear();
    auto* asGift = dynamic_cast<BoxGift*>(box.get());
    tap(node(asGift ? asGift->getWidgets() : static_cast<BoxBuyItem*>(box.get())->getWidgets(), "buy_btn"));
    EXPECT_EQ(_host.pays.size(), c.asked ? 1u : 0u) << "money is never taken for goods given only in part";
    EXPECT_EQ(box->getIsPaying(), c.asked);
    EXPECT_EQ(box->getIsTouchDeal(), !c.asked) << "a refused offer leaves the dialog as it was";
    if (c.asked) gex::onSdkPayCB(1, _host.pays[0].second);
    EXPECT_GE(Config::_userInfo.getCoin(), 0) << "nothing wrapped round";
    EXPECT_GE(Config::_userInfo.getPauseItem(), 0);
    box->removeFromParent();
  }
}

}  // namespace
