// Shooting in the play scene, driven by touches: a tap on the sea fires a
// bullet from the muzzle and charges the weapon's coin times the multiplier,
// lowering the multiplier when the player cannot pay it; a held finger fires
// on after 0.5 s and turns the cannon after it; the super mode fires free
// volleys; shots the cannon cannot turn to are not charged; buttons keep
// their taps; every charge reaches the stored record.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PlayTestEnv.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/Weapon.h"
#include "gex/Geometry.h"
#include "ui/BoxGift.h"
#include "ui/DialogWidgets.h"
#include "ui/WidgetLookup.h"

namespace {

using engine::Vec2;

// The expected values are worked out from the cannon and the record, apart from the bullets they
// are compared with. Most tests rest on one price: 10 coins for the cannon times the multiplier of
// 10, so 100 a shot out of 1000.
class FormMapShootTest : public play_test::PlayTest {
 protected:
  int coins() const { return Config::_userInfo.getCoin(); }
  /// Where a shot at `angle` leaves the cannon, in the sea's space.
  Vec2 muzzleAt(float angle) const {
    Weapon* w = form()->getWeapon();
    // The shoot point is turned about the cannon's position in the space of the cannon's parent.
    // It then goes through world space into the sea layer's space, where bullets have their
    // positions; without this step the two could not be compared.
    const Vec2 p = gex::rotatePoint(w->getShootPoint(), w->getPosition(), angle);
    return form()->getBackNode()->convertToNodeSpace(w->getParent()->convertToWorldSpace(p));
  }
  std::string perText() const {
    auto* label = dynamic_cast<engine::LabelAtlas*>(ui::findWidget(form()->getWidgets(), "per_txt").getNode());
    return label ? label->getString() : "?";
  }
};

TEST_F(FormMapShootTest, ATapFiresFromTheMuzzleAndChargesTheCostTimesTheMultiplier) {
  ASSERT_NE(enterPlay(), nullptr);
  ASSERT_EQ(form()->getPerIndex(), 2) << "the highest multiplier (10) is selected";
  const Vec2 finger(600.f, 400.f);
  // Angles are measured from straight up at the cannon's foot (480, 0). This finger is 120 across
  // and 400 up, about 16.7 degrees off.
  const float angle = gex::angle(Vec2(480.f, 0.f), finger);
  const std::string storedBefore = storedRecord();
  // Opened with the coins held before the tap, so the total afterwards is this shot's charge
  // alone: -(10 * 10).
  Config::_coinLedger.open(coins());

  tap(finger.x, finger.y);
  const std::vector<Bullet*> bullets = flyingBullets();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(coins(), 1000 - 10 * 10);
  EXPECT_EQ(Config::_coinLedger.total(CoinReason::Shot), -100) << "booked as a shot";
  EXPECT_EQ(Config::_coinLedger.check(Config::_userInfo, 0), "");
  EXPECT_EQ(bullets[0]->getPer(), 10);
  EXPECT_EQ(bullets[0]->getWeapon(), form()->getWeapon());
  EXPECT_FLOAT_EQ(bullets[0]->getRotation(), angle);
  EXPECT_FLOAT_EQ(form()->getWeapon()->getRotation(), angle);
  const Vec2 muzzle = muzzleAt(angle);
  // No frame has run since the tap, so the bullet has not yet left the muzzle. After the frame
  // below this would no longer hold.
  EXPECT_NEAR(bullets[0]->getPositionX(), muzzle.x, 0.01f);
  EXPECT_NEAR(bullets[0]->getPositionY(), muzzle.y, 0.01f);
  EXPECT_GT(muzzle.y, 40.f) << "the muzzle is up the barrel, not at the cannon's foot";
  EXPECT_EQ(form()->getShootSound(), "audio/sfx_shot_1.mp3");

  // The charge is in the record written by the next frame.
  EXPECT_TRUE(Config::_userDirty);
  frame();
  EXPECT_FALSE(Config::_userDirty);
  EXPECT_NE(storedRecord(), storedBefore);
  EXPECT_EQ(form()->getShootSound(), "") << "the shot sound was played once";
  // The bullet flies on.
  run(0.1f);
  // Counts the single frame above as well as the 0.1 s.
  EXPECT_GT(bullets[0]->getPositionY(), muzzle.y + 50.f);
}

TEST_F(FormMapShootTest, TheCannonCoolsDownBetweenTaps) {
  ASSERT_NE(enterPlay(), nullptr);
  tap(480.f, 400.f);
  // The tap after 0.2 s is refused and does not restart the cooldown: the third comes 0.3 s after
  // the first shot but only 0.1 s after the refused tap, and it fires.
  run(0.2f);
  tap(480.f, 400.f);
  EXPECT_EQ(coins(), 900) << "0.25 s have not passed";
  run(0.1f);
  tap(480.f, 400.f);
  EXPECT_EQ(coins(), 800);
}

TEST_F(FormMapShootTest, TheMultiplierStepsDownToWhatThePlayerCanPay) {
  const struct {
    int coins;
    int perAfter;       ///< multiplier shown after the tap
    int coinsAfter;
    size_t bullets;
    bool coinOffer;     ///< the coin gift pack opened
  } cases[] = {
      {1000, 10, 900, 1, false},
      {100, 10, 0, 1, false},
      {90, 5, 40, 1, false},
      {49, 1, 39, 1, false},
      {5, 1, 5, 0, true},
  };
  // With 90 coins a shot at 10 costs 100 and cannot be paid, one at 5 costs 50 and leaves 40. With
  // 49 even 50 is too much, so 1 is used and 39 remain. Exactly 100 still pays for a shot at 10.
  // With 5 coins not even the lowest price of 10 can be met, so nothing is fired and the offer
  // opens.
  for (const auto& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    Config::_userInfo.setCoin(c.coins);
    ASSERT_NE(enterPlay(), nullptr);
    frame();
    // Each new scene starts at the highest multiplier again, whatever the row before stepped down
    // to and whether or not the coins cover it.
    ASSERT_EQ(perText(), "<10");
    tap(480.f, 400.f);
    EXPECT_EQ(perText(), "<" + std::to_string(c.perAfter));
    EXPECT_EQ(form()->getShotPer(), c.perAfter);
    EXPECT_EQ(coins(), c.coinsAfter);
    const std::vector<Bullet*> bullets = flyingBullets();
    // Has to stop the test on a wrong count, as the first bullet is read next.
    ASSERT_EQ(bullets.size(), c.bullets);
    if (!bullets.empty()) {
      EXPECT_EQ(bullets[0]->getPer(), c.perAfter);
    }
    auto* offer = dynamic_cast<BoxGift*>(form()->getChildByTag(FormMap::kDialogTag));
    EXPECT_EQ(offer != nullptr, c.coinOffer);
    if (offer) {
      EXPECT_EQ(offer->getInfo().id, 11);
      EXPECT_EQ(form()->getPlayScheduler()->getTimeScale(), 0.f) << "the sea waits behind the offer";
    }
  }
}

TEST_F(FormMapShootTest, AHeldFingerFiresOnAfterHalfASecondAndTheCannonFollowsIt) {
  ASSERT_NE(enterPlay(), nullptr);
  // The same touch object has to be passed to the later move and lift.
  engine::Touch* finger = touchDown(480.f, 400.f);
  EXPECT_EQ(coins(), 900);
  run(0.45f);
  EXPECT_EQ(coins(), 900) << "nothing more within the first half second";
  touchMove(finger, 700.f, 300.f);
  // Four frames carry the hold from 0.45 s past the half second, but not on to a second shot 0.25
  // s later, so exactly one charge is added.
  frame();
  frame();
  frame();
  frame();
  EXPECT_EQ(coins(), 800) << "the first shot of the held finger";
  const float angle = gex::angle(Vec2(480.f, 0.f), Vec2(700.f, 300.f));
  EXPECT_FLOAT_EQ(form()->getWeapon()->getRotation(), angle);
  bool aimed = false;
  // The bullet of the first tap may still be flying at its own angle, so one match among the
  // bullets is enough.
  for (Bullet* b : flyingBullets()) aimed = aimed || std::abs(b->getRotation() - angle) < 1e-4f;
  EXPECT_TRUE(aimed) << "the shot went where the finger is now";
  // Then a shot whenever more than the weapon's 0.25 s have passed: every
  // 16th frame, three in the next second, until the finger lifts.
  run(1.f);
  EXPECT_EQ(coins(), 500);
  touchUp(finger);
  run(1.f);
  EXPECT_EQ(coins(), 500);
  EXPECT_FALSE(form()->getIsTouching());
  // Five shots at 100: the tap, the first held shot and three more. That the coins left are also
  // 500 is a coincidence of starting with 1000.
  EXPECT_EQ(form()->getPaidCoin(), 500) << "the tap and the held finger's shots, all counted as paid";
}

TEST_F(FormMapShootTest, AHeldFingerStopsFiringWhenTheCoinsRunShortAndKeepsTheMultiplier) {
  Config::_userInfo.setCoin(250);
  ASSERT_NE(enterPlay(), nullptr);
  Config::_coinLedger.open(250);
  engine::Touch* finger = touchDown(480.f, 400.f);
  run(2.f);
  // 250 pays for the tap and one held shot. The 50 left would cover a shot at 5, but a held finger
  // does not step the multiplier down as a tap does, so the firing just ends.
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(Config::_coinLedger.total(CoinReason::Shot), -200) << "the tap and the held shots, each booked";
  EXPECT_EQ(Config::_coinLedger.bookings(), 2);
  EXPECT_EQ(Config::_coinLedger.check(Config::_userInfo, 0), "");
  EXPECT_EQ(form()->getShotPer(), 10);
  EXPECT_EQ(form()->getChildByTag(FormMap::kDialogTag), nullptr) << "no offer from a held finger";
  touchUp(finger);
}

TEST_F(FormMapShootTest, TheSuperModeFiresAFreeVolleyOfFive) {
  ASSERT_NE(enterPlay(), nullptr);
  form()->setIsSuper(true);
  const Vec2 finger(400.f, 450.f);
  // About 10 degrees off upright, so the outermost bullets of the volley, 40 degrees to either
  // side, stay near 50 and well short of the angles over 80 that are refused further down.
  const float angle = gex::angle(Vec2(480.f, 0.f), finger);
  tap(finger.x, finger.y);
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(form()->getPaidCoin(), 0) << "a free volley is not paid";
  std::vector<float> offsets;
  // Rounding removes float noise so that the list can be compared exactly. The order counts too:
  // the middle bullet first, then the pairs from the inside out.
  for (Bullet* b : flyingBullets()) offsets.push_back(std::round(b->getRotation() - angle));
  EXPECT_EQ(offsets, (std::vector<float>{0.f, 20.f, -20.f, 40.f, -40.f}));
  for (Bullet* b : flyingBullets()) EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);
  EXPECT_FALSE(form()->getIsTouching()) << "a volley does not start continuous fire";
}

