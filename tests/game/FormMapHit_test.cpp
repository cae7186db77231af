// Hits in the play scene: a bullet that touches a fish opens its net, every
// fish under it is rolled against its chance (fish, player and combo; the
// side cannons without the bonuses), caught fish fly their coins and the net
// books its sums once; rich nets burst into coins; the delayed net catches a
// moment later; nets without a layout start the vortex only for the vortex
// cannon; and the three special deaths: counter-shot, chain lightning, bomb.
#include "game/FormMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PlayTestEnv.h"
#include "engine/scene/Node.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/Weapon.h"
#include "gex/IntCode.h"
#include "ui/CoinEffectNode.h"
#include "ui/VortexNode.h"

namespace {

using engine::Vec2;

class FormMapHitTest : public play_test::PlayTest {
 protected:
  // No spawning: fish that die stay in the pool, idle.
  FormMapHitTest() { Config::_mapShoalInfo.clear(); }

  /// A bullet of record `lv` and multiplier 10 reporting a hit with its
  /// middle at `at` (where its net opens), fired by `weapon`.
  Bullet* hitAt(int lv, const Vec2& at, Weapon* weapon) {
    Bullet* bullet = form()->addBullet(lv, 0.0012f, 0.25f, 0.f, at, at, 10, 0.f);
    if (!bullet) return nullptr;
    bullet->setWeapon(weapon);
    bullet->setPosition(at.x, at.y - bullet->getContentSize().height * 0.5f);
    bullet->setState(BULLET_STATE_HIT, true);
    return bullet;
  }
  int coins() const { return Config::_userInfo.getCoin(); }
  /// Lightning on the sea layer: bolts (z 20) and rings (z 19).
  int lightningShown() const {
    int n = 0;
    for (engine::Node* child : form()->getBackNode()->getChildren())
      n += child->getLocalZOrder() == 19 || child->getLocalZOrder() == 20;
    return n;
  }
};

TEST_F(FormMapHitTest, ATapsNetOverThreeFishCatchesThemAndBooksTheSumsOnce) {
  ASSERT_NE(enterPlay(), nullptr);
  // Combo level 1: coin bonus 150, so a net of multiplier 10 pays at 11.5.
  form()->setComboPower(25);
  ASSERT_EQ(form()->getComboLv(), 1);
  Fish* fish[] = {restingFish(1, Vec2(420.f, 300.f)), restingFish(1, Vec2(480.f, 300.f)),
                  restingFish(1, Vec2(540.f, 300.f))};
  for (Fish* f : fish) ASSERT_NE(f, nullptr);
  tap(480.f, 400.f);
  ASSERT_EQ(coins(), 900);
  Bullet* bullet = flyingBullets().at(0);
  for (int i = 0; i < 60 && bullet->getState() == BULLET_STATE_SHOT; ++i) frame();
  EXPECT_EQ(bullet->getState(), BULLET_STATE_IDLE) << "the bullet is back in the pool";
  for (Fish* f : fish) EXPECT_EQ(f->getState(), FISH_STATE_CATCH);
  // Each fish of coin 3 flies truncate(11.5) x 3 = 33 coins; the net's sum
  // grows by 34.5 a fish, truncated each time: 34, 68, 102.
  EXPECT_EQ(form()->getMaxCatchCoin(), 102);
  EXPECT_EQ(Config::_userInfo.getTotalCoin(), 102);
  EXPECT_EQ(form()->getComboNum(), 1) << "one booking for the whole net";
  EXPECT_EQ(form()->getComboPower(), 25 + 3);
  EXPECT_EQ(Config::_userInfo.getExp(), 3 * 11) << "experience 1 a fish at 11.5, truncated";
  run(3.f);
  EXPECT_EQ(coins(), 900 + 3 * 33) << "credited as the coins land";
  for (Fish* f : fish) EXPECT_EQ(f->getState(), FISH_STATE_IDLE) << "dead and back in the pool";
}

TEST_F(FormMapHitTest, TheCatchRollFollowsTheFishThePlayerAndTheCombo) {
  const struct {
    const char* name;
    int bullet;     ///< record: catch type 0 (chance 301), 1 (601)
    int buff;       ///< player bonus
    int comboPower; ///< 25 reaches combo level 1 (fish bonus 100)
    bool side;      ///< fired by a side cannon
    double rate;
  } cases[] = {
      {"the fish alone", 1, 0, 0, false, 0.30},
      {"with the player's bonus", 1, 200, 0, false, 0.50},
      {"with the player's and the combo's bonus", 1, 200, 25, false, 0.60},
      {"a side cannon ignores both bonuses", 1, 200, 25, true, 0.30},
      {"another catch type", 2, 0, 0, false, 0.60},
      {"a catch type the fish has no chance for", 70, 200, 0, false, 0.20},
  };
  // A plain net of catch type 2.
  stBulletInfo third = Config::_mapBulletInfo[1];
  third.lv = 70;
  third.catch_type = 2;
  Config::_mapBulletInfo[70] = third;
  for (const auto& c : cases) {
    const uint32_t s = 4242;
    SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(s));
    seed(s);
    ASSERT_NE(enterPlay(), nullptr);
    // The aim bonus, as the aim skill gives it (a new sea starts without).
    Config::_userInfo.setBuffChance(c.buff);
    if (c.comboPower) form()->setComboPower(c.comboPower);
    std::vector<Fish*> fish;
    for (int i = 0; i < 4; ++i) fish.push_back(restingFish(3, Vec2(455.f + 16.f * i, 300.f)));
    const int bullet = c.bullet;
    Weapon* weapon = c.side ? form()->getFzWeapon(0) : form()->getWeapon();
    int caught = 0, rolls = 0;
    for (int net = 0; net < 400; ++net) {
      hitAt(bullet, Vec2(480.f, 300.f), weapon);
      for (Fish* f : fish) {
        ++rolls;
        caught += f->getState() == FISH_STATE_CATCH;
        // Back to swimming in the same place for the next net.
        const stMoveInfo move = f->getMoveInfo();
        f->setState(FISH_STATE_IDLE);
        f->setMoveInfo(move);
        f->setState(FISH_STATE_BORN);
        f->setState(FISH_STATE_MOVE);
      }
    }
    EXPECT_NEAR(static_cast<double>(caught) / rolls, c.rate, 0.05);
  }
}

