// Rewards in the play scene: coins fly to the counter and are credited when
// the last one lands, the "+N" by the counter sums what landed in the last
// half second, amount labels grow and step back with the amount, one coin
// sound a frame; bookings raise the combo (one step a booking) and its
// level, which decays back to rest; the power bar fills, glows when full and
// the next tap starts the super mode; experience raises levels with every
// unlock in order, one announcement, the host told at its levels, the guide
// pointed at a new skill's button with the whole hand on the screen; the coin
// burst waits, shows once, counts with the sea and goes; and coins still in
// the air when the scene is left are credited at once.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayTestEnv.h"
#include "SeaTestEnv.h"
#include "support/GLWindow.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/Weapon.h"
#include "gex/ProgressBar.h"
#include "ui/BoxNewbie.h"
#include "ui/BoxSet.h"
#include "ui/CoinEffectNode.h"
#include "game/CelebrationQueue.h"
#include "ui/LevelUpNode.h"
#include "ui/SceneFlow.h"
#include "ui/WidgetLookup.h"

namespace {

using engine::Vec2;

// Fixture for the reward tests: they book gains straight into the live play form, step frames,
// then read the form, its widgets and the static Config. Widgets are found by name on each call,
// so the helpers follow form() when a test enters play again within one body.
class FormMapRewardsTest : public play_test::PlayTest {
 protected:
  // No spawning: the sea holds only what a test puts there.
  FormMapRewardsTest() { Config::_mapShoalInfo.clear(); }

  // Reads the live record in memory; storedUser() is the one that looks at what was saved.
  static int coins() { return Config::_userInfo.getCoin(); }
  engine::Node* node(const char* name) const { return ui::findWidget(form()->getWidgets(), name).getNode(); }
  gex::ProgressBar* bar(const char* name) const {
    return ui::findWidget(form()->getWidgets(), name).asProgressBar();
  }
  // Labels come in two types, so both are tried; "?" stands for a widget that is missing or is
  // neither type, which makes a wrong name fail the comparison instead of crashing. The strings
  // may start with "<" or ">", so expected texts carry that character.
  std::string text(const char* name) const {
    engine::Node* n = node(name);
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(n)) return atlas->getString();
    if (auto* font = dynamic_cast<engine::LabelBMFont*>(n)) return font->getString();
    return "?";
  }
  // A landed coin stays in the form's list and is only hidden, so the number in flight is the
  // number of visible nodes, not the size of the list.
  int flyingCoins() const {
    int n = 0;
    for (const auto& coin : form()->getCoinNodes()) n += coin->isVisible();
    return n;
  }
  /// The "+N" labels by the counter now showing.
  std::vector<std::string> sums() const {
    // Tag 20 tells these sums from other atlas labels on the form. They are returned in child
    // order, and the tests take back() as the newest.
    std::vector<std::string> out;
    for (engine::Node* child : form()->getChildren()) {
      auto* label = dynamic_cast<engine::LabelAtlas*>(child);
      if (label && child->getTag() == 20) out.push_back(label->getString());
    }
    return out;
  }
  /// Puts a level into the player level table.
  static void setLevel(int lv, int exp, int openWeapon = 0, int openPer = 0, int closePer = 0,
                       const std::string& openItem = "") {
    // Creates the level if the table lacks it, otherwise overwrites these fields and leaves the
    // rest. `exp` is what the player needs to leave level `lv`, not to reach it; 0 or "" means
    // nothing is unlocked or closed.
    stUserLvInfo& info = Config::_mapUserLvInfo[lv];
    info.lv = lv;
    info.exp = exp;
    info.open_weapon = openWeapon;
    info.open_per = openPer;
    info.close_per = closePer;
    info.open_item = openItem;
  }
  /// The player's multipliers, in order.
  static std::vector<int> pers() {
    std::vector<int> out;
    for (const stLockInfo& per : Config::_userInfo.getPers()) out.push_back(per.id);
    return out;
  }
  int levelUpsShown() const {
    // Counted by type, because a lookup by tag returns one node and would hide a second
    // announcement.
    int n = 0;
    for (engine::Node* child : form()->getChildren()) n += dynamic_cast<LevelUpNode*>(child) != nullptr;
    return n;
  }
  /// The player record as it was last written to the store.
  static UserInfo storedUser() {
    // readUserData() loads into Config::_userInfo itself, so the live record is set aside first
    // and put back afterwards; without that, reading the store would undo what the test had
    // changed in memory.
    const UserInfo live = Config::_userInfo;
    Config::readUserData();
    const UserInfo stored = Config::_userInfo;
    Config::_userInfo = live;
    return stored;
  }
};

// [SECTION] Coin flights

TEST_F(FormMapRewardsTest, AFiveCoinCatchIsCreditedWhenItsLastCoinLands) {
  // The number of coins a catch throws up varies, from one to three here, so several seeds are
  // run; the five coins must be credited whole whatever the number of sprites.
  for (const uint32_t s : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE("seed " + std::to_string(s));
    seed(s);
    Config::_mapFishInfo[2].coin = 5;
    ASSERT_NE(enterPlay(), nullptr);
    Fish* fish = restingFish(2, Vec2(600.f, 300.f));
    ASSERT_NE(fish, nullptr);
    run(1.f);  // no "+N" was shown in the last half second
    const int before = coins();
    // The ledger starts from the present balance, so its check can compare the record with what
    // was booked and what is still in the air.
    Config::_coinLedger.open(before);
    form()->onFishCatch(fish, 1, true);
    const int flying = flyingCoins();
    EXPECT_GE(flying, 1);
    EXPECT_LE(flying, 3);
    EXPECT_EQ(form()->getFlyingCoin(), 5);
    // -1 means not seen yet. The loop ends once the credit has come and no coin flies, or after
    // 240 frames, in which case the checks below fail instead of the test hanging.
    int frames = 0, lastLanding = -1, credit = -1;
    for (; frames < 240 && (credit < 0 || flyingCoins() > 0); ++frames) {
      const int wereFlying = flyingCoins();
      frame();
      // The last landing is the frame that starts with coins in flight and ends with none.
      if (wereFlying > 0 && flyingCoins() == 0) lastLanding = frames;
      if (credit < 0 && coins() != before) credit = frames;
      if (credit < 0) {
        EXPECT_TRUE(sums().empty());
      }
      // Checked on every frame, so a coin credited early, late or twice is caught in the frame
      // where the sums stop matching, not just at the end.
      ASSERT_EQ(Config::_coinLedger.check(Config::_userInfo, form()->getFlyingCoin()), "") << "frame " << frames;
    }
    EXPECT_EQ(coins(), before + 5);
    EXPECT_EQ(Config::_coinLedger.total(CoinReason::Catch), 5);
    EXPECT_NE(credit, -1);
    EXPECT_LE(std::abs(credit - lastLanding), 1) << "credited as the last coin lands";
    EXPECT_EQ(form()->getFlyingCoin(), 0);
    EXPECT_EQ(sums(), (std::vector<std::string>{">5"}));
    EXPECT_EQ(text("coin_txt"), std::to_string(before + 5));
    // The store is read one frame later, so the credit need not be written in the very frame it is
    // made.
    frame();
    EXPECT_EQ(storedUser().getCoin(), before + 5) << "the credit is saved";
  }
}

