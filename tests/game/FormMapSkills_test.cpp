// Skills in the play scene, pressed through their buttons: each takes one
// item and lasts what the upgrade table gives its level; the busy rule keeps
// one big skill at a time while the side cannons start anyway; a button
// without its item opens that item's offer; the time stop holds the sea
// under an ice veil; the side cannons fire bare volleys; the vortex pulls
// the sea in and takes it without a roll, swirling the picture on the way;
// the laser fires from all three cannons; the super mode empties the power
// bar; items fly to their buttons and only unlocked drops are granted.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayTestEnv.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/ItemBuff.h"
#include "game/Weapon.h"
#include "gex/Geometry.h"
#include "gex/ProgressBar.h"
#include "support/GLWindow.h"
#include "ui/BoxBuyItem.h"
#include "ui/CoinEffectNode.h"
#include "ui/VortexNode.h"
#include "ui/WidgetLookup.h"

namespace {

using engine::Vec2;

// Each id doubles as an item name and as the prefix of its widgets ("pause" gives "pause_btn",
// "pause_num_txt", "pause_num_back"), so a new entry needs those widgets in the layout and its own
// branch in items().
const char* const kItems[] = {"pause", "fast", "aim", "fz", "vortex", "laser"};

// Fixture for all the skill tests. The constructor resets the shared Config tables before the test
// body runs, so a test may adjust them, and call give(), before enterPlay(). The helpers that go
// through form() need enterPlay() first, and node pointers taken from one scene must not be used
// after the next enterPlay().
class FormMapSkillsTest : public play_test::PlayTest {
 protected:
  FormMapSkillsTest() {
    // No spawning unless a test asks for it; every skill unlocked.
    Config::_mapShoalInfo.clear();
    // Level 1 of every skill: time stop 2 s, rapid fire 3 s, aim 4 s,
    // side cannons x2, super mode 5 s.
    stLvUpInfo level;
    level.lv = 1;
    // The four durations are all different (2, 3, 4 and 5 seconds), so a skill that read another
    // skill's column would end at the wrong moment and fail its test.
    level.pause = 2;
    level.speed = 3;
    level.aim = 4;
    level.fz = 2;
    level.super = 5;
    Config::_mapLvUpInfo.clear();
    Config::_mapLvUpInfo[1] = level;
    for (const char* item : kItems) Config::_userInfo.addLockItems(item);
  }

