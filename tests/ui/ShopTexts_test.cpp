// Offer texts: the payment message takes the price text of its payment point
// in place of its one text marker and shows every other '%' as it stands
// (the message comes from the data and is never a format string); the host's
// own price text wins when it sent one; free offers are confirmed, paid ones bought.
#include "ui/ShopTexts.h"

#include <gtest/gtest.h>

#include "data/Config.h"
#include "gex/PayInfo.h"
#include "gex/SdkBridge.h"

namespace {

class ShopTextsTest : public ::testing::Test {
 protected:
  // The price sign of the game's messages table stays out of the marker cases.
  void SetUp() override {
    Config::_mapShopInfo.clear();
    _sign = Config::_mapMessInfo["price_sign"];
    Config::_mapMessInfo.erase("price_sign");
  }
  void TearDown() override {
    Config::_mapShopInfo.clear();
    Config::_mapMessInfo["price_sign"] = _sign;
    gex::PayInfo::_sdkData.SetObject();
  }
  std::string _sign;
  /// An offer of the shop table at payment point `pay`.
  static stShopInfo offer(int pay, int price, const std::string& message) {
    stShopInfo o;
    o.id = pay;
    o.pay = pay;
    o.price = price;
    o.pay_mess = message;
    o.goods.push_back({"coin", "goods_coin_1.png", "name_coin.png", 100});
    Config::_mapShopInfo[o.id] = o;
    return o;
  }
};

TEST_F(ShopTextsTest, PaymentMessageTakesThePriceTextInPlaceOfItsMarker) {
  const struct {
    const char* message;
    int price;
    const char* shown;
  } cases[] = {
      {"Pay %s to get this offer?", 600, "Pay 6 to get this offer?"},
      {"Pay %s to get this offer?", 99, "Pay 0.99 to get this offer?"},
      {"Free gift!", 0, "Free gift!"},
      {"%s now, 100% more coins", 150, "1.5 now, 100% more coins"},
      {"%d %n %x %s %p", 200, "%d %n %x 2 %p"},
      {"%s and %s", 300, "3 and %s"},
      {"ends in %", 100, "ends in %"},
      {"", 100, ""},
  };
  int pay = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ui::payMessage(offer(pay++, c.price, c.message)), c.shown);
  }
}

TEST_F(ShopTextsTest, TheTablesOwnPricesCarryThePriceSign) {
  Config::_mapMessInfo["price_sign"] = "$";
  const stShopInfo first = offer(1, 600, "Pay %s?");
  const stShopInfo second = offer(2, 99, "Pay %s?");
  EXPECT_EQ(ui::priceText(first), "$6");
  EXPECT_EQ(ui::payMessage(second), "Pay $0.99?");
  gex::setSdkData(R"({"info": ["-", "6 gold pearls"]})");
  EXPECT_EQ(ui::priceText(first), "6 gold pearls") << "the host's text carries its own currency";
  EXPECT_EQ(ui::priceText(second), "$0.99") << "the host sent no text for point 2";
  gex::setSdkData(R"({"info": ["-", "6", 99]})");
  EXPECT_EQ(ui::priceText(first), "6") << "a host text is shown as sent, even one that reads like the table's";
  EXPECT_EQ(ui::priceText(second), "$0.99") << "an entry that is not a text is no text: the table's price";
  gex::PayInfo::_sdkData.SetObject();
  Config::_mapMessInfo.erase("price_sign");
  EXPECT_EQ(ui::priceText(first), "6") << "no sign in the table, none shown";
}

TEST_F(ShopTextsTest, TheHostsPriceTextWinsWhenItSentOne) {
  const stShopInfo first = offer(1, 600, "Pay %s?");
  const stShopInfo second = offer(2, 600, "Pay %s?");
  gex::setSdkData(R"({"info": ["-", "6 gold pearls"]})");
  EXPECT_EQ(ui::payMessage(first), "Pay 6 gold pearls?");
  EXPECT_EQ(ui::payMessage(second), "Pay 6?") << "the host sent no text for point 2";
  gex::setSdkData(R"({"info": ["-", "%n%s%x"]})");
  EXPECT_EQ(ui::payMessage(first), "Pay %n%s%x?") << "the host's text is shown, never expanded";
}

TEST_F(ShopTextsTest, FreeOffersAreConfirmedPaidOnesBought) {
  const struct {
    int price;
    const char* caption;
  } cases[] = {{0, "shop_queding.png"}, {-5, "shop_queding.png"}, {1, "shop_buy.png"}, {600, "shop_buy.png"}};
  for (const auto& c : cases) EXPECT_STREQ(ui::buyCaption(offer(1, c.price, "")), c.caption) << c.price;
}

}  // namespace
