// The play scene's dialogs, opened through its buttons: each over a frozen
// sea that its close runs again (the gift at the end of a guided time stop
// without freezing it), an offer that cannot open leaving the sea running,
// purchases that fly their goods to their places without granting them
// twice, the host's own deliveries, cannon and multiplier switching with
// their wrap-arounds and locked entries, the side cannons following an
// upgrade, and the task list marked after taps and bookings.
#include "game/FormMap.h"
#include "game/PlayDepths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PlayTestEnv.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Fish.h"
#include "game/Weapon.h"
#include "gex/ProgressBar.h"
#include "gex/SdkBridge.h"
#include "ui/BoxBuyItem.h"
#include "ui/BoxGift.h"
#include "ui/BoxLvUp.h"
#include "ui/BoxSet.h"
#include "ui/BoxShop.h"
#include "ui/DialogWidgets.h"
#include "ui/WidgetLookup.h"

namespace {

using engine::Vec2;

/// The host's side of the bridge: remembers every payment asked for.
class RecordingHost : public gex::SdkHost {
 public:
  // Keeps the requests in call order as (price, payment point). The purchase tests hand the
  // recorded point back to gex::onSdkPayCB() to play the host's answer.
  void showPay(int price, int payPoint) override { pays.emplace_back(price, payPoint); }
  void showExit(const std::string&, const std::string&) override {}
  std::vector<std::pair<int, int>> pays;
};

// An unlock entry for either list. Among the cannons the id is the record's lv, among the
// multipliers it is the factor itself, so entry(5, false) is an open x5.
stLockInfo entry(int id, bool locked) { return stLockInfo{"", id, locked, 0}; }

// Registers the host before a test enters the play scene and takes it away in the destructor body,
// while _host still exists, so the bridge never holds a dangling pointer. With the shoal table
// empty, the fish in a test are those it places itself.
class FormMapDialogsTest : public play_test::PlayTest {
 protected:
  FormMapDialogsTest() {
    Config::_mapShoalInfo.clear();
    gex::setSdkHost(&_host);
  }
  ~FormMapDialogsTest() override { gex::setSdkHost(nullptr); }

  engine::Node* widget(const std::string& name) const { return ui::findWidget(form()->getWidgets(), name).getNode(); }
  // Goes through a real tap at the button's position, so the scene's own touch handling decides
  // what happens. A failed ASSERT leaves only this helper; the calling test runs on.
  void press(const std::string& button) {
    engine::Node* node = widget(button);
    ASSERT_NE(node, nullptr) << button;
    tap(node->getPositionX(), node->getPositionY());
  }
  // Counters are drawn by two label classes. A missing widget or one of another class gives "?",
  // so the comparison fails with a readable value instead of crashing.
  std::string text(const std::string& name) const {
    engine::Node* node = widget(name);
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) return atlas->getString();
    if (auto* font = dynamic_cast<engine::LabelBMFont*>(node)) return font->getString();
    return "?";
  }
  // Looked up afresh on each call: null when no child has the dialog tag or when that child is not
  // a gex::Box. After a close the tests ask here again and leave the old pointer alone.
  gex::Box* dialog() const { return dynamic_cast<gex::Box*>(form()->getChildByTag(FormMap::kDialogTag)); }
  // Speed of the sea's scheduler: 0 while a dialog freezes it, 1 in normal play.
  float timeScale() const { return form()->getPlayScheduler()->getTimeScale(); }
  // Full mark of the power bar, which the switching tests expect to be the cannon's power times
  // the multiplier.
  float powerTop() const { return ui::findWidget(form()->getWidgets(), "power_bar").asProgressBar()->getMaximumValue(); }
  /// Visible nodes the form flies at z 20 (coins and item icons), but the "+N" label.
  int flying() const {
    // Each comparison chain adds 0 or 1. Landed icons drop out of the count once they are hidden
    // or removed.
    int n = 0;
    for (engine::Node* child : form()->getChildren())
      n += child->getLocalZOrder() == 20 && child->isVisible() && child->getTag() != 20;
    return n;
  }

  RecordingHost _host;
};

// [SECTION] Opening and closing