// Flights draw on a pool: after three coins have landed, a flight of two must reuse two hidden
// nodes and leave the list at three.
TEST_F(FormMapRewardsTest, CoinsAreUsedAgainAndKeepSpinning) {
  ASSERT_NE(enterPlay(), nullptr);
  form()->addCoin(Vec2(600.f, 300.f), 30, 3, true);
  run(3.f);
  ASSERT_EQ(form()->getCoinNodes().size(), 3u);
  ASSERT_EQ(flyingCoins(), 0);
  form()->addCoin(Vec2(300.f, 300.f), 30, 2, true);
  EXPECT_EQ(form()->getCoinNodes().size(), 3u) << "hidden coins fly again";
  for (const auto& coin : form()->getCoinNodes()) {
    // One of the three pooled coins stays hidden on the second flight and has nothing to check.
    if (!coin->isVisible()) continue;
    auto* sprite = dynamic_cast<engine::Sprite*>(coin.get());
    ASSERT_NE(sprite, nullptr);
    engine::SpriteFrame* first = sprite->getDisplayFrame();
    run(0.2f);
    EXPECT_NE(sprite->getDisplayFrame(), first) << "the coin turns in flight";
    // A node used again must have dropped the actions of its first flight; a leftover would make
    // this count larger than two.
    EXPECT_EQ(coin->getNumberOfRunningActions(), 2u) << "its spin and its flight";
  }
}

TEST_F(FormMapRewardsTest, TheCounterSumsWhatLandsWhileItsLastSumShows) {
  ASSERT_NE(enterPlay(), nullptr);
  run(1.f);
  const int before = coins();
  // Seconds after the first landing, the coins landing then, the "+N" that
  // appears (0: none). A landing during the counter's 0.4 s flash, or
  // within half a second of the last "+N", waits for a later one.
  const struct {
    // Traced by the rule above: 5 shows at once. 7 falls in the flash, 3 comes under half a second
    // after the sum, and 2 falls in the flash that 3 started (0.45 to 0.85 s). So 1 at 1 s shows 7
    // + 3 + 2 + 1 = 13, and 4, coming 0.6 s later, stands alone.
    float at;
    int amount;
    int shown;
  } landings[] = {{0.f, 5, 5}, {0.2f, 7, 0}, {0.45f, 3, 0}, {0.7f, 2, 0}, {1.f, 1, 13}, {1.6f, 4, 4}};
  float now = 0.f;
  for (const auto& landing : landings) {
    SCOPED_TRACE("landing at " + std::to_string(landing.at));
    // The times in the table count from the first landing, so only the difference to the previous
    // one is run.
    run(landing.at - now);
    now = landing.at;
    const size_t showing = sums().size();
    // Calling the landing handler directly skips the flight, which puts the landings at exact
    // times.
    form()->onAddCoinEnd(landing.amount);
    const std::vector<std::string> after = sums();
    if (landing.shown) {
      ASSERT_EQ(after.size(), showing + 1);
      EXPECT_EQ(after.back(), ">" + std::to_string(landing.shown));
    } else {
      EXPECT_EQ(after.size(), showing);
    }
  }
  // 5 + 7 + 3 + 2 + 1 + 4 = 22: holding back a label must not hold back the money.
  EXPECT_EQ(coins(), before + 22) << "every landing is credited at once";
  run(0.55f);
  EXPECT_TRUE(sums().empty()) << "a sum fades out after half a second";
}

// The last argument of addCoin() decides whether a landing pays. With false the coins are display
// only: they never count as flying money, yet the counter still flashes and shows the sum.
TEST_F(FormMapRewardsTest, ShownOnlyCoinsFlashTheCounterAndShowTheirSumAtOnce) {
  ASSERT_NE(enterPlay(), nullptr);
  const int before = coins();
  form()->addCoin(Vec2(480.f, 250.f), 5000, 6, false);
  EXPECT_EQ(form()->getFlyingCoin(), 0) << "granted elsewhere";
  // Stops at the first frame that shows a sum, so the checks below see the state at the moment of
  // landing.
  for (int i = 0; i < 240 && sums().empty(); ++i) frame();
  EXPECT_EQ(sums(), (std::vector<std::string>{">5000"})) << "as the last coin lands";
  EXPECT_EQ(flyingCoins(), 0);
  EXPECT_NE(node("coin_img")->getChildByTag(111), nullptr) << "the counter flashes";
  EXPECT_EQ(coins(), before) << "nothing is credited twice";
}

