// The upgrade dialog through real touches: five rows in the order super,
// side cannons, aim, speed, time stop at the player's levels; coins equal to
// the price are enough and leave 0; too few coins open the coin gift on top,
// whose purchase refreshes the count and is passed on but upgrades nothing;
// an upgrade the coins do not reach shows a grey button;
// the last level shows no upgrade button and a click that still comes does
// nothing.
#include "ui/BoxLvUp.h"

#include "DialogTestEnv.h"
#include "data/Config.h"
#include "gex/ExNode.h"
#include "gex/SdkBridge.h"
#include "gex/ScrollView.h"
#include "ui/BoxGift.h"
#include "ui/DialogWidgets.h"
#include "ui/NodeItem.h"

namespace {

using ui_test::BoxEvents;
using ui_test::DialogTest;

// Looks up the dialog's rows and widgets afresh on each call, so a check after an upgrade reads
// what is shown then. Each test puts levels and coins into Config before it opens the dialog, then
// presses buttons and compares both the widgets and the stored player data.
class BoxLvUpTest : public DialogTest {
 protected:
  NodeItem* row(const std::string& type) const { return _box->getRow(type); }
  // The row is used without a null check, so the type must be one of the five row keys.
  engine::Node* upButton(const std::string& type) const { return node(row(type)->getWidgets(), "up_btn"); }
  std::string coinText() const { return textOf(node(_box->getWidgets(), "coin_num")); }

  // Keeps the dialog alive after it has left its parent, so a test can still ask a closed dialog
  // for its parent and children.
  engine::RefPtr<BoxLvUp> _box;
};

// All five levels differ, so a row showing another skill's level fails.
TEST_F(BoxLvUpTest, FiveRowsAtThePlayersLevelsFromTheTopOfTheList) {
  UserInfo& user = Config::_userInfo;
  user.setSuperLv(3);
  user.setFzLv(1);
  user.setAimLv(2);
  user.setFastLv(4);
  user.setPauseLv(5);
  setCoins(4321);
  _box = open(BoxLvUp::createInst());
  ASSERT_TRUE(_box);
  EXPECT_EQ(coinText(), "4321");
  // Pairs each row key with its fields through member pointers, as the names do not always match:
  // "fast" at level 4 is compared with speed_des and speed_coin of getLvUpInfo(4).
  const struct {
    const char* type;
    int lv;
    std::string stLvUpInfo::*des;
    int stLvUpInfo::*coin;
  } rows[] = {
      {"super", 3, &stLvUpInfo::super_des, &stLvUpInfo::super_coin},
      {"fz", 1, &stLvUpInfo::fz_des, &stLvUpInfo::fz_coin},
      {"aim", 2, &stLvUpInfo::aim_des, &stLvUpInfo::aim_coin},
      {"fast", 4, &stLvUpInfo::speed_des, &stLvUpInfo::speed_coin},
      {"pause", 5, &stLvUpInfo::pause_des, &stLvUpInfo::pause_coin},
  };
  // Starts higher than any row can be, so the first row passes; y grows upwards, so each later row
  // must have a smaller one.
  float above = 1e9f;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    NodeItem* item = row(r.type);
    ASSERT_NE(item, nullptr);
    const stLvUpInfo info = Config::getLvUpInfo(r.lv);
    const stItemInfo skill = Config::getItemInfo(r.type);
    const gex::WidgetMap& w = item->getWidgets();
    EXPECT_EQ(item->getInfo().lv, r.lv);
    EXPECT_TRUE(showsFrame(node(w, "item_img"), skill.icon1));
    EXPECT_TRUE(showsFrame(node(w, "name_img"), skill.name));
    EXPECT_EQ(textOf(node(w, "lv_txt")), std::to_string(r.lv));
    EXPECT_EQ(textOf(node(w, "des_txt")), info.*r.des);
    EXPECT_EQ(textOf(node(w, "coin_txt")), std::to_string(info.*r.coin));
    // Needs a further level above each one set here, level 5 included, since the last level hides
    // the button.
    EXPECT_TRUE(node(w, "up_btn")->isVisible());
    // Each row below the one before.
    EXPECT_LT(screenMiddle(item).y, above);
    above = screenMiddle(item).y;
  }
  gex::ScrollView* list = ui::findWidget(_box->getWidgets(), "sv").asScrollView();
  EXPECT_EQ(list->getDirection(), gex::kScrollVertical);
  EXPECT_TRUE(list->isNodeVisible(row("super"))) << "the list starts at its top";
  EXPECT_FALSE(list->isNodeVisible(row("pause"))) << "the last row waits behind a scroll";
}