  // Looks a node up by its layout name. The result can be null, which press() and the two seat
  // checks test for before they use it.
  engine::Node* widget(const std::string& name) const { return ui::findWidget(form()->getWidgets(), name).getNode(); }
  /// Whether both side-cannon seats show their art.
  bool seatsShown() const {
    const engine::Node* seats[] = {widget("fz_seat0"), widget("fz_seat1")};
    return seats[0] && seats[1] && seats[0]->isVisible() && seats[1]->isVisible();
  }
  /// Whether both seats hide their art (and exist).
  bool seatsHidden() const {
    // Not the negation of seatsShown(): with one seat visible and one hidden, or with a seat
    // missing, both return false, so a pair that switched only halfway fails whichever of the two
    // a test expects.
    const engine::Node* seats[] = {widget("fz_seat0"), widget("fz_seat1")};
    return seats[0] && seats[1] && !seats[0]->isVisible() && !seats[1]->isVisible();
  }
  /// A tap on a button of the layout (they sit on the form itself).
  void press(const std::string& button) {
    engine::Node* node = widget(button);
    // A failed ASSERT returns from press() only; the calling test goes on, and its next
    // expectations fail as well.
    ASSERT_NE(node, nullptr) << button;
    tap(node->getPositionX(), node->getPositionY());
  }
  std::string counter(const std::string& item) const {
    // A missing widget or one of another type makes the cast null. The "?" then equals no expected
    // number, so the comparison fails with a readable value instead of crashing.
    auto* label = dynamic_cast<engine::LabelBMFont*>(widget(item + "_num_txt"));
    return label ? label->getString() : "?";
  }
  // Any name without a branch falls through to the laser's count, so a misspelt item reads as
  // "laser" and raises no error.
  static int items(const std::string& item) {
    const UserInfo& user = Config::_userInfo;
    if (item == "pause") return user.getPauseItem();
    if (item == "fast") return user.getFastItem();
    if (item == "aim") return user.getAimItem();
    if (item == "fz") return user.getFzItem();
    if (item == "vortex") return user.getVortexItem();
    return user.getLaserItem();
  }
  // Sets the count to n by adding the difference: with 1 held, give(item, 3) adds 2. Calling it
  // again in a loop therefore does not pile items up.
  static void give(const std::string& item, int n) { Config::_userInfo.addItemNum(item, n - items(item)); }
  /// Children of the sea layer at z-order `z`.
  std::vector<engine::Node*> seaAt(int z) const {
    // Nodes come back in child order. The tests tell the effects apart by z alone: 30 is the ice,
    // 11 the vortex's swirl or the super mode's rays.
    std::vector<engine::Node*> out;
    for (engine::Node* child : form()->getBackNode()->getChildren())
      if (child->getLocalZOrder() == z) out.push_back(child);
    return out;
  }
  // Null means that no whirl is open, which the tests use to find out when it has ended.
  VortexNode* whirl() const {
    for (engine::Node* child : form()->getBackNode()->getChildren())
      if (auto* node = dynamic_cast<VortexNode*>(child)) return node;
    return nullptr;
  }
  /// Coin sprites on their way to the counter: the form's visible nodes at
  /// z 20 but the "+N" label (tag 20); no item flies in these tests.
  int flyingCoins() const {
    int n = 0;
    for (engine::Node* child : form()->getChildren())
      n += child->getLocalZOrder() == 20 && child->isVisible() && child->getTag() != 20;
    return n;
  }
  /// The form's child that is not among `before`.
  engine::Node* newChild(const std::vector<engine::Node*>& before) const {
    // Compares by pointer against a snapshot taken earlier and returns the first child missing
    // from it, so only one node should be added between the snapshot and this call.
    for (engine::Node* child : form()->getChildren())
      if (std::find(before.begin(), before.end(), child) == before.end()) return child;
    return nullptr;
  }
  // Numbers the cannons 0 to 2: 0 is the player's own, 1 and 2 are side cannons 0 and 1.
  Weapon* cannon(int i) const { return i == 0 ? form()->getWeapon() : form()->getFzWeapon(i - 1); }
  /// Arms the vortex and fires it; runs until its bullet opens the whirl.
  void fireVortex() {
    // Needs an open scene in which no other big skill runs, since the busy rule would refuse the
    // button.
    give("vortex", 1);
    press("vortex_btn");
    ASSERT_TRUE(form()->getIsVortexReady());
    tap(480.f, 300.f);
    // The whirl's opening pauses the fish, so getIsPause() is the signal to stop. The cap of 120
    // frames keeps a bullet that never arrives from hanging the test; the assertion after the loop
    // then reports it.
    for (int i = 0; i < 120 && !form()->getIsPause(); ++i) frame();
    ASSERT_TRUE(form()->getIsPause()) << "the vortex bullet reached the centre";
  }
};

// [SECTION] Time stop

TEST_F(FormMapSkillsTest, TimeStopHoldsTheSeaForTwoSecondsUnderIceWithTheBadgeRedForTheLastHalf) {
  give("pause", 1);
  ASSERT_NE(enterPlay(), nullptr);
  // This shoal gives the spawner something to hand out. The test fish is placed by hand on another
  // path, so a count above one can only come from a spawn tick.
  addShoal(0, 1, 1, 0.01f, {"cross_2"});
  Fish* fish = swimmingFish(1, "cross_1", 0.01f);
  ASSERT_NE(fish, nullptr);
  run(0.1f);
  ASSERT_EQ(fishIn(FISH_STATE_BORN).size() + fishIn(FISH_STATE_MOVE).size(), 1u) << "no tick yet";

  press("pause_btn");
  EXPECT_TRUE(form()->getIsPause());
  EXPECT_EQ(items("pause"), 0);
  EXPECT_EQ(counter("pause"), "0");
  EXPECT_TRUE(Config::_userDirty);
  ItemBuff* badge = form()->getBuff(0);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->getInfo().id, "pause");
  const std::vector<engine::Node*> veil = seaAt(30);
  ASSERT_EQ(veil.size(), 1u) << "the ice over the sea";
  EXPECT_EQ(veil[0]->getPosition(), Vec2(480.f, 270.f));
  engine::ProgressTimer* ring = badge->getBar()->getProgress();
  // Positions are compared exactly, without a tolerance, because a held fish must not move at all.
  const Vec2 held = fish->getPosition();