TEST_F(FormMapDialogsTest, EachButtonOpensItsDialogOverAFrozenSeaAndItsCloseRunsTheSeaAgain) {
  const struct {
    const char* button;
    bool (*is)(gex::Box*);
    int gift;  ///< offer of a gift dialog, else 0
  } cases[] = {
      {"shop_btn", [](gex::Box* b) { return dynamic_cast<BoxShop*>(b) != nullptr; }, 0},
      {"uplv_btn", [](gex::Box* b) { return dynamic_cast<BoxLvUp*>(b) != nullptr; }, 0},
      {"set_btn", [](gex::Box* b) { return dynamic_cast<BoxSet*>(b) != nullptr; }, 0},
      {"newbie_btn", [](gex::Box* b) { return dynamic_cast<BoxGift*>(b) != nullptr; }, 13},
      {"coin_add_btn", [](gex::Box* b) { return dynamic_cast<BoxGift*>(b) != nullptr; }, 11},
  };
  Config::_userInfo.setNewbie(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(enterPlay(), nullptr);
    // The host outlives the scenes, so without this the request made by the settings would still
    // be listed in the case after it.
    _host.pays.clear();
    Fish* fish = swimmingFish(1, "cross_1", 0.01f);
    press(c.button);
    gex::Box* box = dialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(c.is(box));
    EXPECT_EQ(box->getLocalZOrder(), FORM_Z_DIALOG);
    if (c.gift) {
      EXPECT_EQ(static_cast<BoxGift*>(box)->getInfo().id, c.gift);
    }
    EXPECT_EQ(timeScale(), 0.f);
    // The settings tell the host they opened; nothing else asks it anything.
    const bool settings = std::string(c.button) == "set_btn";
    using Pays = std::vector<std::pair<int, int>>;
    // The settings' notice comes through the same showPay() call as a purchase, as price 0 at
    // payment point 100.
    const Pays asked = settings ? Pays{{0, 100}} : Pays();
    EXPECT_EQ(_host.pays, asked);
    // Taken after the dialog opened, so whatever the fish swam before the freeze does not count.
    const Vec2 held = fish->getPosition();
    run(0.5f);
    EXPECT_EQ(fish->getPosition(), held);
    // Changed behind the open dialog, as a purchase inside it would do; the scene's counter can
    // only learn of it when the dialog closes.
    Config::_userInfo.setCoin(4321);
    ui::closeBox(box);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(timeScale(), 1.f);
    run(0.1f);
    EXPECT_NE(fish->getPosition(), held) << "the sea runs again";
    if (std::string(c.button) == "shop_btn" || std::string(c.button) == "uplv_btn") {
      EXPECT_EQ(text("coin_txt"), "4321") << "the counter follows what the dialog spent";
    }
    // The player's data carries over to the next case, so the balance is put back.
    Config::_userInfo.setCoin(1000);
  }
}

TEST_F(FormMapDialogsTest, ItemsBoughtInTheShopShowOnTheirCountersWhenItCloses) {
  ASSERT_NE(enterPlay(), nullptr);
  press("shop_btn");
  ASSERT_NE(dialog(), nullptr);
  // Grants the goods directly, with no payment, so that the test covers only the refresh of the
  // counters on closing.
  Config::addShopReward(5);  // five time stops, as the shop grants them
  ASSERT_EQ(Config::_userInfo.getPauseItem(), 5);
  ui::closeBox(dialog());
  EXPECT_EQ(text("pause_num_txt"), "5");
}

TEST_F(FormMapDialogsTest, AnOfferThatCannotOpenLeavesTheSeaRunning) {
  ASSERT_NE(enterPlay(), nullptr);
  form()->showBuyBox("nothing");
  EXPECT_EQ(dialog(), nullptr);
  // A freeze without a dialog would last, as there would be no close to lift it.
  EXPECT_EQ(timeScale(), 1.f);
  Config::_mapShopInfo[11].goods.clear();
  press("coin_add_btn");
  EXPECT_EQ(dialog(), nullptr) << "an offer without goods shows nothing";
  EXPECT_EQ(timeScale(), 1.f);
}

// [SECTION] Purchases