TEST_F(FormMapRewardsTest, AmountLabelsGrowWithTheAmountAndSmallerOnesStayInFront) {
  // The amounts sit on both sides of the steps at 100, 1000 and 10000, so a comparison off by one
  // shows up.
  const struct {
    int amount;
    float scale;
    int z;
  } cases[] = {{1, 0.45f, 25},    {99, 0.45f, 25},    {100, 0.55f, 24},   {999, 0.55f, 24},
               {1000, 0.65f, 23}, {9999, 0.65f, 23}, {10000, 0.8f, 22}, {250000, 0.8f, 22}};
  ASSERT_NE(enterPlay(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount));
    form()->addCoin(Vec2(500.f, 300.f), c.amount, 1, true);
    // No frame runs inside this loop, so no label finishes its rise and becomes free for reuse;
    // the last in the list is therefore the one just added.
    engine::LabelAtlas* label = form()->getCoinLabels().back().get();
    EXPECT_EQ(label->getString(), ">" + std::to_string(c.amount));
    EXPECT_FLOAT_EQ(label->getScaleX(), c.scale);
    EXPECT_EQ(label->getLocalZOrder(), c.z);
  }
  // Two amounts from one place: 99 is drawn over 150.
  ASSERT_NE(enterPlay(), nullptr);
  form()->addCoin(Vec2(500.f, 300.f), 150, 1, true);
  form()->addCoin(Vec2(500.f, 300.f), 99, 1, true);
  ASSERT_EQ(form()->getCoinLabels().size(), 2u);
  engine::LabelAtlas* big = form()->getCoinLabels()[0].get();
  engine::LabelAtlas* small = form()->getCoinLabels()[1].get();
  EXPECT_EQ(big->getString(), ">150");
  EXPECT_FLOAT_EQ(big->getScaleX(), 0.55f);
  EXPECT_FLOAT_EQ(small->getScaleX(), 0.45f);
  EXPECT_GT(small->getLocalZOrder(), big->getLocalZOrder());
  // The label hides when its rise is over and is used again.
  run(1.f);
  // The first label is free again, so the next amount must take it over with a new text and a new
  // scale: ">150" at 0.55 becomes ">12345" at 0.8, and the list stays at two.
  EXPECT_FALSE(big->isVisible());
  form()->addCoin(Vec2(300.f, 300.f), 12345, 1, true);
  EXPECT_EQ(form()->getCoinLabels().size(), 2u);
  EXPECT_EQ(big->getString(), ">12345");
  EXPECT_FLOAT_EQ(big->getScaleX(), 0.8f);
}