  // 1.4 of the 2 seconds are gone, so 30% is left and the ring is still white. The next 0.2 s
  // bring it to 1.6 s with 20% left, past the change at 1.5 s.
  run(1.4f);
  EXPECT_EQ(fish->getPosition(), held);
  EXPECT_EQ(ring->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(badge->getTimeEnd()->isVisible());
  run(0.2f);
  EXPECT_EQ(ring->getColor(), engine::Color3B(255, 0, 0)) << "red for the last quarter";
  EXPECT_TRUE(badge->getTimeEnd()->isVisible());
  EXPECT_NEAR(ring->getPercentage(), 20.f, 1.f);
  run(0.3f);
  EXPECT_TRUE(form()->getIsPause());
  EXPECT_EQ(fish->getPosition(), held);
  EXPECT_EQ(fishIn(FISH_STATE_BORN).size() + fishIn(FISH_STATE_MOVE).size(), 1u) << "no fish is born meanwhile";

  // The earlier runs add up to 1.9 s, so this one crosses the two-second end at about 2.05 s.
  run(0.15f);
  EXPECT_FALSE(form()->getIsPause());
  EXPECT_FALSE(badge->isVisible());
  ASSERT_EQ(seaAt(30).size(), 1u) << "the ice thaws";
  // The thaw is a different node at the same z as the veil, so the layer still holds one child
  // there although the veil itself has gone.
  EXPECT_NE(seaAt(30)[0], veil[0]);
  run(0.1f);
  EXPECT_NE(fish->getPosition(), held) << "the fish swims on";
  // A whole second leaves room for a spawn tick after the thaw, and is also enough for the thaw to
  // remove itself.
  run(1.f);
  EXPECT_TRUE(seaAt(30).empty());
  EXPECT_GT(fishIn(FISH_STATE_MOVE).size(), 1u) << "spawning again";
}

// [SECTION] Timed skills and the busy rule

TEST_F(FormMapSkillsTest, RapidFireAndAimLastTheirUpgradeDuration) {
  // The member pointer lets one loop body check both skills. Only aim raises the catch bonus, by
  // 500 while it runs; rapid fire must leave it at 0.
  const struct {
    const char* item;
    float seconds;
    bool (FormMap::*on)() const;
    int buffChance;  ///< while it runs
  } cases[] = {{"fast", 3.f, &FormMap::getIsFast, 0}, {"aim", 4.f, &FormMap::getIsAim, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Two items are given so that 1 is left after the press: that shows exactly one was taken, and
    // the label must show a number other than zero.
    give(c.item, 2);
    ASSERT_NE(enterPlay(), nullptr);
    press(std::string(c.item) + "_btn");
    // The outer parentheses are required, because a call binds tighter than ->*.
    EXPECT_TRUE((form()->*c.on)());
    EXPECT_EQ(items(c.item), 1);
    EXPECT_EQ(counter(c.item), "1");
    EXPECT_EQ(form()->getBuff(0)->getInfo().id, c.item);
    EXPECT_EQ(Config::_userInfo.getBuffChance(), c.buffChance);
    // Brackets the end from both sides: for rapid fire the checks fall at 2.95 s and 3.05 s.
    run(c.seconds - 0.05f);
    EXPECT_TRUE((form()->*c.on)());
    EXPECT_TRUE(form()->getBuff(0)->isVisible());
    run(0.1f);
    EXPECT_FALSE((form()->*c.on)());
    EXPECT_FALSE(form()->getBuff(0)->isVisible());
    EXPECT_EQ(Config::_userInfo.getBuffChance(), 0);
  }
}

TEST_F(FormMapSkillsTest, ASeaLeftDuringAimTakesItsBonusAlong) {
  give("aim", 1);
  ASSERT_NE(enterPlay(), nullptr);
  press("aim_btn");
  // The buff's share is what remains of the whole chance once the level's part is taken off.
  ASSERT_EQ(Config::_userInfo.getAllChance() - Config::_userInfo.getLvChance(), 500);
  // Enters a new scene while aim still has time left, so its normal end has not run. UserInfo
  // outlives the scene, and the 500 would stay in it unless the change of scene took it back.
  ASSERT_NE(enterPlay(), nullptr);
  EXPECT_EQ(Config::_userInfo.getBuffChance(), 0) << "no aim runs in the new sea";
}

TEST_F(FormMapSkillsTest, WhileAimRunsNoOtherBigSkillStartsButTheSideCannonsDoOnce) {
  for (const char* item : kItems) give(item, 1);
  // One more aim than the rest, because the first press uses it up; after that all five refused
  // skills hold 1 and the loop can expect the same number for each.
  give("aim", 2);
  ASSERT_NE(enterPlay(), nullptr);
  press("aim_btn");
  ASSERT_TRUE(form()->getIsAim());
  // Every one of these has an item in stock, so a refusal can only come from the busy rule. With
  // an empty stock the press would open an offer instead, which the dialog check below rules out.
  for (const char* item : {"pause", "fast", "aim", "vortex", "laser"}) {
    SCOPED_TRACE(item);
    press(std::string(item) + "_btn");
    EXPECT_EQ(items(item), 1) << "no item taken";
  }
  EXPECT_FALSE(form()->getIsPause());
  EXPECT_FALSE(form()->getIsFast());
  EXPECT_FALSE(form()->getIsSpWeapon());
  EXPECT_EQ(form()->getChildByTag(FormMap::kDialogTag), nullptr);

  EXPECT_TRUE(seatsHidden()) << "the console shows no empty side seats";
  press("fz_btn");
  EXPECT_TRUE(form()->getIsFz());
  EXPECT_EQ(items("fz"), 0);
  EXPECT_TRUE(form()->getFzWeapon(0)->isVisible());
  EXPECT_TRUE(form()->getFzWeapon(1)->isVisible());
  EXPECT_TRUE(seatsShown()) << "the side cannons stand on their seats";
  // Badge 1 belongs to the side cannons and badge 0 to the big skill, so starting one must not
  // overwrite the other.
  EXPECT_EQ(form()->getBuff(1)->getInfo().id, "fz");
  EXPECT_EQ(form()->getBuff(0)->getInfo().id, "aim") << "each has its own badge";
  // Restocked because the first press spent the only one; at zero, a refused press would leave the
  // same count as one that had nothing to take.
  give("fz", 3);
  press("fz_btn");
  EXPECT_EQ(items("fz"), 3) << "a second press while they fire takes nothing";
  EXPECT_EQ(form()->getChildByTag(FormMap::kDialogTag), nullptr);
}

TEST_F(FormMapSkillsTest, AButtonWithoutItsItemOpensThatItemsOfferOverAFrozenSea) {
  for (const char* item : kItems) {
    SCOPED_TRACE(item);
    ASSERT_NE(enterPlay(), nullptr);
    ASSERT_EQ(items(item), 0);
    press(std::string(item) + "_btn");
    auto* offer = dynamic_cast<BoxBuyItem*>(form()->getChildByTag(FormMap::kDialogTag));
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(offer->getInfo().goods.empty());
    EXPECT_EQ(offer->getInfo().goods[0].item_id, item);
    // The offer stops the play scheduler by setting its time scale to 0, and closing it must put 1
    // back or the sea would stay frozen.
    EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 0.f);
    EXPECT_FALSE(form()->getIsSpWeapon());
    offer->onReturnClick(nullptr);
    EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 1.f);
  }
}