TEST_F(FormMapDialogsTest, APurchaseOfCoinsAndLasersFliesThemToTheirPlacesWithoutGrantingTwice) {
  // A reference into the shop table: the goods must be replaced before the button opens offer 11.
  stShopInfo& offer = Config::_mapShopInfo[11];
  offer.goods.clear();
  sGoodsInfo coins, lasers;
  coins.item_id = "coin";
  coins.num = 5000;
  lasers.item_id = "laser";
  lasers.num = 3;
  offer.goods = {coins, lasers};
  // Despite its name, addLockItems() puts the item among the unlocked ones.
  Config::_userInfo.addLockItems("laser");
  ASSERT_NE(enterPlay(), nullptr);
  press("coin_add_btn");
  auto* gift = dynamic_cast<BoxGift*>(dialog());
  ASSERT_NE(gift, nullptr);
  // A snapshot of the children, used below to tell the new amount label from labels that were
  // already in the scene.
  const std::vector<engine::Node*> before(form()->getChildren().begin(), form()->getChildren().end());
  // The click leaves one request with the host. The callback with result 1 and the same payment
  // point then completes the purchase: 1000 + 5000 = 6000 coins.
  gift->onBuyClick(nullptr);
  ASSERT_EQ(_host.pays.size(), 1u);
  gex::onSdkPayCB(1, _host.pays[0].second);

  EXPECT_EQ(dialog(), nullptr) << "the gift closes itself";
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_EQ(Config::_userInfo.getCoin(), 6000) << "granted once, by the dialog";
  EXPECT_EQ(Config::_userInfo.getLaserItem(), 3);
  // Five to seven coins and the laser icon fly; the amount shows where they start.
  EXPECT_GE(flying(), 5 + 1);
  EXPECT_LE(flying(), 7 + 1);
  bool amount = false;
  for (engine::Node* child : form()->getChildren()) {
    auto* label = dynamic_cast<engine::LabelAtlas*>(child);
    if (label && std::find(before.begin(), before.end(), child) == before.end())
      amount = amount || (label->getString() == ">5000" && label->isVisible());
  }
  EXPECT_TRUE(amount);
  // The stock already holds 3 here while the counter still reads 0: the goods are booked at once
  // and only the display waits for the flight.
  EXPECT_EQ(text("laser_num_txt"), "0") << "until the icon lands";
  run(3.f);
  EXPECT_EQ(flying(), 0);
  EXPECT_EQ(Config::_userInfo.getCoin(), 6000) << "the coins that landed were shown, not paid again";
  EXPECT_EQ(Config::_userInfo.getLaserItem(), 3);
  EXPECT_EQ(text("laser_num_txt"), "3");
  EXPECT_EQ(text("coin_txt"), "6000");
}

TEST_F(FormMapDialogsTest, ASkillsOwnOfferFliesWhatItSoldToTheSkillsButton) {
  Config::_userInfo.addLockItems("vortex");
  ASSERT_NE(enterPlay(), nullptr);
  // None is in stock, so the button opens the offer. With a vortex in stock the same tap arms the
  // cannon, as the test on blocked switching shows.
  press("vortex_btn");
  auto* offer = dynamic_cast<BoxBuyItem*>(dialog());
  ASSERT_NE(offer, nullptr);
  // Read while the offer is open, since the payment callback closes it.
  const int sold = offer->getInfo().goods.at(0).num;
  offer->onBuyClick(nullptr);
  ASSERT_EQ(_host.pays.size(), 1u);
  gex::onSdkPayCB(1, _host.pays[0].second);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_EQ(Config::_userInfo.getVortexItem(), sold) << "granted once";
  EXPECT_FALSE(form()->getIsVortexReady()) << "buying does not arm it";
  EXPECT_EQ(flying(), 1) << "the vortex icon";
  run(2.f);
  EXPECT_EQ(Config::_userInfo.getVortexItem(), sold);
  EXPECT_EQ(text("vortex_num_txt"), std::to_string(sold));
}

TEST_F(FormMapDialogsTest, TheStarterPackAndTheWelcomeGiftAreTakenOnce) {
  // Each offer is paired with the flag that makes it available. The flag is set before the scene
  // is entered and must be cleared by the purchase.
  const struct {
    int offer;
    void (UserInfo::*set)(bool);
    bool (UserInfo::*get)() const;
  } cases[] = {{12, &UserInfo::setNewbie, &UserInfo::getNewbie}, {14, &UserInfo::setFrist, &UserInfo::getFrist}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offer);
    (Config::_userInfo.*c.set)(true);
    ASSERT_NE(enterPlay(), nullptr);
    // Entering the scene may already have opened the gift; it is asked for only when no dialog is
    // up.
    if (!dialog()) form()->showGift(c.offer, true);
    auto* gift = dynamic_cast<BoxGift*>(dialog());
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->getInfo().id, c.offer);
    _host.pays.clear();
    gift->onBuyClick(nullptr);
    ASSERT_EQ(_host.pays.size(), 1u);
    gex::onSdkPayCB(1, _host.pays[0].second);
    EXPECT_FALSE((Config::_userInfo.*c.get)());
    EXPECT_TRUE(Config::_userDirty);
    if (c.offer == 12) {
      EXPECT_FALSE(widget("newbie_btn")->isVisible());
    }
    EXPECT_EQ(timeScale(), 1.f);
  }
}