// addCoin() only notes which sound is due and the next frame plays it. Several flights in one
// frame share that note, and a flight of many coins must win whether it comes first or last.
TEST_F(FormMapRewardsTest, OneCoinSoundAFrameAndTheManyCoinsSoundWins) {
  const struct {
    std::vector<int> counts;  ///< coin flights started in one frame
    int sound;                ///< 0 none, 1 "sfx_coin", 2 "sfx_coins"
  } cases[] = {{{}, 0}, {{3}, 1}, {{12}, 2}, {{3, 12}, 2}, {{12, 3}, 2}, {{10}, 1}, {{1, 2, 3}, 1}};
  ASSERT_NE(enterPlay(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE("flights of " + ::testing::PrintToString(c.counts));
    for (const int count : c.counts) form()->addCoin(Vec2(480.f, 300.f), 30, count, true);
    EXPECT_EQ(form()->getCoinSound(), c.sound);
    frame();
    EXPECT_EQ(form()->getCoinSound(), 0) << "played once, on the next frame";
  }
  const size_t pooled = form()->getCoinNodes().size();
  // An amount of zero is dropped before a sound is noted or a coin node is made, even though
  // twelve coins are asked for.
  form()->addCoin(Vec2(480.f, 300.f), 0, 12, true);
  EXPECT_EQ(form()->getCoinSound(), 0) << "no coins, no flight";
  EXPECT_EQ(form()->getCoinNodes().size(), pooled);
}

// Money in the air is owed to the player, so whichever way the scene goes away it has to be
// credited once and saved. Coins that already landed must not be paid again, and display-only
// coins must not be paid at all.
TEST_F(FormMapRewardsTest, CoinsInTheAirWhenTheSceneIsLeftAreCreditedAtOnce) {
  enum class Leave { Title, MenuButton, ProgramEnd };
  const struct {
    const char* name;
    bool credit;
    float seconds;  ///< before leaving
    Leave leave;
    int gain;
  } cases[] = {
      {"to the title mid-flight", true, 0.3f, Leave::Title, 40},
      {"by the settings' menu button, the sea frozen behind it", true, 0.3f, Leave::MenuButton, 40},
      {"the program ends mid-flight", true, 0.3f, Leave::ProgramEnd, 40},
      {"landed before leaving: credited once", true, 3.f, Leave::Title, 40},
      {"coins only shown (granted elsewhere)", false, 0.3f, Leave::Title, 0},
  };
  // A bare form stands in for the title, so leaving the sea needs nothing of the real title scene.
  ui::SceneFlow::registerForm(ui::SceneKind::Title, [] { return gex::Form::createInst(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting balance is written to the store as well, so a gain found there at the end must
    // have been saved during this case.
    Config::_userInfo.setCoin(1000);
    Config::saveUserData(true);
    ASSERT_NE(enterPlay(), nullptr);
    Config::_coinLedger.open(1000);
    form()->addCoin(Vec2(700.f, 300.f), 40, 3, c.credit);
    EXPECT_EQ(Config::_coinLedger.owed(), c.credit ? 40 : 0) << "owed while in the air";
    run(c.seconds);
    // Only the short cases leave with coins in flight; in the 3 s case they have landed by now and
    // the balance has already changed.
    if (c.seconds < 1.f) {
      ASSERT_EQ(coins(), 1000) << "still in the air";
    }
    switch (c.leave) {
      case Leave::ProgramEnd:
        // Tearing down the director takes the running scene with it, so the credit has to happen
        // without a further frame.
        engine::Director::resetInstance();
        break;
      case Leave::MenuButton: {
        const Vec2 gear = node("set_btn")->getPosition();
        tap(gear.x, gear.y);
        auto* settings = dynamic_cast<BoxSet*>(form()->getChildByTag(FormMap::kDialogTag));
        ASSERT_NE(settings, nullptr);
        run(1.f);  // frozen: nothing lands
        ASSERT_EQ(coins(), 1000);
        engine::Node* menu = ui::findWidget(settings->getWidgets(), "menu_btn").getNode();
        ASSERT_NE(menu, nullptr);
        // The button's position is relative to its parent inside the dialog, while a tap needs a
        // point on the screen.
        const Vec2 at = menu->getParent()->convertToWorldSpace(menu->getPosition());
        tap(at.x, at.y);
        frame();
        break;
      }
      case Leave::Title:
        ui::SceneFlow::runScene(ui::SceneKind::Title);
        frame();
        break;
    }
    // After the program's end there is no running scene to look at.
    if (c.leave != Leave::ProgramEnd) {
      engine::Scene* now = engine::Director::getInstance()->getRunningScene();
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(dynamic_cast<FormMap*>(now->getChildByTag(ui::SceneFlow::kFormTag)), nullptr) << "the sea is left";
    }
    EXPECT_EQ(coins(), 1000 + c.gain);
    // The total booked under the catch reason must match the gain too, so money added to the
    // balance without a booking would not pass.
    EXPECT_EQ(Config::_coinLedger.total(CoinReason::Catch), c.gain);
    EXPECT_EQ(Config::_coinLedger.check(Config::_userInfo, 0), "") << "nothing owed once the sea is left";
    EXPECT_EQ(storedUser().getCoin(), 1000 + c.gain) << "and written to the store";
  }
}

// [SECTION] Combo

TEST_F(FormMapRewardsTest, ABookingRaisesTheComboAndItDecaysBackToRest) {
  // Level 0: bar 100, decay 1 s; level 1: bar 300, 25 % of it every 0.5 s.
  Config::_mapComboInfo.clear();
  // `time` is in milliseconds and `num` in thousandths of the bar: at level 1 a decay step takes
  // 300 * 250 / 1000 = 75 points every 500 ms.
  const struct {
    int lv, power, coin, fish, time, num;
  } levels[] = {{0, 100, 0, 0, 1000, 150}, {1, 300, 150, 100, 500, 250}};
  for (const auto& l : levels) {
    stComboInfo& info = Config::_mapComboInfo[l.lv];
    info.lv = l.lv, info.power = l.power, info.coin = l.coin, info.fish = l.fish;
    info.combo_time = l.time, info.combo_num = l.num;
  }
  ASSERT_NE(enterPlay(), nullptr);
  EXPECT_FALSE(node("combo_node")->isVisible());
  EXPECT_FALSE(node("combo_txt")->isVisible());

  // A net of combo 250 at level 0: one level up, 250 of 300.
  form()->onCatchData(0, 0, 0, 250, true);
  EXPECT_EQ(form()->getComboNum(), 1);
  EXPECT_EQ(form()->getComboLv(), 1);
  // The points are carried over whole when the level rises: the 100 of level 0's bar are not taken
  // off the 250.
  EXPECT_EQ(form()->getComboPower(), 250);
  EXPECT_FLOAT_EQ(bar("combo_bar")->getMaximumValue(), 300.f);
  EXPECT_FLOAT_EQ(bar("combo_bar")->getValue(), 250.f);
  EXPECT_TRUE(node("combo_node")->isVisible());
  EXPECT_TRUE(node("combo_txt")->isVisible());
  EXPECT_EQ(text("combo_txt"), "<1");
  EXPECT_EQ(text("combo_lv_txt"), "1");
  EXPECT_EQ(text("combo_fish_txt"), "+100");
  EXPECT_EQ(text("combo_coin_txt"), "+150");

  // Level 1 is the top: a big net fills the bar and no more.
  form()->onCatchData(0, 0, 0, 900, true);
  EXPECT_EQ(form()->getComboNum(), 2) << "one step a booking";
  EXPECT_EQ(form()->getComboLv(), 1);
  EXPECT_EQ(form()->getComboPower(), 300);
  EXPECT_FLOAT_EQ(bar("combo_bar")->getValue(), 300.f);
  // Zero combo points must leave the count alone, otherwise bookings of other rewards would raise
  // the combo.
  form()->onCatchData(0, 0, 0, 0, true);
  EXPECT_EQ(form()->getComboNum(), 2) << "a booking without combo points is no step";

  // Decay: the first step after the rest clock's second, then every 0.5 s.
  const struct {
    float at;
    int power;
  } decay[] = {{0.95f, 300}, {1.05f, 225}, {1.55f, 150}, {2.05f, 75}, {2.45f, 75}};
  float now = 0.f;
  for (const auto& d : decay) {
    SCOPED_TRACE("at " + std::to_string(d.at) + " s");
    run(d.at - now);
    now = d.at;
    EXPECT_EQ(form()->getComboPower(), d.power);
    // The level holds until the points are gone: 75 is already less than level 0's bar of 100, yet
    // it is still level 1.
    EXPECT_EQ(form()->getComboLv(), 1);
  }
  run(0.1f);
  EXPECT_EQ(form()->getComboPower(), 0);
  EXPECT_EQ(form()->getComboLv(), 0);
  EXPECT_EQ(form()->getComboNum(), 0);
  EXPECT_FALSE(node("combo_node")->isVisible());
  EXPECT_FALSE(node("combo_txt")->isVisible());
  // Back at level 0, the bar must take that level's maximum again, or the next booking would be
  // drawn against 300.
  EXPECT_FLOAT_EQ(bar("combo_bar")->getMaximumValue(), 100.f);
  EXPECT_EQ(text("combo_lv_txt"), "0");
  EXPECT_EQ(text("combo_coin_txt"), "+0");
  run(3.f);
  EXPECT_EQ(form()->getComboPower(), 0) << "at rest nothing decays";
}

// The hold depends on the fish being paused, not on the vortex cannon: five seconds pass with no
// loss, then the decay goes on once the fish swim, although the cannon is still armed.
TEST_F(FormMapRewardsTest, TheComboHoldsWhileTheVortexTurns) {
  ASSERT_NE(enterPlay(), nullptr);
  form()->onCatchData(0, 0, 0, 30, true);  // level 1 of the fixture: bar 40
  ASSERT_EQ(form()->getComboLv(), 1);
  form()->startVortex();
  form()->pauseAllFish();
  run(5.f);
  EXPECT_EQ(form()->getComboPower(), 30);
  form()->resumeAllFish();  // the fish swim again, the vortex cannon still armed
  run(9.f);
  EXPECT_EQ(form()->getComboLv(), 0) << "decayed";
}

// [SECTION] Power

TEST_F(FormMapRewardsTest, AFullPowerBarGlowsAndTheNextTapStartsTheSuperMode) {
  ASSERT_NE(enterPlay(), nullptr);
  // Cannon 1 (power 1000) at multiplier 10: a bar of 10000.
  ASSERT_EQ(form()->getShotPer(), 10);
  // The bar's maximum is the cannon's power times the multiplier, 1000 * 10 = 10000, so the
  // bookings of 4000 and 6000 fill it exactly.
  gex::ProgressBar* power = bar("power_bar");
  engine::Node* glows[] = {node("feverbar_1"), node("feverbar_2"), node("feverbar_3")};
  form()->onCatchData(4000, 0, 0, 0, true);
  EXPECT_FLOAT_EQ(power->getMaximumValue(), 10000.f);
  EXPECT_FLOAT_EQ(power->getValue(), 4000.f);
  for (engine::Node* glow : glows) EXPECT_FALSE(glow->isVisible());

  // A held finger fires on; filling the bar stops it.
  engine::Touch* held = touchDown(480.f, 400.f);
  ASSERT_TRUE(form()->getIsTouching());
  form()->onCatchData(6000, 0, 0, 0, true);
  EXPECT_FLOAT_EQ(power->getValue(), 10000.f);
  EXPECT_FALSE(form()->getIsTouching()) << "continuous fire stops on a full bar";
  for (engine::Node* glow : glows) EXPECT_TRUE(glow->isVisible());
  run(0.6f);
  EXPECT_FLOAT_EQ(glows[2]->getScaleX(), 3.f) << "the outer glow swells";
  touchUp(held);
  run(1.f);  // past the cannon's cool-down

  // Bullets and coins are noted just before the tap: a tap that also fired would add a bullet or
  // cost coins.
  const size_t flying = flyingBullets().size();
  const int before = coins();
  tap(480.f, 400.f);
  EXPECT_TRUE(form()->getIsSuper());
  EXPECT_EQ(flyingBullets().size(), flying) << "the tap that starts it fires nothing";
  EXPECT_EQ(coins(), before);
  form()->onCatchData(500, 0, 0, 0, true);
  // Points won in the super mode still go into the record, 10000 + 500 = 10500, while the bar
  // stays as it was.
  EXPECT_EQ(Config::_userInfo.getPower(), 10500);
  EXPECT_FLOAT_EQ(power->getValue(), 10000.f) << "the bar is not redrawn in the super mode";

  // The length of the super mode, in seconds, comes from the level table at the player's super
  // level, so the test follows the table.
  const float lasts = static_cast<float>(Config::getLvUpInfo(Config::_userInfo.getSuperLv()).super);
  ASSERT_GT(lasts, 0.f);
  run(lasts + 0.1f);
  EXPECT_FALSE(form()->getIsSuper());
  // The end sets the power to zero and does not subtract a bar, so the extra 500 are lost as well.
  EXPECT_EQ(Config::_userInfo.getPower(), 0);
  EXPECT_FLOAT_EQ(power->getValue(), 0.f);
  for (engine::Node* glow : glows) EXPECT_FALSE(glow->isVisible());
  EXPECT_FLOAT_EQ(glows[2]->getScaleX(), 1.f);
}

// [SECTION] Experience and levels

TEST_F(FormMapRewardsTest, TwoLevelsInOneNetApplyBothUnlocksInOrderWithOneAnnouncement) {
  // The player is at level 5 with 0 experience. Level 6 opens multiplier 20
  // and the time stop, level 7 opens cannon 2 and closes multiplier 20 again.
  setLevel(5, 100);
  setLevel(6, 100, 0, 20, 0, "pause");
  setLevel(7, 1000, 2, 0, 20);
  ASSERT_NE(enterPlay(), nullptr);
  ASSERT_TRUE(Config::_userInfo.getIsItemLock("pause"));
  Config::_userDirty = false;

  form()->onCatchData(0, 0, 250, 0, true);
  const UserInfo& user = Config::_userInfo;
  EXPECT_EQ(user.getLv(), 7);
  EXPECT_EQ(user.getExp(), 50) << "250 - 100 - 100";
  EXPECT_EQ(text("user_lv"), "7");
  EXPECT_FLOAT_EQ(bar("user_exp_bar")->getMaximumValue(), 1000.f) << "the bar of the level reached";
  EXPECT_FLOAT_EQ(bar("user_exp_bar")->getValue(), 50.f);
  EXPECT_EQ(pers(), (std::vector<int>{1, 5, 10})) << "opened at 6, closed at 7";
  EXPECT_EQ(text("per_txt"), "<10");
  EXPECT_FALSE(user.getWeapon(1).lock);
  EXPECT_EQ(form()->getWeapon()->getInfo().lv, 2);
  EXPECT_EQ(form()->getWeapon()->getIndex(), 1);
  EXPECT_FALSE(user.getIsItemLock("pause"));
  EXPECT_TRUE(Config::_userDirty);

  // A level that opens a skill is announced at once, to be seen before its guide comes.
  ASSERT_EQ(levelUpsShown(), 1);
  auto* shown = dynamic_cast<LevelUpNode*>(form()->getChildByTag(90));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getLocalZOrder(), 90);
  auto* lv = dynamic_cast<engine::LabelAtlas*>(ui::findWidget(shown->getWidgets(), "lv_txt").getNode());
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->getString(), "7");
  EXPECT_EQ(shown->getActionManager(), form()->getPlayActionManager()) << "it stands still with the sea";

  // A third level while the announcement shows replaces it.
  setLevel(8, 1000);
  Config::_mapUserLvInfo[7].exp = 60;
  form()->onCatchData(0, 0, 20, 0, true);
  EXPECT_EQ(user.getLv(), 8);
  EXPECT_EQ(levelUpsShown(), 1);
  auto* newer = dynamic_cast<LevelUpNode*>(form()->getChildByTag(90));
  ASSERT_NE(newer, nullptr);
  EXPECT_EQ(ui::findWidget(newer->getWidgets(), "lv_txt").asLabelAtlas()->getString(), "8") << "at once";
  run(2.8f);
  EXPECT_EQ(levelUpsShown(), 0) << "the announcement goes by itself";
}

// The cannon's place in the list has to follow the unlocked weapon, even when a special cannon is
// being shown and its look must stay. Cannon 2 remains locked here, so simply moving one place on
// would give the wrong index.
TEST_F(FormMapRewardsTest, AnUnlockedCannonTakesItsPlaceInTheWeaponList) {
  // The fixture's second cannon is copied to make a complete third one; only its number and its
  // layout differ.
  stWeaponInfo third = Config::_mapWeaponInfo[2];
  third.lv = 3;
  third.gui = "weapon_3.gui";
  Config::_mapWeaponInfo[3] = third;
  const struct {
    const char* name;
    int shownBefore;  ///< the cannon at the level-up
    int shownAfter;
    int preLv;        ///< what a laser's end gives back
  } cases[] = {
      {"the player's cannon changes to the new one", 1, 3, 1},
      {"a laser at work keeps its looks and gives way to the new cannon", FormMap::kLaserCannon,
       FormMap::kLaserCannon, 3},
      {"so does the vortex cannon", FormMap::kVortexCannon, FormMap::kVortexCannon, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The weapon list, level and experience are set afresh, because the previous case has already
    // unlocked cannon 3 in the shared record.
    std::vector<stLockInfo> weapons(3);
    for (int i = 0; i < 3; ++i) {
      weapons[i].id = i + 1;
      weapons[i].lock = i > 0;
    }
    Config::_userInfo.setWeapons(weapons);
    Config::_userInfo.setLv(5);
    Config::_userInfo.setExp(0);
    setLevel(5, 100);
    setLevel(6, 1000, 3);
    ASSERT_NE(enterPlay(), nullptr);
    Weapon* cannon = form()->getWeapon();
    ASSERT_EQ(cannon->getIndex(), 0);
    // A special cannon can only be put in place once the scene runs; the player's own cannon is
    // already there.
    if (c.shownBefore != 1) cannon->setInfo(c.shownBefore);
    form()->setExp(150);
    EXPECT_EQ(cannon->getIndex(), 2) << "weapon 3 is third in the list, whatever was shown";
    EXPECT_EQ(cannon->getInfo().lv, c.shownAfter);
    // With a special cannon shown, the new cannon is stored as the one to return to, so the unlock
    // is not lost when the special one ends.
    EXPECT_EQ(cannon->getPreLv(), c.preLv);
    if (c.shownBefore == 1) {
      // Stepping on from the new cannon wraps to the first, not to itself.
      form()->onAddWeapon(nullptr);
      EXPECT_EQ(cannon->getInfo().lv, 1);
      EXPECT_EQ(cannon->getIndex(), 0);
    }
  }
}

// A gain is told only while the player stands at one of certain levels, and the second value is
// 1000 plus that level. The level is judged after the gain is applied, so the gain that reaches
// level 10 already counts.
TEST_F(FormMapRewardsTest, TheHostIsToldOfEveryGainAtItsLevels) {
  play_test::RecordingHost host;
  gex::setSdkHost(&host);
  // Four gains: one below the threshold, one that reaches the level, two more.
  const struct {
    int level;  ///< reached by the second gain
    std::vector<std::pair<int, int>> pays;
  } cases[] = {
      {10, {{0, 1010}, {0, 1010}, {0, 1010}}},
      {11, {{0, 1010}}},  // the gain still at level 10 is told, none after
      {16, {{0, 1016}, {0, 1016}, {0, 1016}}},
      {20, {{0, 1020}, {0, 1020}, {0, 1020}}},
      {25, {{0, 1025}, {0, 1025}, {0, 1025}}},
      {13, {}},
  };
  // The four gains against a need of 100: 50 is not enough, 100 more makes 150 and raises the
  // level with 50 left, and the two gains of 5 arrive at the new level. For level 11 only the
  // first gain is made at level 10, hence a single call.
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Config::_userInfo.setLv(c.level - 1);
    Config::_userInfo.setExp(0);
    setLevel(c.level - 1, 100);
    ASSERT_NE(enterPlay(), nullptr);
    // The recorder is shared by the cases, so calls from the one before are dropped.
    host.pays.clear();
    for (const int exp : {50, 100, 5, 5}) form()->onCatchData(0, 0, exp, 0, true);
    ASSERT_EQ(Config::_userInfo.getLv(), c.level);
    EXPECT_EQ(host.pays, c.pays);
  }
  gex::setSdkHost(nullptr);
}

// An unlock aims the guide at the item's button at once but shows it only two seconds later. An
// item without a button leaves the guide with no target and the finger at the origin.
TEST_F(FormMapRewardsTest, TheGuidePointsTheWholeHandAtANewSkillsButton) {
  const struct {
    const char* item;
    const char* button;  ///< "" for an item without a button
    const char* movement;
  } cases[] = {{"pause", "pause_btn", "click"},     {"fast", "fast_btn", "click"},
               {"aim", "aim_btn", "click"},         {"fz", "fz_btn", "click"},
               {"vortex", "vortex_btn", "click_2"}, {"laser", "laser_btn", "click_2"},
               {"gift", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Config::_userInfo.setLv(5);
    Config::_userInfo.setExp(0);
    setLevel(5, 100);
    setLevel(6, 1000, 0, 0, 0, c.item);
    ASSERT_NE(enterPlay(), nullptr);
    BoxNewbie* guide = form()->getNewbie();
    ASSERT_NE(guide, nullptr);
    engine::Armature* finger = guide->getFinger();
    ASSERT_NE(finger, nullptr);
    // An empty button name marks the item that has none, so there is no widget to look up.
    if (*c.button) {
      EXPECT_FALSE(node(c.button)->isVisible()) << "locked";
    }
    form()->setExp(150);
    engine::Node* button = *c.button ? node(c.button) : nullptr;
    EXPECT_EQ(guide->getTouchNode(), button);
    EXPECT_EQ(finger->getPosition(), button ? button->getPosition() : Vec2(0.f, 0.f));
    if (button) {
      EXPECT_EQ(finger->getAnimation()->getCurrentMovementID(), c.movement);
      // The whole hand on the screen, its tip on the button.
      const engine::Size size = finger->getContentSize();
      // The finger may be turned or scaled, so all four corners are taken to the screen and the
      // box around them is measured; the far values make the first corner replace them.
      float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
      for (const Vec2& corner : {Vec2(0.f, 0.f), Vec2(size.width, 0.f), Vec2(0.f, size.height),
                                 Vec2(size.width, size.height)}) {
        const Vec2 p = finger->convertToWorldSpace(corner);
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
      }
      // An armature of no size would put all four corners on one point and pass the edge checks
      // below.
      EXPECT_GT(size.width, 20.f);
      EXPECT_GE(left, 0.f);
      EXPECT_LE(right, 960.f);
      EXPECT_GE(bottom, 0.f);
      EXPECT_LE(top, 540.f);
    }
    EXPECT_FALSE(guide->isVisible());
    run(2.05f);
    EXPECT_TRUE(guide->isVisible()) << "shown two seconds later";
    if (button) {
      EXPECT_TRUE(button->isVisible()) << "and the unlocked button with it";
    }
  }
}

TEST_F(FormMapRewardsTest, TheComboPanelStaysQuietUntilThereIsAComboAndShowsNoZeros) {
  // Fixture combo levels: level 0 gives nothing (bar 20), level 1 +100 fish and +150 coins.
  ASSERT_NE(enterPlay(), nullptr);
  auto shown = [this](const char* name) {
    engine::Node* n = ui::findWidget(form()->getWidgets(), name).getNode();
    for (; n; n = n->getParent())
      if (!n->isVisible()) return false;
    return true;
  };
  const struct {
    const char* what;
    int combo;  ///< booked in turn
    bool panel, bonus, level;
  } steps[] = {
      {"one catch is no combo yet", 5, false, false, false},
      {"the second shows the panel, without the level's zeros", 5, true, false, false},
      {"level 1: its bonuses and level show", 15, true, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    form()->onCatchData(0, 0, 0, step.combo, true);
    EXPECT_EQ(shown("combo_plate"), step.panel);
    EXPECT_EQ(shown("combo_txt"), step.panel) << "the count sits on the panel";
    EXPECT_EQ(shown("combo_fish_txt") && shown("combo_coin_txt"), step.bonus);
    EXPECT_EQ(shown("combo_lv_txt"), step.level);
  }
  // Decayed to nothing (a part of the bar every 1.3 s): the panel goes with the combo.
  run(15.f);
  EXPECT_EQ(form()->getComboPower(), 0);
  EXPECT_FALSE(shown("combo_plate"));
}

// [SECTION] Coin burst

TEST_F(FormMapRewardsTest, TheCoinBurstWaitsShowsOnceCountsWithTheSeaAndGoes) {
  ASSERT_NE(enterPlay(), nullptr);
  form()->showCoinSp(1, 1000, 0.5f);
  form()->showCoinSp(2, 5000, 0.f);  // one waits already
  run(0.45f);
  EXPECT_EQ(form()->getChildByTag(88), nullptr);
  run(0.1f);
  auto* burst = dynamic_cast<CoinEffectNode*>(form()->getChildByTag(88));
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getKind(), 1);
  EXPECT_EQ(burst->getTarget(), 1000);
  EXPECT_EQ(burst->getLocalZOrder(), 88);
  EXPECT_EQ(burst->getPosition(), Vec2(480.f, 270.f));
  form()->showCoinSp(0, 70, 0.f);  // one shows
  frame();
  EXPECT_EQ(dynamic_cast<CoinEffectNode*>(form()->getChildByTag(88)), burst);

  run(0.3f);
  const int counted = burst->getShown();
  EXPECT_GT(counted, 0);
  EXPECT_LT(counted, 1000);
  form()->pauseClock();  // a dialog opens
  run(1.f);
  EXPECT_EQ(burst->getShown(), counted) << "the count stands still with the sea";
  form()->resumeClock();
  run(0.6f);
  EXPECT_EQ(burst->getShown(), 1000);
  // Shown for 0.05 + 1 frame + 0.3 + 0.6 s of the sea's time so far.
  const float shown = CoinEffectNode::shownTime(1);
  run(shown - 0.97f - 0.05f);
  EXPECT_EQ(form()->getChildByTag(88), burst);
  run(0.15f);
  EXPECT_EQ(form()->getChildByTag(88), nullptr) << "gone " << shown << " s after it showed";
  form()->showCoinSp(0, 70, 0.f);
  frame();
  EXPECT_NE(form()->getChildByTag(88), nullptr) << "the next one may come";
}

TEST_F(FormMapRewardsTest, GranderCoinBurstsStayLongerAndTheMegaWinShakesTheSea) {
  const struct {
    int kind;
    float shown;
    bool shakes;
  } cases[] = {{0, 2.2f, false}, {1, 2.9f, false}, {2, 4.f, true}, {7, 2.f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    ASSERT_NE(enterPlay(), nullptr);
    form()->showCoinSpEnd(c.kind, 500);
    frame();
    EXPECT_EQ(form()->getBackNode()->getActionByTag(FormMap::kShakeTag) != nullptr, c.shakes);
    run(c.shown - 0.05f - play_test::kFrame);
    EXPECT_NE(form()->getChildByTag(88), nullptr) << "still shown";
    run(0.1f);
    EXPECT_EQ(form()->getChildByTag(88), nullptr) << "gone";
  }
}

TEST_F(FormMapRewardsTest, ALevelGainedDuringABurstIsGrantedAtOnceAndAnnouncedAfterIt) {
  setLevel(5, 100);
  setLevel(6, 1000, 2);
  ASSERT_NE(enterPlay(), nullptr);
  form()->showCoinSpEnd(2, 5000);
  run(0.3f);
  form()->onCatchData(0, 0, 150, 0, true);
  EXPECT_EQ(Config::_userInfo.getLv(), 6) << "the level and its cannon are the player's at once";
  EXPECT_EQ(form()->getWeapon()->getInfo().lv, 2);
  // Frame by frame: never the burst and the announcement together.
  bool announced = false;
  float announcedAt = 0.f;
  for (float t = 0.3f; t < 6.f; t += 1.f / 60.f) {
    frame();
    const bool burst = form()->getChildByTag(88) != nullptr;
    const bool level = levelUpsShown() > 0;
    ASSERT_FALSE(burst && level) << "both at " << t << " s";
    if (level && !announced) announced = true, announcedAt = t;
  }
  EXPECT_TRUE(announced);
  EXPECT_GE(announcedAt, CoinEffectNode::shownTime(2)) << "after the MEGA WIN has gone";
}

// [SECTION] Drawn

/// Colour tests for the pictures read back.
bool isRed(const engine::Color4B& c) { return c.r > 170 && c.g < 90 && c.b < 110; }
bool isGold(const engine::Color4B& c) { return c.r > 200 && c.g > 120 && c.b < 110; }
bool isWhite(const engine::Color4B& c) { return c.r > 235 && c.g > 235 && c.b > 235; }

/// Pixels of the box (x0, y0)-(x1, y1), from the bottom left, that pass `test`.
template <typename Test>
int countPixels(int x0, int y0, int x1, int y1, Test test) {
  // Every second pixel in both directions is read, so the result is about a quarter of the area:
  // the box 300-660 by 280-420 gives at most 180 * 70 = 12600. Thresholds in the tests are in
  // these samples, not in pixels.
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) n += test(test_support::readPixel(x, y));
  return n;
}

// Same fixture with drawing switched on, for tests that read pixels back from the window. Colours
// are compared with a count taken beforehand where the sea itself may hold some of them.
class FormMapRewardsDrawTest : public FormMapRewardsTest {
 protected:
  void SetUp() override {
    // Drawing is switched on before the scene is entered, and one frame is run so that there is a
    // picture to read.
    drawFrames();
    ASSERT_NE(enterPlay(), nullptr);
    frame();
  }
  /// The part of `bar`'s width drawn differently from `empty` (the same
  /// line read with the bar at 0), along its middle.
  static float filled(const engine::Node* bar, const std::vector<engine::Color4B>& empty) {
    // The line is compared pixel by pixel with `empty`, so both must come from the same bar in the
    // same place; a shorter `empty` would be read past its end.
    const std::vector<engine::Color4B> now = middleLine(bar);
    int changed = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      const int d = std::abs(now[i].r - empty[i].r) + std::abs(now[i].g - empty[i].g) + std::abs(now[i].b - empty[i].b);
      // The differences of the three channels are added up, 765 at most; 60 or less is taken as no
      // change, so slight shifts of colour do not count as filled.
      changed += d > 60;
    }
    return now.empty() ? 0.f : static_cast<float>(changed) / static_cast<float>(now.size());
  }
  // World points are used directly as pixel positions, and the height is taken from the left end
  // alone, so the bar has to lie level.
  static std::vector<engine::Color4B> middleLine(const engine::Node* bar) {
    const engine::Size size = bar->getContentSize();
    const Vec2 left = bar->convertToWorldSpace(Vec2(0.f, size.height * 0.5f));
    const Vec2 right = bar->convertToWorldSpace(Vec2(size.width, size.height * 0.5f));
    std::vector<engine::Color4B> line;
    for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x)
      line.push_back(test_support::readPixel(x, static_cast<int>(left.y)));
    return line;
  }
};