// [SECTION] Side cannons

TEST_F(FormMapSkillsTest, SideCannonsFireBareVolleysAtTheirLevelsMultiplierUntilTheirTimeRunsOut) {
  // With 2 s of running time and a shot every 0.8 s, volleys fall at 0.8 s and 1.6 s; a third
  // would be due at 2.4 s, after the cannons have gone.
  Config::_mapCommonInfo["fz_time"] = 2;
  Config::_mapWeaponInfo[1001].shoot = 0.8f;
  give("fz", 1);
  ASSERT_NE(enterPlay(), nullptr);
  press("fz_btn");
  ASSERT_TRUE(form()->getIsFz());
  // Filters by the weapon that fired, so bullets of the player's cannon would not be counted. The
  // order of flyingBullets() is kept, and the checks on volley[0] and volley[1] depend on it.
  auto sideBullets = [this] {
    std::vector<Bullet*> out;
    for (Bullet* b : flyingBullets())
      if (form()->isSideCannon(b->getWeapon())) out.push_back(b);
    return out;
  };
  run(0.75f);
  EXPECT_TRUE(sideBullets().empty());
  for (const float at : {0.8f, 1.6f}) {
    SCOPED_TRACE(at);
    // Checks at 0.85 s and 1.65 s, just after each volley. Exactly two bullets the second time
    // also means that the first pair is no longer flying.
    run(0.1f);
    const std::vector<Bullet*> volley = sideBullets();
    ASSERT_EQ(volley.size(), 2u);
    EXPECT_EQ(volley[0]->getWeapon(), form()->getFzWeapon(0));
    EXPECT_EQ(volley[1]->getWeapon(), form()->getFzWeapon(1));
    EXPECT_FLOAT_EQ(volley[0]->getRotation(), -volley[1]->getRotation()) << "mirrored";
    // The angle is only held to the range from 0 up to 45 degrees; what is fixed is that the
    // second cannon mirrors the first.
    EXPECT_GE(volley[0]->getRotation(), 0.f);
    EXPECT_LT(volley[0]->getRotation(), 45.f);
    // 2 is the side cannons' value from the upgrade table, not the x10 that the player's own shots
    // use in these tests.
    EXPECT_EQ(volley[0]->getPer(), 2);
    run(0.7f);
  }
  EXPECT_EQ(Config::_userInfo.getCoin(), 1000) << "volleys cost nothing";
  // The total is now about 2.85 s, well past the two seconds the cannons had.
  run(0.5f);
  EXPECT_FALSE(form()->getIsFz());
  EXPECT_FALSE(form()->getFzWeapon(0)->isVisible());
  EXPECT_FALSE(form()->getFzWeapon(1)->isVisible());
  EXPECT_TRUE(seatsHidden()) << "the seats leave with their cannons";
  EXPECT_FALSE(form()->getBuff(1)->isVisible());
}

