// The skills shown on the sea, played through their buttons: the cannon's
// switch buttons step aside while the vortex or laser cannon is out, the
// lock-on's brackets hold the fish nearest the finger and follow the finger
// to another, a time stop frosts the fish it holds and the thaw gives them
// their colours back, and the laser's beams spark on the fish they cross.
#include "game/SkillLooks.h"

#include <gtest/gtest.h>

#include "PlayTestEnv.h"
#include "engine/nodes/Sprite.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "ui/WidgetLookup.h"

namespace {

using engine::Vec2;

class SkillLooksTest : public play_test::PlayTest {
 protected:
  SkillLooksTest() {
    // No spawning, no catches (the fish stay where the tests put them), every skill unlocked.
    Config::_mapShoalInfo.clear();
    for (auto& [kind, fish] : Config::_mapFishInfo)
      for (int& chance : fish.catch_chances) chance = 0;
    stLvUpInfo level;
    level.lv = 1;
    level.pause = 2;
    level.aim = 4;
    Config::_mapLvUpInfo.clear();
    Config::_mapLvUpInfo[1] = level;
    for (const char* item : {"pause", "aim", "vortex", "laser"}) {
      Config::_userInfo.addLockItems(item);
      Config::_userInfo.addItemNum(item, 1);
    }
  }
  engine::Node* widget(const std::string& name) const { return ui::findWidget(form()->getWidgets(), name).getNode(); }
  void press(const std::string& button) {
    engine::Node* node = widget(button);
    ASSERT_NE(node, nullptr) << button;
    tap(node->getPositionX(), node->getPositionY());
  }
  SkillLooks* looks() const {
    for (engine::Node* child : form()->getChildren())
      if (auto* l = dynamic_cast<SkillLooks*>(child)) return l;
    return nullptr;
  }
  bool cannonButtonsShown() const { return widget("weapon_sub_btn")->isVisible() && widget("weapon_add_btn")->isVisible(); }
  /// Where a fish of the sea stands on the screen.
  Vec2 onScreen(const engine::Node* n) const {
    return form()->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition()));
  }
};

TEST_F(SkillLooksTest, TheCannonButtonsStepAsideWhileTheVortexOrLaserCannonIsOut) {
  for (const char* skill : {"laser", "vortex"}) {
    SCOPED_TRACE(skill);
    ASSERT_NE(enterPlay(), nullptr);
    ASSERT_NE(looks(), nullptr);
    frame();
    EXPECT_TRUE(cannonButtonsShown());
    press(std::string(skill) + "_btn");
    frame();
    EXPECT_FALSE(cannonButtonsShown()) << "armed";
    if (std::string(skill) == "laser") {
      tap(600.f, 400.f);
      run(1.f);
      EXPECT_FALSE(cannonButtonsShown()) << "firing";
      run(2.3f);
      EXPECT_TRUE(cannonButtonsShown()) << "back when the laser is over";
    }
  }
}

TEST_F(SkillLooksTest, TheLockOnsBracketsHoldTheFishNearestTheFingerAndFollowTheFinger) {
  ASSERT_NE(enterPlay(), nullptr);
  Fish* left = restingFish(1, Vec2(300.f, 320.f));
  Fish* right = restingFish(1, Vec2(680.f, 320.f));
  ASSERT_TRUE(left && right);
  engine::Touch* finger = touchDown(660.f, 300.f);
  touchUp(finger);
  run(0.3f);
  press("aim_btn");
  ASSERT_TRUE(form()->getIsAim());
  run(0.5f);
  EXPECT_EQ(looks()->getLocked(), right);
  engine::Sprite* brackets = looks()->getReticle();
  ASSERT_NE(brackets, nullptr);
  EXPECT_TRUE(brackets->isVisible());
  EXPECT_LT((onScreen(brackets) - onScreen(right)).length(), 1.f) << "on the fish";
  // The finger goes over to the other fish: the lock goes with it.
  finger = touchDown(320.f, 330.f);
  run(0.2f);
  touchUp(finger);
  run(0.1f);
  EXPECT_EQ(looks()->getLocked(), left);
  EXPECT_LT((onScreen(brackets) - onScreen(left)).length(), 1.f);
  run(4.f);
  EXPECT_FALSE(form()->getIsAim());
  EXPECT_FALSE(brackets->isVisible()) << "gone with the lock-on";
}

TEST_F(SkillLooksTest, ATimeStopFrostsTheFishItHoldsAndTheThawGivesBackTheirColours) {
  ASSERT_NE(enterPlay(), nullptr);
  Fish* fish = restingFish(1, Vec2(480.f, 320.f));
  ASSERT_NE(fish, nullptr);
  frame();
  EXPECT_EQ(fish->getColor(), engine::Color3B::white());
  press("pause_btn");
  frame();
  EXPECT_EQ(fish->getColor(), engine::Color3B(SkillLooks::kIceR, SkillLooks::kIceG, SkillLooks::kIceB));
  run(2.2f);
  EXPECT_FALSE(form()->getIsPause());
  EXPECT_EQ(fish->getColor(), engine::Color3B::white());
}

TEST_F(SkillLooksTest, TheLaserSparksWhereItsBeamsCrossAFish) {
  ASSERT_NE(enterPlay(), nullptr);
  // The three beams meet at the middle of the sea.
  Fish* fish = restingFish(1, Vec2(480.f, 270.f));
  ASSERT_NE(fish, nullptr);
  press("laser_btn");
  frame();
  EXPECT_EQ(looks()->getSparksShown(), 0) << "armed: no beam yet";
  tap(600.f, 400.f);
  run(0.5f);
  EXPECT_GT(looks()->getSparksShown(), 0);
  run(3.f);
  EXPECT_EQ(looks()->getSparksShown(), 0) << "none once the beams are gone";
}

}  // namespace