TEST_F(FormMapShootTest, ASuperCannonFiresOneBigBulletInTheSuperMode) {
  Config::_userInfo.setWeapons({stLockInfo{"", 1, false, 0}, stLockInfo{"", 2, false, 0}});
  ASSERT_NE(enterPlay(), nullptr);
  ASSERT_EQ(form()->getWeapon()->getInfo().lv, 2) << "the highest unlocked cannon";
  form()->setIsSuper(true);
  tap(480.f, 400.f);
  const std::vector<Bullet*> bullets = flyingBullets();
  ASSERT_EQ(bullets.size(), 1u);
  // In place of the five bullets of normal size that the other cannon sends out, there is a single
  // one at one and a half times the size, also free.
  EXPECT_FLOAT_EQ(bullets[0]->getScaleX(), 1.5f);
  EXPECT_EQ(coins(), 1000);
}

TEST_F(FormMapShootTest, RapidFireSendsThreeBulletsOneAfterAnother) {
  ASSERT_NE(enterPlay(), nullptr);
  form()->setIsFast(true);
  tap(480.f, 400.f);
  EXPECT_EQ(coins(), 900) << "one charge for the three";
  std::vector<float> delays;
  for (Bullet* b : flyingBullets()) {
    delays.push_back(b->getDelayTime());
    // The finger is straight above the cannon's foot, so the angle is 0 for all three; they differ
    // in their delay alone.
    EXPECT_FLOAT_EQ(b->getRotation(), 0.f);
  }
  ASSERT_EQ(delays.size(), 3u);
  EXPECT_FLOAT_EQ(delays[0], 0.f);
  EXPECT_FLOAT_EQ(delays[1], 0.1f);
  EXPECT_FLOAT_EQ(delays[2], 0.2f);
}