TEST_F(BoxLvUpTest, CoinsEqualToThePriceAreEnoughAndLeaveNone) {
  Config::_userInfo.setAimLv(2);
  // The price of leaving a level stands in that level's own entry: going from 2 to 3 costs the
  // aim_coin of entry 2.
  const int price = Config::getLvUpInfo(2).aim_coin;
  ASSERT_GT(price, 0);
  setCoins(price);
  // The ledger opens with the same count as the player's coins, so that check() can balance: price
  // - price = 0.
  Config::_coinLedger.open(price);
  _box = open(BoxLvUp::createInst());
  BoxEvents events;
  events.listen(_box.get());
  // Cleared after the dialog has opened, so that only what follows can set it.
  Config::_userDirty = false;

  EXPECT_FALSE(dynamic_cast<gex::ExNode*>(upButton("aim"))->getIsGray()) << "the coins reach the price";
  tap(upButton("aim"));
  EXPECT_EQ(Config::_userInfo.getAimLv(), 3);
  EXPECT_EQ(coins(), 0);
  // Spent: every upgrade with a price now shows it cannot be paid.
  for (const char* type : {"super", "fz", "aim", "fast", "pause"}) {
    const auto* up = dynamic_cast<gex::ExNode*>(upButton(type));
    ASSERT_NE(up, nullptr);
    // With 0 coins left, a row must be grey exactly when its lv is not -1, the value getLvUpInfo
    // gives past the last level.
    EXPECT_EQ(up->getIsGray(), row(type)->getInfo().lv != -1) << type;
  }
  EXPECT_EQ(Config::_coinLedger.total(CoinReason::Upgrade), -price) << "booked as an upgrade";
  EXPECT_EQ(Config::_coinLedger.check(Config::_userInfo, 0), "");
  EXPECT_EQ(coinText(), "0");
  EXPECT_EQ(events.deals, 1);
  EXPECT_TRUE(Config::_userDirty);
  // The row shows the new level and the price of the one after it.
  const gex::WidgetMap& w = row("aim")->getWidgets();
  EXPECT_EQ(textOf(node(w, "lv_txt")), "3");
  EXPECT_EQ(textOf(node(w, "coin_txt")), std::to_string(Config::getLvUpInfo(3).aim_coin));
  EXPECT_EQ(textOf(node(w, "des_txt")), Config::getLvUpInfo(3).aim_des);
  EXPECT_EQ(Config::_userInfo.getFastLv(), 1) << "only the pressed skill rises";
}