TEST_F(FormMapDialogsTest, TheHostsOwnDeliveryIsGrantedByItsPaymentPointAndOtherResultsChangeNothing) {
  const int pay = Config::_mapShopInfo[5].pay;  // five time stops
  // No dialog is open here. Result 2 delivers by the payment point alone, while result 1, which
  // completes a dialog's own request in the tests above, must grant nothing.
  const struct {
    int result;
    int pauseItems;
  } cases[] = {{2, 5}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    Config::_userInfo.setPauseItem(0);
    ASSERT_NE(enterPlay(), nullptr);
    // Cleared after entering, so that only the callback can set it again.
    Config::_userDirty = false;
    gex::onSdkPayCB(c.result, pay);
    EXPECT_EQ(Config::_userInfo.getPauseItem(), c.pauseItems);
    EXPECT_EQ(text("pause_num_txt"), std::to_string(c.pauseItems));
    EXPECT_EQ(Config::_userDirty, c.result == 2);
  }
  // A delivered coin pack shows on the counter at once.
  ASSERT_NE(enterPlay(), nullptr);
  gex::onSdkPayCB(2, Config::_mapShopInfo[1].pay);
  EXPECT_EQ(text("coin_txt"), std::to_string(1000 + Config::_mapShopInfo[1].goods[0].num));
}

// [SECTION] Cannon and multiplier