// [SECTION] Vortex

TEST_F(FormMapSkillsTest, TheVortexArmsTheVortexCannonAndItsTapFiresAtTheCentre) {
  give("vortex", 1);
  ASSERT_NE(enterPlay(), nullptr);
  press("vortex_btn");
  EXPECT_EQ(items("vortex"), 0);
  EXPECT_EQ(form()->getWeapon()->getInfo().lv, FormMap::kVortexCannon);
  EXPECT_TRUE(form()->getIsVortexReady());
  EXPECT_TRUE(form()->isSpTime());
  EXPECT_TRUE(flyingBullets().empty()) << "it waits for a tap";

  // The tap is deliberately off the centre: a shot that followed the finger would be tilted, and
  // the rotation check would notice.
  tap(700.f, 420.f);
  EXPECT_FALSE(form()->getIsVortexReady());
  EXPECT_TRUE(form()->getIsSpWeapon());
  const std::vector<Bullet*> shot = flyingBullets();
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_EQ(shot[0]->getInfo().lv, 11);
  EXPECT_FLOAT_EQ(shot[0]->getRotation(), 0.f) << "straight up, wherever the finger is";
  EXPECT_EQ(shot[0]->getPer(), 10) << "the player level's multiplier";
  EXPECT_EQ(Config::_userInfo.getCoin(), 1000);
  tap(300.f, 300.f);
  EXPECT_EQ(flyingBullets().size(), 1u) << "no other shot while it is out";
  EXPECT_EQ(Config::_userInfo.getCoin(), 1000);
}

TEST_F(FormMapSkillsTest, AVortexOverEightFishTakesThemAllAndPays160CoinsThroughThirtySprites) {
  ASSERT_NE(enterPlay(), nullptr);
  std::vector<Fish*> fish;
  for (int i = 0; i < 8; ++i) {
    // Spreads the fish from x 150 to x 815 in steps of 95, alternating between y 420 and y 150, so
    // they start on both sides of the centre and above and below it.
    fish.push_back(restingFish(5, Vec2(150.f + 95.f * static_cast<float>(i), i % 2 ? 150.f : 420.f)));
    ASSERT_NE(fish.back(), nullptr);
  }
  fireVortex();
  ASSERT_NE(whirl(), nullptr);
  EXPECT_EQ(whirl()->getLocalZOrder(), 10);
  EXPECT_EQ(whirl()->getScheduler(), form()->getPlayScheduler()) << "it stands still with the sea";
  ASSERT_EQ(seaAt(11).size(), 1u) << "the swirl";
  EXPECT_EQ(seaAt(11)[0]->getPosition(), Vec2(480.f, 270.f));

  // By now each fish must be within 80 points across and 50 points up or down of the centre (480,
  // 270), yet still swimming: the catch comes only when the whirl ends.
  run(2.5f);
  for (Fish* f : fish) {
    SCOPED_TRACE(f->getPositionX());
    EXPECT_EQ(f->getState(), FISH_STATE_MOVE) << "held, not yet caught";
    EXPECT_GE(f->getPositionX(), 400.f);
    EXPECT_LE(f->getPositionX(), 560.f);
    EXPECT_GE(f->getPositionY(), 220.f);
    EXPECT_LE(f->getPositionY(), 320.f);
  }
  EXPECT_EQ(flyingCoins(), 0);
  // Reaches 3.95 s with the whirl still open; the 0.1 s after it passes the four-second end.
  run(1.45f);
  EXPECT_NE(whirl(), nullptr);
  run(0.1f);
  // Eight fish of coin 2 at the level's x10: 160 coins, 80 experience, 8 combo.
  EXPECT_EQ(whirl(), nullptr);
  for (Fish* f : fish) EXPECT_EQ(f->getState(), FISH_STATE_CATCH);
  EXPECT_FALSE(form()->getIsPause());
  EXPECT_FALSE(form()->getIsSpWeapon());
  EXPECT_EQ(form()->getWeapon()->getInfo().lv, 1) << "the cannon it had before";
  // The sprites do not stand for one coin each: 30 of them carry all 160.
  EXPECT_EQ(flyingCoins(), 30);
  EXPECT_EQ(Config::_userInfo.getTotalCoin(), 160);
  EXPECT_EQ(Config::_userInfo.getExp(), 80);
  EXPECT_EQ(form()->getComboPower(), 8);
  EXPECT_EQ(form()->getMaxCatchCoin(), 160);
  // The total earned rises at the catch, but the purse only when the coins land, so it still holds
  // 1000 here and 1160 once they have flown in.
  EXPECT_EQ(Config::_userInfo.getCoin(), 1000) << "credited on arrival";
  run(0.55f);
  auto* burst = dynamic_cast<CoinEffectNode*>(form()->getChildByTag(88));
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getKind(), 2);
  EXPECT_EQ(burst->getTarget(), 160);
  run(3.f);
  EXPECT_EQ(Config::_userInfo.getCoin(), 1160);
  EXPECT_EQ(flyingCoins(), 0);
}

