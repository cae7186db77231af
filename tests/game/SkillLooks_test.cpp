// The skills shown on the sea, played through their buttons: the cannon's
// switch buttons step aside while the vortex or laser cannon is out, the
// lock-on's brackets hold the fish nearest the finger and follow the finger
// to another, a time stop frosts the fish it holds and the thaw gives them
// their colours back, the laser's beams spark on the fish they cross, and
// the side cannons stand whole on the console, clear of the cannon buttons
// at every angle they fire at.
#include "game/SkillLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "PlayTestEnv.h"
#include "engine/nodes/Sprite.h"
#include "game/Fish.h"
#include "game/FormMap.h"
#include "game/Weapon.h"
#include "gex/Geometry.h"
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

/// The painted corners of every picture a node draws, on the screen.
void paintedQuads(const engine::Node* node, std::vector<gex::Quad>& out) {
  if (!node->isVisible()) return;
  const engine::Size c = node->getContentSize();
  if (dynamic_cast<const engine::Sprite*>(node) && c.width > 0.f && c.height > 0.f)
    out.push_back({node->convertToWorldSpace(Vec2(0.f, 0.f)), node->convertToWorldSpace(Vec2(c.width, 0.f)),
                   node->convertToWorldSpace(Vec2(c.width, c.height)), node->convertToWorldSpace(Vec2(0.f, c.height))});
  for (const engine::Node* child : node->getChildren()) paintedQuads(child, out);
}

/// How far a point lies from a quad (0 inside it).
float distanceTo(const gex::Quad& q, const Vec2& p) {
  bool inside = true;
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < q.size(); ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % q.size()];
    const Vec2 ab = b - a;
    if (ab.x * (p.y - a.y) - ab.y * (p.x - a.x) < 0.f) inside = false;
    const float t = std::clamp((p - a).dot(ab) / std::max(ab.lengthSquared(), 1e-6f), 0.f, 1.f);
    nearest = std::min(nearest, (a + ab * t - p).length());
  }
  return inside ? 0.f : nearest;
}

TEST_F(SkillLooksTest, TheSideCannonsStandWholeAndClearOfTheCannonButtonsAtEveryAngleTheyFireAt) {
  Config::_userInfo.addLockItems("fz");
  Config::_userInfo.addItemNum("fz", 1);
  ASSERT_NE(enterPlay(), nullptr);
  press("fz_btn");
  frame();
  ASSERT_TRUE(form()->getIsFz());
  // The round buttons, as painted: a disc the width of their picture.
  struct Disc {
    Vec2 centre;
    float radius;
  };
  std::vector<Disc> buttons;
  for (const char* name : {"weapon_sub_btn", "weapon_add_btn"}) {
    const engine::Node* button = widget(name);
    const engine::Size size = button->getContentSize();
    buttons.push_back({button->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)),
                       size.width * 0.5f * button->getScaleX()});
  }
  // A volley turns the left cannon 0 to 44 degrees towards the middle, the right one as far the other way.
  for (int angle = 0; angle <= 44; angle += 4) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    for (int side = 0; side < 2; ++side) {
      Weapon* cannon = form()->getFzWeapon(side);
      ASSERT_TRUE(cannon->isVisible());
      cannon->setRotation(side == 0 ? static_cast<float>(angle) : -static_cast<float>(angle));
      std::vector<gex::Quad> parts;
      paintedQuads(cannon, parts);
      ASSERT_FALSE(parts.empty());
      for (const gex::Quad& part : parts) {
        for (const Disc& button : buttons) EXPECT_GT(distanceTo(part, button.centre), button.radius) << "side " << side;
        for (const Vec2& corner : part) EXPECT_GE(corner.y, 0.f) << "side " << side << ": below the screen's edge";
      }
    }
  }
}

}  // namespace