TEST_F(FormMapDialogsTest, CannonSwitchingWrapsRoundAndFallsBackPastLockedEntries) {
  // Gives the table a third cannon, a copy of the second with its own lv and power, so that list
  // entry 3 has a record to switch to.
  Config::_mapWeaponInfo[3] = Config::_mapWeaponInfo[2];
  Config::_mapWeaponInfo[3].lv = 3;
  Config::_mapWeaponInfo[3].power = 3000;
  // from and to are zero-based places in the list, not ids. A locked neighbour is not jumped over:
  // from 0 with place 1 locked, "next" ends at 0 although 2 is open, and "previous" from 2 stays
  // at 2 although 0 is open.
  const struct {
    const char* name;
    std::vector<stLockInfo> weapons;
    int from;
    const char* button;
    int to;
  } cases[] = {
      {"next past the last unlocked", {entry(1, false), entry(2, false), entry(3, true)}, 1, "weapon_add_btn", 0},
      {"previous before the first", {entry(1, false), entry(2, false), entry(3, true)}, 0, "weapon_sub_btn", 1},
      {"next", {entry(1, false), entry(2, false), entry(3, true)}, 0, "weapon_add_btn", 1},
      {"previous", {entry(1, false), entry(2, false), entry(3, true)}, 1, "weapon_sub_btn", 0},
      {"next past the end", {entry(1, false), entry(2, false), entry(3, false)}, 2, "weapon_add_btn", 0},
      {"next onto a locked one", {entry(1, false), entry(2, true), entry(3, false)}, 0, "weapon_add_btn", 0},
      {"previous onto a locked one", {entry(1, false), entry(2, true), entry(3, false)}, 2, "weapon_sub_btn", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The shot below is paid from the balance, which carries over between the cases.
    Config::_userInfo.setCoin(1000);
    Config::_userInfo.setWeapons(c.weapons);
    ASSERT_NE(enterPlay(), nullptr);
    Weapon* weapon = form()->getWeapon();
    // The place in the list and the cannon's record are set separately and have to agree.
    weapon->setIndex(c.from);
    weapon->setInfo(c.weapons[static_cast<size_t>(c.from)].id);
    tap(480.f, 300.f);
    // Makes sure a cooldown is running, or the zero after the switch would prove nothing.
    ASSERT_GT(form()->getShootCd(), 0.f);
    press(c.button);
    EXPECT_EQ(weapon->getIndex(), c.to);
    EXPECT_EQ(weapon->getInfo().lv, c.weapons[static_cast<size_t>(c.to)].id);
    EXPECT_FLOAT_EQ(form()->getShootCd(), 0.f) << "the new cannon fires at once";
    // Ten is the multiplier in force here: the third cannon, with power 3000, fills the bar at
    // 30000.
    EXPECT_FLOAT_EQ(powerTop(), static_cast<float>(weapon->getInfo().power * 10));
    EXPECT_EQ(text("cost_txt"), std::to_string(weapon->getInfo().coin * 10)) << "a shot's cost on the bet plate";
  }
}

TEST_F(FormMapDialogsTest, TheMultiplierStepsUpAndWrapsToTheFirst) {
  // A locked step returns to the first entry: from place 0 with 5 locked, the press shows 1 again
  // and does not go on to 10.
  const struct {
    const char* name;
    std::vector<stLockInfo> pers;
    int from;
    int to;
    const char* shown;
  } cases[] = {
      {"wraps after the last", {entry(1, false), entry(5, false), entry(10, false)}, 2, 0, "<1"},
      {"steps up", {entry(1, false), entry(5, false), entry(10, false)}, 0, 1, "<5"},
      {"a locked one sends it back to the first", {entry(1, false), entry(5, true), entry(10, false)}, 0, 0, "<1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config::_userInfo.setPers(c.pers);
    ASSERT_NE(enterPlay(), nullptr);
    // Down to the start by the button (wrapping), as a player would.
    while (form()->getPerIndex() != c.from) press("per_btn");
    press("per_btn");
    EXPECT_EQ(form()->getPerIndex(), c.to);
    EXPECT_EQ(text("per_txt"), c.shown);
    // For the step to x5 the bar's top is 1000 x 5 = 5000 and a shot costs 10 x 5 = 50.
    EXPECT_FLOAT_EQ(powerTop(), 1000.f * static_cast<float>(c.pers[static_cast<size_t>(c.to)].id));
    EXPECT_EQ(text("cost_txt"), std::to_string(10 * c.pers[static_cast<size_t>(c.to)].id))
        << "cannon 1's 10 coins times the multiplier";
  }
}

TEST_F(FormMapDialogsTest, NoSwitchingWhileTheSuperModeOrASpecialCannonIsOn) {
  Config::_userInfo.setWeapons({entry(1, false), entry(2, false)});
  // One in stock, so that the button arms the vortex cannon and opens no offer.
  Config::_userInfo.setVortexItem(1);
  Config::_userInfo.addLockItems("vortex");
  ASSERT_NE(enterPlay(), nullptr);
  form()->setIsSuper(true);
  press("weapon_add_btn");
  press("per_btn");
  // Place 1 is the last of two cannons, so a switch that went through would have wrapped to 0.
  EXPECT_EQ(form()->getWeapon()->getIndex(), 1);
  EXPECT_EQ(form()->getPerIndex(), 2);
  form()->setIsSuper(false);
  press("vortex_btn");
  ASSERT_TRUE(form()->getIsSpWeapon());
  press("weapon_sub_btn");
  EXPECT_EQ(form()->getWeapon()->getInfo().lv, FormMap::kVortexCannon);
  // The special cannon replaces only the record; the place in the list is kept meanwhile.
  EXPECT_EQ(form()->getWeapon()->getIndex(), 1);
}

// [SECTION] The side cannons after an upgrade

TEST_F(FormMapDialogsTest, TheSideCannonsFollowAnUpgradeAndALaserOnThemStaysUntilItEnds) {
  // A side cannon's record is 1000 plus its level. Levels 2 and 3 are copied from 1001 with their
  // own lv, by which the checks tell them apart.
  for (const int lv : {1002, 1003}) {
    Config::_mapWeaponInfo[lv] = Config::_mapWeaponInfo[1001];
    Config::_mapWeaponInfo[lv].lv = lv;
  }
  Config::_userInfo.setLaserItem(1);
  Config::_userInfo.addLockItems("laser");
  ASSERT_NE(enterPlay(), nullptr);
  press("uplv_btn");
  ASSERT_NE(dynamic_cast<BoxLvUp*>(dialog()), nullptr);
  // Only the level changes here; the scene swaps the side cannons when the dialog closes.
  Config::_userInfo.setFzLv(2);  // as the dialog's upgrade does
  ui::closeBox(dialog());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(form()->getFzWeapon(i)->getInfo().lv, 1002);

  // The laser is put on before the second upgrade, so the close finds the special cannon in place
  // and must leave it there.
  press("laser_btn");
  press("uplv_btn");
  Config::_userInfo.setFzLv(3);
  ui::closeBox(dialog());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(form()->getFzWeapon(i)->getInfo().lv, FormMap::kLaserCannon);
  // Fires the laser. Once it is over, the side cannons must take level 3, bought meanwhile, and
  // not return to the level 2 they had before.
  tap(480.f, 300.f);
  run(3.1f);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(form()->getFzWeapon(i)->getInfo().lv, 1003) << "the upgrade after the laser";
}

// [SECTION] The guide's gifts

TEST_F(FormMapDialogsTest, TheGuidesGiftComesAfterItsTimeStopOverTheRunningSeaAndAfterItsVortexOverAFrozenOne) {
  // The last column is the sea's speed under the open gift: it runs on after the time stop and
  // stands still after the vortex.
  const struct {
    const char* item;
    int gift;
    float timeScale;
  } cases[] = {{"pause", 15, 1.f}, {"vortex", 16, 0.f}};
  Config::_mapLvUpInfo[1].pause = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Level 6 unlocks the item: the guide points at it and waits for its end.
    Config::_userInfo.setLv(5);
    // Level 5 asks for 10 experience, so the 11 given below lift the player to level 6, whose
    // open_item is this case's item.
    Config::_userInfo.setExp(0);
    Config::_mapUserLvInfo[5].exp = 10;
    Config::_mapUserLvInfo[6].open_item = c.item;
    // With one in stock the button uses the item and does not offer to sell it.
    Config::_userInfo.addItemNum(c.item, 1);
    ASSERT_NE(enterPlay(), nullptr);
    form()->setExp(11);
    ASSERT_EQ(Config::_userInfo.getLv(), 6);
    run(2.5f);
    press(std::string(c.item) + "_btn");
    // The time stop starts with its button, but the vortex button only arms the cannon, so a shot
    // has to follow.
    if (std::string(c.item) == "vortex") tap(480.f, 300.f);
    run(2.f);
    if (std::string(c.item) == "vortex") run(2.5f);
    auto* gift = dynamic_cast<BoxGift*>(dialog());
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getInfo().id, c.gift);
    EXPECT_EQ(timeScale(), c.timeScale);
    ui::closeBox(gift);
    // Closing ends at normal speed in both cases, also where the sea was never frozen.
    EXPECT_EQ(timeScale(), 1.f);
  }
}