TEST_F(BoxLvUpTest, TooFewCoinsOpenTheCoinGiftWhoseCoinsUpgradeNothing) {
  Config::_userInfo.setFzLv(1);
  const int price = Config::getLvUpInfo(1).fz_coin;
  // One coin below the price is the nearest count that must fail, the other side of the
  // equal-coins case.
  setCoins(price - 1);
  Config::_coinLedger.open(price - 1);
  _box = open(BoxLvUp::createInst());
  BoxEvents events;
  events.listen(_box.get());

  EXPECT_TRUE(dynamic_cast<gex::ExNode*>(upButton("fz"))->getIsGray()) << "a coin short: it shows it cannot be paid";
  // The grey button must still take the tap, because that tap opens the gift.
  tap(upButton("fz"));
  auto* gift = dynamic_cast<BoxGift*>(_box->getChildByTag(BoxLvUp::kGiftTag));
  ASSERT_NE(gift, nullptr) << "the coin gift opens on top of the upgrade dialog";
  EXPECT_EQ(gift->getInfo().id, BoxLvUp::kCoinGiftId);
  EXPECT_EQ(gift->getLocalZOrder(), 100);
  EXPECT_EQ(Config::_userInfo.getFzLv(), 1);
  EXPECT_EQ(coins(), price - 1) << "nothing is charged";
  EXPECT_EQ(events.deals, 0);
  step(20);

  // The gift, on top, takes the touches: buy its coins.
  tap(gift->getWidgets(), "buy_btn");
  ASSERT_EQ(_host.pays.size(), 1u);
  // Result 1 together with the gift's own payment point means paid; the raw gift pointer is not
  // used after this, as the sale removes the dialog.
  gex::onSdkPayCB(1, gift->getInfo().pay);
  EXPECT_EQ(_box->getChildByTag(BoxLvUp::kGiftTag), nullptr) << "the gift closes after its sale";
  EXPECT_EQ(coinText(), std::to_string(coins()));
  EXPECT_GT(coins(), price);
  EXPECT_EQ(events.deals, 1) << "the opener hears of the new coins";
  EXPECT_EQ(Config::_userInfo.getFzLv(), 1) << "the player clicks again to upgrade";
  EXPECT_FALSE(dynamic_cast<gex::ExNode*>(upButton("fz"))->getIsGray()) << "now it can be paid";

  tap(upButton("fz"));
  EXPECT_EQ(Config::_userInfo.getFzLv(), 2);
  // Two taps but one charge: the first, a coin short, must have booked nothing.
  EXPECT_EQ(Config::_coinLedger.total(CoinReason::Upgrade), -price);
  // The sum lets the bought coins be booked under either reason or split between both.
  EXPECT_GT(Config::_coinLedger.total(CoinReason::Purchase) + Config::_coinLedger.total(CoinReason::Gift), 0);
  EXPECT_EQ(Config::_coinLedger.check(Config::_userInfo, 0), "") << "the bought coins and the upgrade, all booked";
}

TEST_F(BoxLvUpTest, TheLastLevelHasNoUpgradeButton) {
  // Climbs until the next entry has lv -1; with entries 1 to 9, entry 10 stops the loop and last
  // is 9.
  int last = 1;
  while (Config::getLvUpInfo(last + 1).lv != -1) ++last;
  Config::_userInfo.setPauseLv(last);
  // One below the last, so a single upgrade reaches it.
  Config::_userInfo.setFastLv(last - 1);
  // Plenty of coins, so a refusal can only come from the level.
  setCoins(100000000);
  _box = open(BoxLvUp::createInst());
  EXPECT_FALSE(upButton("pause")->isVisible());
  EXPECT_TRUE(upButton("fast")->isVisible());

  BoxEvents events;
  events.listen(_box.get());
  // Calls the handler directly, because the button is hidden at this level.
  _box->onLvUpClick(row("pause"));  // a click that still arrives
  EXPECT_EQ(Config::_userInfo.getPauseLv(), last);
  EXPECT_EQ(coins(), 100000000);
  EXPECT_EQ(events.deals, 0);

  _box->onLvUpClick(row("fast"));
  EXPECT_EQ(Config::_userInfo.getFastLv(), last);
  EXPECT_FALSE(upButton("fast")->isVisible()) << "reaching the last level hides the button";
}

TEST_F(BoxLvUpTest, ReturnButtonClosesTheDialogAndTheGiftOnTop) {
  // With no coins, the tap on an upgrade that has a price opens the gift.
  setCoins(0);
  _box = open(BoxLvUp::createInst());
  BoxEvents events;
  events.listen(_box.get());
  tap(upButton("super"));
  ASSERT_NE(_box->getChildByTag(BoxLvUp::kGiftTag), nullptr);
  // Called directly because the gift on top takes the touches.
  _box->onReturnClick(nullptr);
  EXPECT_EQ(events.closes, 1);
  EXPECT_EQ(_box->getParent(), nullptr);
  // The gift is still the closed dialog's child, but must have stopped running with it.
  EXPECT_FALSE(_box->getChildByTag(BoxLvUp::kGiftTag)->isRunning());
}

}  // namespace