TEST_F(FormMapSkillsTest, TheVortexSwirlsThePictureRoundTheCentreAndLeavesTheEdgesAlone) {
  // Needed because this test reads pixels back, so frames must really be drawn.
  drawFrames();
  ASSERT_NE(enterPlay(), nullptr);
  for (int i = 0; i < 4; ++i) ASSERT_NE(restingFish(1, Vec2(330.f + 100.f * static_cast<float>(i), 300.f)), nullptr);
  fireVortex();
  run(1.f);
  VortexNode* node = whirl();
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->getBgTexName(), 0u) << "the screen was copied";
  EXPECT_NEAR(node->getVortexRadius(), 0.3f, 0.02f);

  // The same frozen frame drawn with and without the whirl.
  form()->pauseClock();
  // Steps one frame so that the whirl's current visibility reaches the screen, then reads a grid
  // of 17 rows by 31 columns. The comparison loop below must walk the grid in the same order,
  // since k is the only link between a sample and its place.
  auto sample = [this] {
    frame();
    std::vector<engine::Color4B> px;
    for (int y = 30; y < 540; y += 30)
      for (int x = 30; x < 960; x += 30) px.push_back(test_support::readPixel(x, y));
    return px;
  };
  const std::vector<engine::Color4B> swirled = sample();
  node->setVisible(false);
  const std::vector<engine::Color4B> plain = sample();
  node->setVisible(true);
  int insideChanged = 0, inside = 0, outsideChanged = 0;
  size_t k = 0;
  for (int y = 30; y < 540; y += 30) {
    for (int x = 30; x < 960; x += 30, ++k) {
      // Distances are fractions of the screen's width and height, so the circle is an ellipse in
      // pixels: 0.2 is 192 pixels across but 108 up or down. The sample at (480, 270) has distance
      // 0, the one at (30, 30) about 0.65.
      const float dx = static_cast<float>(x) / 960.f - 0.5f, dy = static_cast<float>(y) / 540.f - 0.5f;
      const float dist = std::sqrt(dx * dx + dy * dy);
      // Sums the differences of the three colour channels; up to 12 in all, such as 4 in each,
      // still counts as unchanged.
      const bool changed = std::abs(swirled[k].r - plain[k].r) + std::abs(swirled[k].g - plain[k].g) +
                               std::abs(swirled[k].b - plain[k].b) > 12;
      // The limits lie on either side of the radius of about 0.3 measured above. Samples between
      // 0.2 and 0.34 count for neither side, so the circle's rim cannot decide the result.
      if (dist < 0.2f) {
        ++inside;
        insideChanged += changed;
      } else if (dist > 0.34f) {
        outsideChanged += changed;
      }
    }
  }
  // A third is enough, because a turned pixel can land on one of nearly the same colour and then
  // does not count as changed.
  EXPECT_GT(insideChanged, inside / 3) << "the middle is turned";
  EXPECT_EQ(outsideChanged, 0) << "beyond the circle the picture is untouched";
  form()->resumeClock();
  // One second before the pause and 3.1 s after it make 4.1 s, just past the whirl's end.
  run(3.1f);
  EXPECT_EQ(whirl(), nullptr) << "gone after its four seconds";
}

// [SECTION] Laser