TEST_F(FormMapShootTest, AShotTheCannonCannotTurnToCostsNothing) {
  ASSERT_NE(enterPlay(), nullptr);
  // The two points lie about 87.5 and 86.4 degrees off upright, one on each side.
  for (const Vec2& p : {Vec2(940.f, 20.f), Vec2(10.f, 30.f)}) {
    SCOPED_TRACE(std::to_string(p.x));
    ASSERT_GT(std::abs(gex::angle(Vec2(480.f, 0.f), p)), 80.f);
    tap(p.x, p.y);
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(flyingBullets().empty());
    // Called directly, shoot() refuses 85 degrees as well, so the limit does not depend on the
    // touch handling.
    EXPECT_EQ(form()->shoot(form()->getWeapon(), 85.f, p, 1, 1), nullptr);
    // Longer than the 0.25 s cooldown, so the next tap cannot be refused merely for coming too
    // soon.
    run(0.3f);
  }
  // Held there and dragged into reach, the finger fires once it is held long enough.
  engine::Touch* finger = touchDown(940.f, 20.f);
  touchMove(finger, 600.f, 300.f);
  // Long enough for the first held shot just after 0.5 s and too short for another 0.25 s later,
  // hence one charge.
  run(0.6f);
  EXPECT_EQ(coins(), 900);
  touchUp(finger);
}

