// The shop through real touches: one row per shop offer in ascending id
// order, showing its first good and its price text, the list at its start;
// the coin count follows the player's coins every frame; a buy click asks
// the host once and nothing reacts until it answers; after a purchase the
// shop stays open, works again and shows the new balance.
#include "ui/BoxShop.h"

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "gex/ScrollView.h"
#include "gex/SdkBridge.h"
#include "gex/SortNode.h"
#include "ui/DialogWidgets.h"
#include "ui/NodeGoods.h"
#include "ui/ShopTexts.h"

namespace {

using ui_test::BoxEvents;
using ui_test::DialogTest;

class BoxShopTest : public DialogTest {
 protected:
  gex::ScrollView* list() const { return ui::findWidget(_shop->getWidgets(), "items_sv").asScrollView(); }
  NodeGoods* row(size_t i) const { return dynamic_cast<NodeGoods*>(ui::listGrid(list())->getNode(i)); }
  engine::Node* buyButton(size_t i) const { return node(row(i)->getWidgets(), "buy_btn"); }

  engine::RefPtr<BoxShop> _shop;
};

TEST_F(BoxShopTest, OneRowPerShopOfferShowingItsFirstGoodFromTheStartOfTheList) {
  _shop = open(BoxShop::createInst());
  const std::vector<stShopInfo> offers = Config::getShopShow();
  ASSERT_GT(offers.size(), 4u) << "the shop sells more than fits in its view";
  gex::SortNode* grid = ui::listGrid(list());
  ASSERT_EQ(grid->getNodeCount(), offers.size());
  for (size_t i = 0; i < offers.size(); ++i) {
    SCOPED_TRACE(offers[i].id);
    NodeGoods* goods = row(i);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->getInfo().id, offers[i].id);
    const sGoodsInfo& first = offers[i].goods.front();
    const gex::WidgetMap& w = goods->getWidgets();
    EXPECT_TRUE(showsFrame(node(w, "item_img"), first.icon));
    EXPECT_TRUE(showsFrame(node(w, "name_img"), first.name));
    EXPECT_EQ(textOf(node(w, "item_num_txt")), std::to_string(first.num));
    EXPECT_EQ(textOf(node(w, "price_txt")), ui::priceText(offers[i]));
    EXPECT_EQ(textOf(node(w, "price_txt")).substr(0, 1), "$") << "the table's own price with its sign";
    EXPECT_EQ(goods->getContentSize().width, node(w, "back_node")->getContentSize().width);
  }
  // Rows run left to right from the left edge of the view.
  const engine::Rect view = list()->getViewRect();
  EXPECT_NEAR(screenMiddle(row(0)).x - row(0)->getContentSize().width / 2, view.getMinX(), 24.f);
  EXPECT_LT(screenMiddle(row(0)).x, screenMiddle(row(1)).x);
  EXPECT_TRUE(list()->isNodeVisible(row(0)));
  EXPECT_FALSE(list()->isNodeVisible(row(offers.size() - 1))) << "the last rows wait behind a scroll";
  EXPECT_EQ(list()->getDirection(), gex::kScrollHorizontal);
}

TEST_F(BoxShopTest, CoinCountFollowsThePlayerEveryFrame) {
  setCoins(1234);
  _shop = open(BoxShop::createInst());
  engine::Node* label = node(_shop->getWidgets(), "coin_txt");
  EXPECT_EQ(textOf(label), "1234");
  setCoins(98765);
  step();
  EXPECT_EQ(textOf(label), "98765");
}

TEST_F(BoxShopTest, BuyingAsksOnceStaysOpenAndWorksAgain) {
  setCoins(100);
  _shop = open(BoxShop::createInst());
  BoxEvents events;
  events.listen(_shop.get());
  const stShopInfo second = row(1)->getInfo();

  tap(buyButton(1));
  tap(buyButton(0));  // the host's dialog is up: the shop does not react
  tap(_shop->getWidgets(), "return_btn");
  ASSERT_EQ(_host.pays, (std::vector<std::pair<int, int>>{{second.price, second.pay}}));
  EXPECT_EQ(events.closes, 0);
  EXPECT_EQ(_shop->getBuyInfo().id, second.id);

  gex::onSdkPayCB(1, second.pay);
  EXPECT_EQ(events.deals, 1);
  ASSERT_NE(_shop->getParent(), nullptr) << "the shop stays open after a purchase";
  step();
  EXPECT_EQ(textOf(node(_shop->getWidgets(), "coin_txt")), std::to_string(coins()));
  EXPECT_EQ(coins(), 100 + second.goods.front().num);

  tap(buyButton(0));
  EXPECT_EQ(_host.pays.size(), 2u) << "its buttons react again";
  EXPECT_EQ(_host.pays.back().second, row(0)->getInfo().pay);
}

TEST_F(BoxShopTest, ReturnButtonClosesTheShop) {
  _shop = open(BoxShop::createInst());
  BoxEvents events;
  events.listen(_shop.get());
  tap(_shop->getWidgets(), "return_btn");
  EXPECT_EQ(events.closes, 1);
  EXPECT_EQ(_shop->getParent(), nullptr);
  EXPECT_TRUE(_host.pays.empty());
}

}  // namespace