TEST_F(FormMapSkillsTest, TheLaserFiresFromAllThreeCannonsAndTheyChangeBackAfterItsThreeSeconds) {
  // The side cannons' time decides the outcome: 20 s outlasts the three-second laser, while 2 s
  // runs out during it, so the cannons must stay for the beams and leave afterwards.
  const struct {
    const char* name;
    int fzTime;      ///< 0: no side cannons running
    bool sidesAfter; ///< shown once the laser is over
  } cases[] = {{"alone", 0, false}, {"with side cannons running", 20, true}, {"side cannons ending meanwhile", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    give("laser", 1);
    give("fz", 1);
    Config::_mapCommonInfo["fz_time"] = c.fzTime;
    ASSERT_NE(enterPlay(), nullptr);
    // The side cannons have to start before the laser, so that it takes over cannons that are
    // already running.
    if (c.fzTime > 0) press("fz_btn");
    press("laser_btn");
    EXPECT_EQ(items("laser"), 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cannon(i)->getInfo().lv, FormMap::kLaserCannon);
      EXPECT_FLOAT_EQ(cannon(i)->getRotation(), 0.f);
      EXPECT_TRUE(cannon(i)->isVisible());
    }
    EXPECT_TRUE(seatsShown()) << "the beams' side cannons stand on their seats";
    EXPECT_TRUE(flyingBullets().empty()) << "it waits for a tap";
    tap(600.f, 400.f);
    const std::vector<Bullet*> beams = flyingBullets();
    ASSERT_EQ(beams.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(beams[i]->getWeapon(), cannon(i));
      EXPECT_EQ(beams[i]->getInfo().lv, 10);
      EXPECT_EQ(beams[i]->getPer(), 10);
      // The cannon's place is relative to its own parent, while the beams fly in the sea layer. It
      // goes through world space into that layer first, because the angle is only right when both
      // points are in the same space.
      const Vec2 base = form()->getBackNode()->convertToNodeSpace(
          cannon(i)->getParent()->convertToWorldSpace(cannon(i)->getPosition()));
      EXPECT_NEAR(beams[i]->getRotation(), gex::angle(base, Vec2(480.f, 270.f)), 0.01f) << "towards the centre";
    }
    EXPECT_EQ(Config::_userInfo.getCoin(), 1000);
    run(2.9f);
    EXPECT_TRUE(form()->getIsSpWeapon());
    EXPECT_TRUE(form()->getFzWeapon(0)->isVisible()) << "the beams' cannons stay for the shot";
    // Still just the three beams: in the case with 20 s, a volley fired during the laser would
    // raise the count.
    EXPECT_EQ(flyingBullets().size(), 3u) << "the side cannons' volleys wait";
    run(0.2f);
    EXPECT_FALSE(form()->getIsSpWeapon());
    EXPECT_EQ(cannon(0)->getInfo().lv, 1);
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(cannon(i)->getInfo().lv, 1001);
      EXPECT_FLOAT_EQ(cannon(i)->getRotation(), 0.f);
      EXPECT_EQ(cannon(i)->isVisible(), c.sidesAfter);
    }
    // Picks the check that must hold; both helpers return false for a half-shown pair, so either
    // way both seats have to agree.
    EXPECT_EQ(c.sidesAfter ? seatsShown() : seatsHidden(), true) << "the seats follow their cannons";
  }
}

// [SECTION] Super mode

TEST_F(FormMapSkillsTest, AFullPowerBarStartsTheSuperModeForItsUpgradeDurationAndIsEmptiedAtItsEnd) {
  Config::_userInfo.setPower(10000);  // cannon power 1000 at x10: full
  ASSERT_NE(enterPlay(), nullptr);
  tap(480.f, 300.f);
  EXPECT_TRUE(form()->getIsSuper());
  EXPECT_TRUE(flyingBullets().empty()) << "the tap that starts it fires nothing";
  EXPECT_EQ(Config::_userInfo.getCoin(), 1000);
  EXPECT_EQ(form()->getBuff(0)->getInfo().id, "super");
  ASSERT_EQ(seaAt(11).size(), 1u) << "the super mode's rays";
  bool flash = false;
  // Looks for a child by z-order and position together, since the announcement is not reached by a
  // tag or a name here.
  for (engine::Node* child : form()->getChildren())
    flash = flash || (child->getLocalZOrder() == 80 && child->getPosition() == Vec2(480.f, 300.f));
  EXPECT_TRUE(flash) << "the super mode's announcement";
  // Checks at 4.9 s and then 5.1 s, on either side of the five seconds set in the fixture.
  run(4.9f);
  EXPECT_TRUE(form()->getIsSuper());
  run(0.2f);
  EXPECT_FALSE(form()->getIsSuper());
  EXPECT_TRUE(seaAt(11).empty());
  // The stored power and the bar on screen are checked separately, as one could be emptied without
  // the other.
  EXPECT_EQ(Config::_userInfo.getPower(), 0);
  EXPECT_FLOAT_EQ(ui::findWidget(form()->getWidgets(), "power_bar").asProgressBar()->getValue(), 0.f);
}

// [SECTION] Items

