// The buy-item dialog: the first offer selling an item, its first good's
// name, icon and "<"-marked amount, the offer's description and payment
// message (lower for the side cannons) and the buy caption; no dialog for
// an item that no offer sells; the deal is reported before the goods are
// added, then the dialog closes.
#include "ui/BoxBuyItem.h"

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "gex/SdkBridge.h"
#include "ui/ShopTexts.h"

namespace {

using ui_test::DialogTest;
using ui_test::Stock;

class BoxBuyItemTest : public DialogTest {};

TEST_F(BoxBuyItemTest, ShowsTheFirstOfferThatSellsTheItem) {
  const struct {
    const char* item;
    float drop;  ///< how much lower the payment message sits than for "pause"
  } cases[] = {{"pause", 0.f}, {"fz", 18.f}, {"laser", 0.f}};
  float pauseMessageY = 0.f;
  for (const auto& c : cases) {
    const char* item = c.item;
    SCOPED_TRACE(item);
    engine::RefPtr<BoxBuyItem> box(open(BoxBuyItem::createInst(item)));
    ASSERT_TRUE(box);
    const stShopInfo offer = Config::getShopByItem(item);
    EXPECT_EQ(box->getInfo().id, offer.id);
    const sGoodsInfo& first = offer.goods.front();
    const gex::WidgetMap& w = box->getWidgets();
    EXPECT_TRUE(showsFrame(node(w, "name_img"), first.name));
    EXPECT_TRUE(showsFrame(node(w, "item_img"), first.icon));
    EXPECT_EQ(textOf(node(w, "num_txt")), "<" + std::to_string(first.num));
    EXPECT_EQ(textOf(node(w, "des_txt")), offer.des);
    EXPECT_EQ(textOf(node(w, "pay_mess")), ui::payMessage(offer));
    EXPECT_EQ(textOf(node(w, "pay_mess")).find('%'), std::string::npos) << "the price is in the message";
    EXPECT_TRUE(showsFrame(node(w, "buy_img"), offer.price > 0 ? "shop_buy.png" : "shop_queding.png"));
    const float y = node(w, "pay_mess")->getPositionY();
    if (c.drop == 0.f && pauseMessageY == 0.f) pauseMessageY = y;
    EXPECT_FLOAT_EQ(y, pauseMessageY - c.drop);
    box->removeFromParent();
  }
}

TEST_F(BoxBuyItemTest, NoDialogForAnItemNoOfferSells) {
  for (const char* item : {"super", "", "pearl"}) EXPECT_EQ(BoxBuyItem::createInst(item), nullptr) << item;
}

TEST_F(BoxBuyItemTest, ReportsTheDealBeforeTheGoodsAreAddedThenCloses) {
  engine::RefPtr<BoxBuyItem> box(open(BoxBuyItem::createInst("aim")));
  ASSERT_TRUE(box);
  ui_test::BoxEvents events;
  events.listen(box.get());
  const Stock before = Stock::now();
  tap(box->getWidgets(), "buy_btn");
  gex::onSdkPayCB(1, box->getInfo().pay);
  EXPECT_EQ(events.atDeal, before);
  EXPECT_EQ(Stock::now(), before.plus(box->getInfo()));
  EXPECT_EQ(box->getParent(), nullptr);
}

}  // namespace