TEST_F(FormMapShootTest, ACannonWhoseBulletCannotBeMadeNeitherChargesNorFires) {
  // Bullet 1 is the player's cannon's, bullet 9 the side cannons'.
  const struct {
    const char* name;
    std::function<void()> breakBullets;
  } cases[] = {
      {"records missing", [] { Config::_mapBulletInfo.erase(1), Config::_mapBulletInfo.erase(9); }},
      {"layouts missing", [] { Config::_mapBulletInfo[1].gui = Config::_mapBulletInfo[9].gui = "no_such.gui"; }},
      {"layouts without a hit area",
       [] { Config::_mapBulletInfo[1].gui = Config::_mapBulletInfo[9].gui = "item_shop.gui"; }},
  };
  // Frames in which any cannon went through its firing movement; a run of
  // frames looks at each one, since a movement is over within a second.
  int firingFrames = 0;
  // Holds firingFrames by reference, so the count goes on across calls until the loop below sets
  // it back to 0.
  const auto watchFiring = [this, &firingFrames](float seconds) {
    for (float t = 0.f; t < seconds; t += play_test::kFrame) {
      frame();
      Weapon* cannons[] = {form()->getWeapon(), form()->getFzWeapon(0), form()->getFzWeapon(1)};
      for (Weapon* cannon : cannons) firingFrames += cannon->getIsShooting() ? 1 : 0;
    }
  };
  const struct {
    const char* name;
    // The entries use the test's locals by reference and can run only inside this test body.
    std::function<void()> shoot;
  } shots[] = {
      {"a tap", [this] { tap(480.f, 400.f); }},
      {"a held finger",
       [this, &watchFiring] {
         engine::Touch* finger = touchDown(480.f, 400.f);
         // One second covers the tap itself and the tries of continuous fire after the first half
         // second.
         watchFiring(1.f);
         touchUp(finger);
       }},
      {"a rapid-fire tap", [this] { form()->setIsFast(true), tap(480.f, 400.f); }},
      {"a super volley", [this] { form()->setIsSuper(true), tap(480.f, 400.f); }},
      {"the side cannons",
       [this, &watchFiring] {
         Config::_userInfo.setFzItem(1);
         form()->onFzItem(nullptr);
         // An ASSERT in a lambda leaves only the lambda, so the checks after shot.shoot() still
         // run if this one fails.
         ASSERT_TRUE(form()->getIsFz());
         watchFiring(2.f);
       }},
  };
  for (const auto& c : cases) {
    for (const auto& shot : shots) {
      SCOPED_TRACE(std::string(c.name) + ", " + shot.name);
      // The scope has to be opened before the tables are changed. It sits in the inner loop, so
      // each of the 15 pairs of breakage and shot has its own.
      play_test::TableScope tables;
      c.breakBullets();
      Config::_userInfo.setCoin(1000);
      ASSERT_NE(enterPlay(), nullptr);
      Config::_coinLedger.open(coins());
      firingFrames = 0;
      shot.shoot();
      EXPECT_EQ(coins(), 1000);
      // Stricter than the balance: a charge that was paid back would also leave 1000 coins, but
      // would show up as bookings.
      EXPECT_EQ(Config::_coinLedger.bookings(), 0) << "nothing charged, nothing given back";
      EXPECT_EQ(form()->getPaidCoin(), 0);
      EXPECT_TRUE(flyingBullets().empty());
      EXPECT_EQ(form()->getShootSound(), "") << "no shot sound";
      Weapon* cannons[] = {form()->getWeapon(), form()->getFzWeapon(0), form()->getFzWeapon(1)};
      // The plain taps run no frames and leave firingFrames at 0 in any case, so for them this
      // look at the cannons is the one that counts.
      for (Weapon* cannon : cannons) EXPECT_FALSE(cannon->getIsShooting()) << "no firing movement";
      EXPECT_EQ(firingFrames, 0) << "no firing movement on the way";
    }
  }
}

