// The cannon: which level it shows and the one before it, the muzzle point,
// and a shot that plays the firing movement and comes back to standby when
// that movement completes, with or without muzzle flash and idle decoration.
#include "game/Weapon.h"

#include <gtest/gtest.h>

#include "SeaTestEnv.h"
#include "data/Config.h"
#include "engine/armature/Armature.h"

namespace {

/// A cannon whose layout has neither muzzle flash nor idle decoration.
constexpr int kPlainWeapon = 9101;

class WeaponTest : public sea_test::SeaTest {
 protected:
  WeaponTest() {
    stWeaponInfo plain = Config::getWeaponInfo(2);
    plain.lv = kPlainWeapon;
    plain.gui = "test_weapon_plain.gui";
    Config::_mapWeaponInfo[kPlainWeapon] = plain;
  }
  ~WeaponTest() override { Config::_mapWeaponInfo.erase(kPlainWeapon); }

  Weapon* weapon(int lv) {
    Weapon* w = Weapon::createInst(lv);
    sea()->addChild(w);
    return w;
  }
  static engine::Armature* arm(const Weapon* w, const char* name) {
    auto it = w->getWidgets().find(name);
    return it == w->getWidgets().end() ? nullptr : it->second.asArmature();
  }
  static engine::Node* node(const Weapon* w, const char* name) {
    auto it = w->getWidgets().find(name);
    return it == w->getWidgets().end() ? nullptr : it->second.getNode();
  }
};

TEST_F(WeaponTest, ANewCannonShowsItsLevel) {
  Weapon* w = weapon(1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getInfo().lv, 1);
  EXPECT_EQ(w->getPreLv(), 1);  // the first level is also the one before
  EXPECT_TRUE(w->getLock());
  EXPECT_EQ(w->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
  ASSERT_NE(arm(w, "weapon_arm"), nullptr);
  EXPECT_EQ(arm(w, "weapon_arm")->getArmatureName(), "cannon_1");
  EXPECT_EQ(arm(w, "weapon_arm")->getActionManager(), actions());
}

TEST_F(WeaponTest, ChangingLevelKeepsTheOneBefore) {
  Weapon* w = weapon(1);
  engine::Node* firstLayout = w->getChildren().front();
  struct Step {
    int lv;
    int shown;
    int pre;
    bool reloaded;
  };
  const Step steps[] = {
      {1, 1, 1, false},  // the current level changes nothing
      {2, 2, 1, true},
      {2, 2, 2, false},  // ... and leaves the one before equal to it
      {10, 10, 2, true},
  };
  engine::Node* layout = firstLayout;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.lv);
    w->setInfo(s.lv);
    EXPECT_EQ(w->getInfo().lv, s.shown);
    EXPECT_EQ(w->getPreLv(), s.pre);
    ASSERT_EQ(w->getChildrenCount(), 1u);
    EXPECT_EQ(w->getChildren().front() != layout, s.reloaded);
    layout = w->getChildren().front();
  }
  EXPECT_EQ(arm(w, "weapon_arm")->getArmatureName(), "cannon_laser");
}

TEST_F(WeaponTest, TheMuzzleIsHighUpTheCannonBody) {
  Weapon* w = weapon(kPlainWeapon);
  engine::Armature* body = arm(w, "weapon_arm");
  ASSERT_NE(body, nullptr);
  const engine::Vec2 muzzle = w->getShootPoint();
  EXPECT_FLOAT_EQ(muzzle.x, 0.f);
  EXPECT_FLOAT_EQ(muzzle.y, 10.f + 0.8f * body->getContentSize().height);
  EXPECT_GT(body->getContentSize().height, 50.f);
}

TEST_F(WeaponTest, AShotFiresThenReturnsToStandby) {
  struct Case {
    int lv;
    const char* body;
    bool flash;
    bool decoration;
  };
  for (const Case& c : {Case{10, "cannon_laser", true, true}, Case{1, "cannon_1", true, false},
                        Case{kPlainWeapon, "cannon_2", false, false}}) {
    SCOPED_TRACE(c.lv);
    Weapon* w = weapon(c.lv);
    engine::Armature* body = arm(w, "weapon_arm");
    engine::Armature* flash = arm(w, "shoot_arm");
    engine::Node* decoration = node(w, "ef_node");
    EXPECT_EQ(flash != nullptr, c.flash);
    EXPECT_EQ(decoration != nullptr, c.decoration);
    w->runShoot();
    EXPECT_TRUE(w->getIsShooting());
    EXPECT_EQ(body->getAnimation()->getCurrentMovementID(), std::string(c.body) + "_fire");
    if (flash) {
      EXPECT_TRUE(flash->isVisible());
    }
    if (decoration) {
      EXPECT_FALSE(decoration->isVisible());
    }
    run(0.2f);
    EXPECT_TRUE(w->getIsShooting());
    w->runShoot();  // again before the end: the firing starts over
    run(0.25f);
    EXPECT_TRUE(w->getIsShooting());
    run(0.2f);  // 8 frames at 24 per second after the second shot
    EXPECT_FALSE(w->getIsShooting());
    EXPECT_EQ(body->getAnimation()->getCurrentMovementID(), std::string(c.body) + "_standby");
    if (flash) {
      EXPECT_FALSE(flash->isVisible());
    }
    if (decoration) {
      EXPECT_TRUE(decoration->isVisible());
    }
    // Standby loops on and never ends the shot again.
    run(3.f);
    EXPECT_EQ(body->getAnimation()->getCurrentMovementID(), std::string(c.body) + "_standby");
  }
}

}  // namespace