TEST_F(FormMapRewardsDrawTest, ALevelUpIsAnnouncedOverTheSea) {
  setLevel(5, 100);
  setLevel(6, 1000, 2);
  const int before = countPixels(300, 280, 660, 420, isRed);
  form()->onCatchData(0, 0, 150, 0, true);
  run(CelebrationQueue::kLevelUpBeat - 0.1f);
  EXPECT_LT(countPixels(300, 280, 660, 420, isRed), before + 100) << "the catch's coins show first";
  run(0.7f);
  sea_test::saveShot("rewards_level_up");
  EXPECT_GT(countPixels(300, 280, 660, 420, isRed), before + 800) << "the red banner across the middle";
  EXPECT_GT(countPixels(330, 150, 630, 240, isGold), 25) << "the new cannon's line and its icon";
  run(2.3f);
  EXPECT_LT(countPixels(300, 280, 660, 420, isRed), before + 100) << "and it is gone";
}

TEST_F(FormMapRewardsDrawTest, EachCoinBurstCountsUpOnItsPlateInTheMiddle) {
  // The plate's middle line, (400-560, 270), holds the count's gold digits.
  const int amounts[] = {500, 1200, 5000};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    ASSERT_NE(enterPlay(), nullptr);
    frame();
    // Taken anew for each kind, since each enters its own sea.
    const int sea = countPixels(380, 250, 580, 290, isGold);
    form()->showCoinSpEnd(kind, amounts[kind]);
    run(1.f);
    sea_test::saveShot("rewards_burst_" + std::to_string(kind));
    EXPECT_EQ(dynamic_cast<CoinEffectNode*>(form()->getChildByTag(88))->getShown(), amounts[kind]);
    EXPECT_GT(countPixels(380, 250, 580, 290, isGold), sea + 150) << "gold digits on the plate";
  }
}