TEST_F(FormMapHitTest, RichNetsOfThePlayersCannonBurstIntoCoins) {
  // A cannon of coin 10 at multiplier 10: a shot costs 100.
  const struct {
    int fishCoin;
    bool side;
    int burst;  ///< kind shown, -1 none
  } cases[] = {{40, false, -1}, {50, false, 0}, {120, false, 1}, {200, false, 2}, {200, true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("fish coin " + std::to_string(c.fishCoin) + (c.side ? ", side cannon" : ""));
    Config::_mapFishInfo[1].coin = c.fishCoin;
    ASSERT_NE(enterPlay(), nullptr);
    restingFish(1, Vec2(480.f, 300.f));
    hitAt(1, Vec2(480.f, 300.f), c.side ? form()->getFzWeapon(0) : form()->getWeapon());
    run(0.6f);
    auto* burst = dynamic_cast<CoinEffectNode*>(form()->getChildByTag(88));
    EXPECT_EQ(burst ? burst->getKind() : -1, c.burst);
    if (burst) {
      EXPECT_EQ(burst->getTarget(), c.fishCoin * 10);
    }
  }
}

TEST_F(FormMapHitTest, TheDelayedNetCatchesAMomentAfterItsHit) {
  ASSERT_NE(enterPlay(), nullptr);
  Fish* fish = restingFish(1, Vec2(480.f, 300.f));
  Bullet* bullet = hitAt(7, Vec2(480.f, 300.f), form()->getWeapon());
  ASSERT_NE(bullet, nullptr);
  EXPECT_FALSE(bullet->isVisible());
  EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
  run(0.75f);
  EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
  run(0.1f);
  EXPECT_EQ(fish->getState(), FISH_STATE_CATCH);
  EXPECT_EQ(bullet->getState(), BULLET_STATE_IDLE);
  EXPECT_EQ(form()->getMaxCatchCoin(), 30);
}

TEST_F(FormMapHitTest, AHitWithoutANetStartsTheVortexOnlyForTheVortexCannon) {
  const struct {
    int bullet;
    bool vortex;
  } cases[] = {{11, true}, {30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("bullet " + std::to_string(c.bullet));
    ASSERT_NE(enterPlay(), nullptr);
    Fish* fish = restingFish(1, Vec2(480.f, 300.f));
    Bullet* bullet = hitAt(c.bullet, Vec2(480.f, 300.f), form()->getWeapon());
    EXPECT_EQ(bullet->getState(), BULLET_STATE_IDLE);
    EXPECT_EQ(form()->getIsPause(), c.vortex) << "the vortex holds the fish";
    bool whirl = false;
    for (engine::Node* child : form()->getBackNode()->getChildren()) whirl = whirl || dynamic_cast<VortexNode*>(child);
    EXPECT_EQ(whirl, c.vortex);
    EXPECT_EQ(fish->getState(), FISH_STATE_MOVE) << "no net, no roll";
  }
}

TEST_F(FormMapHitTest, ACounterShotLeavesTheFishOnlyWhenItsBulletExists) {
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "bullet 20 in the table" : "no bullet 20");
    if (!known) Config::_mapBulletInfo.erase(20);
    ASSERT_NE(enterPlay(), nullptr);
    Fish* fish = restingFish(20, Vec2(600.f, 300.f));
    const Vec2 at = fish->getPosition();
    fish->setState(FISH_STATE_DEATH);
    EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
    const std::vector<Bullet*> bullets = flyingBullets();
    ASSERT_EQ(bullets.size(), known ? 1u : 0u);
    if (!known) continue;
    EXPECT_EQ(bullets[0]->getInfo().lv, 20);
    EXPECT_EQ(bullets[0]->getWeapon(), nullptr);
    EXPECT_EQ(bullets[0]->getPer(), 10);
    EXPECT_FLOAT_EQ(bullets[0]->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(bullets[0]->getRotation(), -90.f) << "an unmirrored fish faces left";
    EXPECT_FLOAT_EQ(bullets[0]->getMoveSpeed(), 0.0014f);
  }
}

TEST_F(FormMapHitTest, ChainLightningTakesEveryFishOfKindsOneAndTwoOnTheScreen) {
  for (const bool targets : {true, false}) {
    SCOPED_TRACE(targets ? "with fish of kinds 1 and 2" : "without");
    ASSERT_NE(enterPlay(), nullptr);
    Fish* source = restingFish(21, Vec2(480.f, 300.f));
    Fish* other = restingFish(5, Vec2(300.f, 150.f));
    Fish* one = targets ? restingFish(1, Vec2(200.f, 400.f)) : nullptr;
    Fish* two = targets ? restingFish(2, Vec2(800.f, 200.f)) : nullptr;
    Fish* away = targets ? swimmingFish(1, "cross_1") : nullptr;
    source->setState(FISH_STATE_DEATH);
    EXPECT_EQ(other->getState(), FISH_STATE_MOVE) << "kind 5 is not struck";
    if (!targets) {
      EXPECT_EQ(source->getState(), FISH_STATE_IDLE) << "nothing struck: gone at once";
      continue;
    }
    EXPECT_EQ(one->getState(), FISH_STATE_CATCH);
    EXPECT_EQ(two->getState(), FISH_STATE_CATCH);
    EXPECT_EQ(away->getState(), FISH_STATE_MOVE) << "still off the screen";
    EXPECT_EQ(lightningShown(), 2 + 3) << "two bolts and three rings";
    EXPECT_EQ(form()->getMaxCatchCoin(), 3 * 10 + 5 * 10);
    EXPECT_EQ(source->getState(), FISH_STATE_DEATH) << "the source lingers";
    run(1.05f);
    EXPECT_EQ(source->getState(), FISH_STATE_IDLE);
  }
}

TEST_F(FormMapHitTest, TheBombTakesEveryFishUnderItsBlast) {
  ASSERT_NE(enterPlay(), nullptr);
  Fish* bomb = restingFish(22, Vec2(480.f, 300.f));
  Fish* near = restingFish(5, Vec2(560.f, 360.f));
  Fish* far = restingFish(1, Vec2(800.f, 300.f));
  bomb->setState(FISH_STATE_DEATH);
  EXPECT_NE(form()->getBackNode()->getActionByTag(FormMap::kShakeTag), nullptr) << "the sea shakes";
  run(0.45f);
  EXPECT_EQ(near->getState(), FISH_STATE_MOVE);
  run(0.1f);
  EXPECT_EQ(near->getState(), FISH_STATE_CATCH);
  EXPECT_EQ(far->getState(), FISH_STATE_MOVE);
  EXPECT_EQ(bomb->getState(), FISH_STATE_IDLE);
  EXPECT_EQ(form()->getMaxCatchCoin(), 2 * 10);
}

TEST_F(FormMapHitTest, AMissMakesTheFishFlashAndSwimOn) {
  Config::_mapFishInfo[1].catch_chances = {0};
  ASSERT_NE(enterPlay(), nullptr);
  Fish* fish = restingFish(1, Vec2(480.f, 300.f));
  hitAt(1, Vec2(480.f, 300.f), form()->getWeapon());
  EXPECT_EQ(fish->getState(), FISH_STATE_ATT);
  EXPECT_EQ(form()->getMaxCatchCoin(), 0) << "nothing booked";
  run(0.6f);
  EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
}

TEST_F(FormMapHitTest, ACaughtFishDropsOnlyItemsWhoseButtonIsUnlocked) {
  // A drop chance of 1001 thousandths never misses.
  stDropInfo drop;
  drop.item.id = "pause";
  drop.item.icon = "icon_pause.png";
  drop.num = 1001;
  Config::_mapFishInfo[1].drops = {drop};
  for (const bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked ? "unlocked" : "locked");
    Config::_userInfo.setPauseItem(0);
    Config::_userInfo.setTotalItem(0);
    if (unlocked) Config::_userInfo.addLockItems("pause");
    ASSERT_NE(enterPlay(), nullptr);
    restingFish(1, Vec2(480.f, 300.f));
    hitAt(1, Vec2(480.f, 300.f), form()->getWeapon());
    ASSERT_GT(form()->getMaxCatchCoin(), 0) << "caught";
    EXPECT_EQ(Config::_userInfo.getPauseItem(), unlocked ? 1 : 0);
    EXPECT_EQ(Config::_userInfo.getTotalItem(), unlocked ? 1 : 0);
  }
}

}  // namespace