TEST_F(FormMapSkillsTest, AnItemFliesToItsButtonAndItsCounterFollowsOnArrival) {
  ASSERT_NE(enterPlay(), nullptr);
  for (const char* item : kItems) {
    SCOPED_TRACE(item);
    const Vec2 from(300.f, 300.f);
    // The stock changes inside this call, but the label waits for the icon, so for the length of
    // the flight the two differ on purpose.
    form()->addItem(from, Config::getItemInfo(item), 2);
    EXPECT_EQ(items(item), 2) << "granted at once";
    EXPECT_EQ(counter(item), "0") << "shown when the icon lands";
    run(2.f);
    EXPECT_EQ(counter(item), "2");
  }
  // Something without a button changes no count; its icon still flies.
  const size_t children = form()->getChildren().size();
  form()->addItem(Vec2(300.f, 300.f), Config::getItemInfo("coin"), 5);
  EXPECT_EQ(Config::_userInfo.getCoin(), 1000);
  EXPECT_EQ(form()->getChildren().size(), children + 1);
  run(2.f);
  EXPECT_EQ(form()->getChildren().size(), children) << "the icon removes itself";
}

TEST_F(FormMapSkillsTest, AnIconHopsThenLandsOnItsButton) {
  ASSERT_NE(enterPlay(), nullptr);
  const std::vector<engine::Node*> before(form()->getChildren().begin(), form()->getChildren().end());
  form()->addItem(Vec2(200.f, 200.f), Config::getItemInfo("laser"), 1);
  // Holds a reference of its own: the icon removes itself from the form on landing, and its
  // position and parent are still read after that.
  engine::RefPtr<engine::Node> icon(newChild(before));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->getLocalZOrder(), 20);
  // Running on the play scene's action manager ties the icon to the private clock that the sea
  // uses.
  EXPECT_EQ(icon->getActionManager(), form()->getPlayActionManager());
  EXPECT_FLOAT_EQ(icon->getScaleX(), 0.f);
  const Vec2 start = icon->getPosition();
  // 0.6 s covers the hop of 0.5 s and the first 0.1 s of the wait, so the icon is at rest where it
  // started.
  run(0.6f);
  EXPECT_NEAR(icon->getPositionX(), start.x, 0.5f) << "back where it hopped from";
  EXPECT_FLOAT_EQ(icon->getScaleX(), 1.f);
  engine::Node* button = widget("laser_btn");
  // A wait of 0.2 s, then the flight of 0.0015 s a point.
  const float flight = gex::range(start, button->getPosition()) * 0.0015f;
  // The remaining 0.1 s of the wait plus the flight, stopped 0.05 s short of landing. A button 300
  // points away would mean a flight of 0.45 s and a run of 0.5 s.
  run(0.1f + flight - 0.05f);
  EXPECT_GT(gex::range(icon->getPosition(), button->getPosition()), 1.f);
  EXPECT_EQ(counter("laser"), "0");
  run(0.1f);
  EXPECT_LT(gex::range(icon->getPosition(), button->getPosition()), 0.01f);
  EXPECT_EQ(icon->getParent(), nullptr) << "gone once it landed";
  EXPECT_EQ(counter("laser"), "1");
}

TEST_F(FormMapSkillsTest, OnlyUnlockedSkillsShowTheirButtonsAndOnlyTheirDropsAreGranted) {
  // Takes back the unlocks made by the fixture's constructor, so that only the two added next are
  // open.
  Config::_userInfo.setLockItems({});
  Config::_userInfo.addLockItems("fast");
  Config::_userInfo.addLockItems("laser");
  // Every fish of kind 1 drops a time stop and a rapid fire.
  stDropInfo pause, fast;
  pause.item = Config::getItemInfo("pause");
  pause.num = 1001;
  fast.item = Config::getItemInfo("fast");
  fast.num = 1001;
  Config::_mapFishInfo[1].drops = {pause, fast};
  ASSERT_NE(enterPlay(), nullptr);
  for (const char* item : kItems) {
    SCOPED_TRACE(item);
    const bool open = std::string(item) == "fast" || std::string(item) == "laser";
    EXPECT_EQ(widget(std::string(item) + "_btn")->isVisible(), open);
    EXPECT_EQ(widget(std::string(item) + "_num_txt")->isVisible(), open);
    engine::Node* badge = widget(std::string(item) + "_num_back");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->isVisible(), open) << "the count's badge follows its button";
  }
  Fish* fish = restingFish(1, Vec2(480.f, 300.f));
  // Reports the catch directly, with no shot and no roll. Both drops come up, but the locked one
  // must be filtered out, which is why the item total ends at 1 and not 2.
  form()->onFishCatch(fish, 1, false);
  EXPECT_EQ(items("pause"), 0) << "locked: not granted";
  EXPECT_EQ(items("fast"), 1);
  EXPECT_EQ(Config::_userInfo.getTotalItem(), 1);
}

}  // namespace