TEST_F(FormMapRewardsDrawTest, TheComboAndPowerBarsFillAsTheyAreDrawn) {
  // Fixture combo levels: bar 20, then 40 (the top); the power bar is
  // cannon 1's 1000 times multiplier 10. The combo panel shows from the
  // second catch in a row: two bookings of one combo point each.
  form()->onCatchData(1, 0, 0, 1, true);
  form()->onCatchData(0, 0, 0, 1, true);
  gex::ProgressBar* combo = bar("combo_bar");
  gex::ProgressBar* power = bar("power_bar");
  combo->setValue(0.f, false);
  power->setValue(0.f, false);
  frame();
  const std::vector<engine::Color4B> comboEmpty = middleLine(combo), powerEmpty = middleLine(power);
  ASSERT_GT(comboEmpty.size(), 100u);
  ASSERT_GT(powerEmpty.size(), 100u);

  const struct {
    const char* shot;
    int combo, power;        ///< booked in turn
    float comboPart, powerPart;
    bool glowing;
  } steps[] = {
      {"rewards_bars_filling", 29, 3999, 0.75f, 0.4f, false},
      {"rewards_bars_full", 5, 6000, 0.875f, 1.f, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shot);
    form()->onCatchData(step.power, 0, 0, step.combo, true);
    run(0.6f);
    sea_test::saveShot(step.shot);
    EXPECT_NEAR(filled(combo, comboEmpty), step.comboPart, 0.06f);
    if (!step.glowing) {
      EXPECT_NEAR(filled(power, powerEmpty), step.powerPart, 0.06f);
    } else {
      // The glows light the whole bar, brighter than the pink fill.
      const std::vector<engine::Color4B> lit = middleLine(power);
      int bright = 0;
      for (const engine::Color4B& c : lit) bright += c.r + c.g + c.b > 600;
      EXPECT_GT(bright, static_cast<int>(lit.size()) * 8 / 10);
    }
  }
}

TEST_F(FormMapRewardsDrawTest, TheGuidesWholeHandPointsAtAButtonByTheRightEdge) {
  for (const char* item : {"pause", "laser"}) {
    SCOPED_TRACE(item);
    Config::_userInfo.setLv(5);
    Config::_userInfo.setExp(0);
    setLevel(5, 100);
    setLevel(6, 1000, 0, 0, 0, item);
    ASSERT_NE(enterPlay(), nullptr);
    form()->setExp(150);
    // Just past the two seconds the guide waits before it shows.
    run(2.1f);
    sea_test::saveShot(std::string("rewards_guide_") + item);
    // Under the guide's veil only the glove is this white: the whole hand
    // lies within 140 points of the button, none of it past the edge.
    const Vec2 at = node(std::string(item) == "pause" ? "pause_btn" : "laser_btn")->getPosition();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // The box is cut to the 960 by 540 screen so that no pixel outside is read. A hand that hung
    // over the edge would leave too few white samples inside.
    EXPECT_GT(countPixels(x - 140, std::max(0, y - 140), 960, std::min(540, y + 140), isWhite), 300);
  }
}

}  // namespace
