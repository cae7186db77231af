// Payments of the three buying dialogs (shop, buy-item, gift), pressed
// through real touches and answered by the host: result 1 for the payment
// point being paid grants the goods once, saves and reports the deal (the
// buy-item and gift dialogs then close, the shop stays); 0 and 2 only turn
// the buttons back on; an answer for another payment point, one that comes
// when nothing was asked, a second one, or one after the dialog has gone
// grants nothing.
#include "ui/BoxPay.h"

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
      {"paid", true, false, {{1, kOwn}}, true, false},
      {"cancelled", true, false, {{0, kOwn}}, false, false},
      {"delivered by the host itself", true, false, {{2, kOwn}}, false, false},
      {"paid, but for another payment point", true, false, {{1, kOther}}, false, true},
      {"another point first, then its own", true, false, {{1, kOther}, {1, kOwn}}, true, false},
      {"an answer nobody asked for", false, false, {{1, kOwn}}, false, false},
      {"the same answer twice", true, false, {{1, kOwn}, {1, kOwn}}, true, false},
      {"an answer after the dialog was taken away", true, true, {{1, kOwn}}, false, true},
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
      EXPECT_EQ(box->getIsTouchDeal(), !s.stillPaying);
      const bool stays = !s.takenAwayFirst && !(s.granted && kind.closesAfterDeal);
      EXPECT_EQ(box->getParent() != nullptr, stays);
      EXPECT_EQ(events.closes, 0) << "a purchase is a deal, not a close";
      box->removeFromParent();
    }
  }
}

}  // namespace