// [SECTION] Tasks

TEST_F(FormMapDialogsTest, TasksAreMarkedDoneAfterATapAndAfterABooking) {
  auto task = [](int id, int type, int need1, int need2) {
    stTaskInfo t;
    t.id = id;
    t.type = type;
    t.need1 = need1;
    t.need2 = need2;
    return t;
  };
  // Several needs are met exactly: the shot costs 10 x 10 = 100 for task 1 and leaves 1000 - 100 =
  // 900 for task 2, so reaching the number is enough. Task 3 stays open throughout.
  Config::_mapTaskInfo = {{1, task(1, 0, 0, 100)}, {2, task(2, 2, 0, 900)}, {3, task(3, 3, 0, 99)},
                          {4, task(4, 1, 0, 30)},  {5, task(5, 5, -1, 1)},  {6, task(6, 2, 0, 5000)}};
  // The player never holds the 5000 coins of task 6, so its state can stay 1 only if a finished
  // task is left alone.
  Config::_userInfo.setTaskState(6, 1);  // done before
  ASSERT_NE(enterPlay(), nullptr);
  tap(480.f, 300.f);  // 10 coins at x10
  EXPECT_EQ(Config::_userInfo.getTaskState(1), 1) << "a tap of 100";
  EXPECT_EQ(Config::_userInfo.getTaskState(2), 1) << "900 coins left";
  EXPECT_EQ(Config::_userInfo.getTaskState(3), 0);
  EXPECT_EQ(Config::_userInfo.getTaskState(4), 0);
  EXPECT_EQ(Config::_userInfo.getTaskState(6), 1);
  // The catch is counted by hand, because the booking below is called directly, without a fish;
  // its 30 is the net's sum that task 4 needs.
  Config::_userInfo.addFishNum(1, 1);
  form()->onCatchData(0, 30, 0, 0, true);
  EXPECT_EQ(Config::_userInfo.getTaskState(4), 1) << "a net of 30";
  EXPECT_EQ(Config::_userInfo.getTaskState(5), 1) << "a first kind caught";
  EXPECT_EQ(Config::_userInfo.getTaskState(3), 0);
  EXPECT_TRUE(Config::_userDirty);
}

}  // namespace
