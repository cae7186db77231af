// The gift dialog: its own layout per offer; offers up to 14 fill the places
// "item_<i>" and "num_<i>", later ones the groups "item_<i>" with their
// "-item" and "-num"; a layout with fewer places shows the first goods; free
// offers show the confirm caption and their message as it stands; no dialog
// without goods or without a layout; the deal is reported after the goods
// are added, then the dialog closes.
#include "ui/BoxGift.h"

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "engine/platform/FileUtils.h"
#include "gex/SdkBridge.h"
#include "ui/ShopTexts.h"

namespace {

using ui_test::DialogTest;
using ui_test::Stock;

class BoxGiftTest : public DialogTest {};

TEST_F(BoxGiftTest, FillsEachGoodInItsPlace) {
  const struct {
    int id;
    const char* icon;    ///< name of good i's icon, "%" standing for i
    const char* amount;  ///< name of good i's amount label
  } cases[] = {
      {11, "item_%", "num_%"},
      {14, "item_%", "num_%"},
      {15, "item_%-item", "item_%-num"},
      {16, "item_%-item", "item_%-num"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    engine::RefPtr<BoxGift> box(open(BoxGift::createInst(c.id)));
    ASSERT_TRUE(box);
    const stShopInfo offer = Config::getShop(c.id);
    ASSERT_GE(offer.goods.size(), 3u);
    for (size_t i = 0; i < offer.goods.size(); ++i) {
      auto name = [i](std::string pattern) { return pattern.replace(pattern.find('%'), 1, std::to_string(i)); };
      EXPECT_TRUE(showsFrame(node(box->getWidgets(), name(c.icon)), offer.goods[i].icon)) << name(c.icon);
      EXPECT_EQ(textOf(node(box->getWidgets(), name(c.amount))), "<" + std::to_string(offer.goods[i].num));
    }
    EXPECT_EQ(textOf(node(box->getWidgets(), "pay_mess")), ui::payMessage(offer));
    box->removeFromParent();
  }
}

TEST_F(BoxGiftTest, FreeOffersAreConfirmedNotBought) {
  const struct {
    int id;
    const char* caption;
    const char* message;
  } cases[] = {
      {14, "shop_queding.png", "Free for new hunters!"},
      {15, "shop_queding.png", "Free gift!"},
      {11, "shop_buy.png", "Pay $3 to get this offer?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    engine::RefPtr<BoxGift> box(open(BoxGift::createInst(c.id)));
    ASSERT_TRUE(box);
    EXPECT_TRUE(showsFrame(node(box->getWidgets(), "buy_img"), c.caption));
    EXPECT_EQ(textOf(node(box->getWidgets(), "pay_mess")), c.message);
    // Free or not, the host is asked and its answer grants the gift.
    const Stock before = Stock::now();
    tap(box->getWidgets(), "buy_btn");
    ASSERT_FALSE(_host.pays.empty());
    EXPECT_EQ(_host.pays.back(), std::make_pair(box->getInfo().price, box->getInfo().pay));
    gex::onSdkPayCB(1, box->getInfo().pay);
    EXPECT_EQ(Stock::now(), before.plus(box->getInfo()));
  }
}

TEST_F(BoxGiftTest, ALayoutWithFewerPlacesShowsTheFirstGoods) {
  // A layout for offer 11 (three goods) with a place for one good only.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  _dir.write("gres/ui/box_gift_11.gui", R"({"type": "Node", "name": "dialog", "children": [
      {"type": "ExNode", "name": "return_btn", "image": "btn_close.png"},
      {"type": "ExNode", "name": "buy_btn", "image": "btn_wide_green.png"},
      {"type": "Sprite", "name": "item_0", "image": "icon_aim.png"},
      {"type": "LabelAtlas", "name": "num_0", "text": "", "font": "gres/font/atlas_gold_s.png",
       "itemW": 24, "itemH": 30, "startChar": 48},
      {"type": "LabelAtlas", "name": "num_1", "text": "-", "font": "gres/font/atlas_gold_s.png",
       "itemW": 24, "itemH": 30, "startChar": 48}]})");
  files->setSearchPaths({_dir.path(), GAME_RES_DIR});
  engine::RefPtr<BoxGift> box(open(BoxGift::createInst(11)));
  ASSERT_TRUE(box);
  const stShopInfo offer = Config::getShop(11);
  EXPECT_TRUE(showsFrame(node(box->getWidgets(), "item_0"), offer.goods[0].icon));
  EXPECT_EQ(textOf(node(box->getWidgets(), "num_0")), "<" + std::to_string(offer.goods[0].num));
  EXPECT_EQ(textOf(node(box->getWidgets(), "num_1")), "-") << "no place \"item_1\": the goods stop there";
}

TEST_F(BoxGiftTest, NoDialogWithoutGoodsOrWithoutALayout) {
  EXPECT_EQ(BoxGift::createInst(99), nullptr) << "no such offer";
  stShopInfo empty;
  empty.id = 40;
  empty.pay = 40;
  Config::_mapShopInfo[40] = empty;
  _dir.write("gres/ui/box_gift_40.gui", R"({"type": "Node", "name": "dialog", "children": [
      {"type": "ExNode", "name": "return_btn", "image": "btn_close.png"}]})");
  engine::FileUtils::getInstance()->setSearchPaths({_dir.path(), GAME_RES_DIR});
  EXPECT_EQ(BoxGift::createInst(40), nullptr) << "an offer without goods has nothing to give";
  stShopInfo noLayout = Config::getShop(11);
  noLayout.id = 41;
  Config::_mapShopInfo[41] = noLayout;
  EXPECT_EQ(BoxGift::createInst(41), nullptr) << "without its layout the dialog could not be closed";
}

TEST_F(BoxGiftTest, ReportsTheDealAfterTheGoodsAreAddedThenCloses) {
  engine::RefPtr<BoxGift> box(open(BoxGift::createInst(16)));
  ASSERT_TRUE(box);
  ui_test::BoxEvents events;
  events.listen(box.get());
  const Stock after = Stock::now().plus(box->getInfo());
  tap(box->getWidgets(), "buy_btn");
  gex::onSdkPayCB(1, box->getInfo().pay);
  EXPECT_EQ(events.atDeal, after);
  EXPECT_EQ(box->getParent(), nullptr);
}

}  // namespace
