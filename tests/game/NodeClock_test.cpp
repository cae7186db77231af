// Sea objects run on the clock they are handed, their whole tree with them:
// a time scale of 0 holds a fish mid-path, a bullet and its trail mid-flight,
// a badge mid-countdown and a cannon mid-shot, and 1 lets them go on from
// where they stood.
#include "game/NodeClock.h"

#include <gtest/gtest.h>

#include <functional>

#include "SeaTestEnv.h"
#include "data/Config.h"
#include "engine/actions/ActionMove.h"
#include "engine/armature/Armature.h"
#include "engine/director/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/scheduler/Scheduler.h"
#include "game/Bullet.h"
#include "game/Fish.h"
#include "game/ItemBuff.h"
#include "game/Weapon.h"
#include "gex/EditorMgr.h"
#include "gex/ProgressBar.h"

namespace {

using engine::Vec2;

class NodeClockTest : public sea_test::SeaTest {};

TEST_F(NodeClockTest, TimeScaleZeroHoldsTheSeaAndOneLetsItGoOn) {
  // The control points split the 1200 points into equal thirds, which makes the curve's x linear
  // in time. The fish therefore keeps one speed, and its place can be worked out as 1100 - 100 *
  // t.
  const Vec2 p(1100, 300), c1(700, 300), c2(300, 300), e(-100, 300);  // 100 points per second
  sea_test::addPath("c_line", {sea_test::segment(p, c1, c2, e)});
  Fish* fish = bornFish(sea_test::moveInfo(sea_test::kTestFish, 0.01f, "c_line"));

  Bullet* bullet = Bullet::createInst(5);  // bounces, with a trail
  sea()->addChild(bullet, 10);
  // At 0.002 seconds per point the bullet makes 500 points in a second, the figure the last height
  // check uses.
  bullet->setMoveSpeed(0.002f);
  bullet->setPosition(480, 40);
  bullet->setState(BULLET_STATE_SHOT, true);

  ItemBuff* badge = ItemBuff::createInst("pause");
  sea()->addChild(badge);
  badge->runTimeBuff("pause", 4.f);

  Weapon* cannon = Weapon::createInst(1);
  sea()->addChild(cannon);
  cannon->runShoot();

  run(0.2f, 0.05f);
  const Vec2 fishAt = fish->getPosition();
  const Vec2 bulletAt = bullet->getPosition();
  engine::Node* trail = bullet->getTrail();
  ASSERT_NE(trail, nullptr);
  const Vec2 trailAt = trail->getPosition();
  engine::ProgressTimer* ring = badge->getBar()->getProgress();
  const float ringAt = ring->getPercentage();
  engine::ArmatureAnimation* body = cannon->getWidgets().at("weapon_arm").asArmature()->getAnimation();
  const float frameAt = body->getCurrentFrame();
  // Each object must have left its starting state before the clock stops, or the equalities
  // further down would hold for objects that had not moved at all. The fish, for one, should be
  // near 1080 by now.
  EXPECT_LT(fishAt.x, p.x - 10.f);
  EXPECT_GT(bulletAt.y, 40.f);
  EXPECT_LT(ringAt, 100.f);
  EXPECT_GT(frameAt, 0.f);

  clock()->setTimeScale(0.f);
  // Three seconds would carry the fish 300 points and finish the shot if time still passed. The
  // checks after it compare exactly, since a held object may not drift even by a rounding error.
  run(3.f, 0.05f);
  EXPECT_EQ(fish->getPosition(), fishAt);
  EXPECT_EQ(bullet->getPosition(), bulletAt);
  EXPECT_EQ(trail->getPosition(), trailAt);
  EXPECT_EQ(ring->getPercentage(), ringAt);
  EXPECT_EQ(body->getCurrentFrame(), frameAt);
  EXPECT_TRUE(cannon->getIsShooting());
  EXPECT_TRUE(badge->isVisible());

  clock()->setTimeScale(1.f);
  // 0.2 s before the stop and 0.8 s after it make one second; the 3 s in between must not count. A
  // jump to catch up on them would show in the figures below.
  run(0.8f, 0.05f);  // one second of sea time in all
  EXPECT_NEAR(fish->getPositionX(), p.x - 100.f, 0.05f);
  EXPECT_NEAR(bullet->getPositionY(), 40.f + 500.f, 0.5f);
  // The first 75 percent of a 4 s countdown take 3 s, so one second costs 25 and leaves 75.
  EXPECT_NEAR(ring->getPercentage(), 100.f - 75.f / 3.f, 0.05f);
  EXPECT_FALSE(cannon->getIsShooting());
}

/// Whether `root` and everything below it run on `clock` and `actions`.
bool wholeTreeOn(engine::Node* root, engine::Scheduler* clock, engine::ActionManager* actions) {
  // Compares pointers, so an equal but separate clock does not pass. The walk goes depth first and
  // stops at the first node that differs.
  if (root->getScheduler() != clock || root->getActionManager() != actions) return false;
  for (engine::Node* child : root->getChildren()) {
    if (!wholeTreeOn(child, clock, actions)) return false;
  }
  return true;
}

TEST_F(NodeClockTest, AnObjectHandedAClockLaterTakesItsWholeTreeAlong) {
  // With nothing handed to the layout loader, new objects fall back to the director's clock and
  // actions. The first check in the loop confirms this, so the second one cannot pass just because
  // the objects were built on the test's clock.
  gex::EditorMgr::sharedEditorMgr()->setScheduler(nullptr);
  gex::EditorMgr::sharedEditorMgr()->setActionManager(nullptr);
  Fish* fish = Fish::createInst();
  fish->setInfo(sea_test::kTestFish);
  fish->setIsSP(true);
  engine::Node* objects[] = {fish, Weapon::createInst(10), Bullet::createInst(10), ItemBuff::createInst("fz")};
  engine::Director* director = engine::Director::getInstance();
  for (engine::Node* object : objects) {
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(wholeTreeOn(object, director->getScheduler(), director->getActionManager()));
    // The objects are not added to the sea, so the two setters alone have to reach the children.
    object->setScheduler(clock());
    object->setActionManager(actions());
    EXPECT_TRUE(wholeTreeOn(object, clock(), actions()));
  }
}

}  // namespace