TEST_F(FormMapShootTest, EmptyOrLockedListsStillGiveACannonAndAMultiplierOfAtLeastOne) {
  const struct {
    const char* name;
    std::vector<stLockInfo> pers;
    std::vector<stLockInfo> weapons;
    int per;
    int weapon;
  } cases[] = {
      {"no multipliers", {}, {stLockInfo{"", 1, false, 0}}, 1, 1},
      {"every multiplier locked", {stLockInfo{"", 5, true, 0}}, {stLockInfo{"", 1, false, 0}}, 5, 1},
      {"a zero multiplier", {stLockInfo{"", 0, false, 0}}, {stLockInfo{"", 1, false, 0}}, 1, 1},
      {"every cannon locked", {stLockInfo{"", 1, false, 0}}, {stLockInfo{"", 2, true, 0}}, 1, 2},
  };
  // A locked entry is still used when the list offers nothing else, at its own value of 5 or level
  // 2. An empty list and a multiplier of 0 both give 1; a 0 taken as it stands would make the shot
  // free.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tap of the row before has spent coins, so the balance is set again.
    Config::_userInfo.setCoin(1000);
    Config::_userInfo.setPers(c.pers);
    Config::_userInfo.setWeapons(c.weapons);
    ASSERT_NE(enterPlay(), nullptr);
    EXPECT_EQ(form()->getPerIndex(), 0);
    EXPECT_EQ(form()->getWeapon()->getIndex(), 0);
    EXPECT_EQ(form()->getWeapon()->getInfo().lv, c.weapon);
    EXPECT_EQ(form()->getShotPer(), c.per);
    tap(480.f, 400.f);
    // The price comes from the cannon in use, since the last row plays with another one than the
    // rest.
    EXPECT_EQ(coins(), 1000 - form()->getWeapon()->getInfo().coin * c.per);
    ASSERT_EQ(flyingBullets().size(), 1u);
    EXPECT_EQ(flyingBullets()[0]->getPer(), c.per);
  }
}

TEST_F(FormMapShootTest, AButtonKeepsItsTap) {
  ASSERT_NE(enterPlay(), nullptr);
  engine::Node* button = ui::findWidget(form()->getWidgets(), "per_btn").getNode();
  ASSERT_NE(button, nullptr);
  // The button's own position serves as the touch point, which hits it only while its parent sits
  // unscaled at the screen's origin.
  tap(button->getPositionX(), button->getPositionY());
  EXPECT_TRUE(flyingBullets().empty());
  EXPECT_EQ(coins(), 1000);
  // From index 2, the last one, the step wraps round to 0.
  EXPECT_EQ(form()->getPerIndex(), 0) << "the multiplier went round from 10 to 1";
  EXPECT_EQ(perText(), "<1");
}

}  // namespace
