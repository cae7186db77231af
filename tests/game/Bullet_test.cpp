// The four flights of a bullet (to the edge with rebounds, to a point with
// its trail, the beam on a turning cannon, the stretching ray), the wait
// before the first leg only, reloading the layout, and shots that cannot fly.
#include "game/Bullet.h"

#include <gtest/gtest.h>

#include <string>

#include "SeaTestEnv.h"
#include "data/Config.h"
#include "game/Weapon.h"
#include "gex/Geometry.h"

namespace {

using engine::Vec2;

// The ids double as keys into the shared config map. They have to stay consecutive, with
// kBounceNone first and kBounceTrail last, because the fixture's destructor erases that whole
// range.
enum TestBullet {
  kBounceNone = 9201,  ///< bouncing, no rebound
  kBounceTwo,          ///< bouncing, two rebounds
  kToPoint,            ///< to a point, with a trail
  kBeam,
  kRay,
  kFlatRay,            ///< a ray whose hit node has no height
  kNoHitNode,
  kBounceTrail,        ///< bouncing twice, with a trail
};

stBulletInfo record(int lv, int type, int returnNum, const std::string& gui, const std::string& par = "") {
  stBulletInfo b;
  b.lv = lv;
  b.type = type;
  b.return_num = returnNum;
  b.gui = gui;
  b.par = par;
  return b;
}

/// Counts the hits a bullet reports.
class HitProbe : public engine::Ref {
 public:
  void onBulletHit(engine::Ref* bullet) {
    ++hits;
    last = bullet;
  }
  int hits = 0;
  // Borrowed, not retained, so tests compare it with a bullet they still hold.
  engine::Ref* last = nullptr;
};

// Puts its own records into the static config map before each test and takes them out afterwards,
// so other tests in the same process do not find them.
class BulletTest : public sea_test::SeaTest {
 protected:
  BulletTest() {
    const stBulletInfo records[] = {
        record(kBounceNone, 0, 0, "bullet_1.gui"),
        record(kBounceTwo, 0, 2, "bullet_1.gui"),
        record(kToPoint, 1, 0, "bullet_5.gui", "trail_5.gui"),
        record(kBeam, 3, 0, "bullet_laser.gui"),
        record(kRay, 4, 0, "bullet_1.gui"),
        record(kFlatRay, 4, 0, "test_bullet_flat.gui"),
        record(kNoHitNode, 0, 0, "test_bullet_nohit.gui"),
        record(kBounceTrail, 0, 2, "bullet_5.gui", "trail_5.gui"),
    };
    for (const stBulletInfo& r : records) Config::_mapBulletInfo[r.lv] = r;
  }
  ~BulletTest() override {
    for (int lv = kBounceNone; lv <= kBounceTrail; ++lv) Config::_mapBulletInfo.erase(lv);
  }

  /// A bullet fired the way the play scene fires one: 1 ms per point.
  Bullet* fire(int lv, Vec2 from, float rotation, Vec2 endPos = Vec2(), float delay = 0.f) {
    Bullet* b = Bullet::createInst(lv);
    sea()->addChild(b, 10);
    // Every bullet fired in a test reports to the same probe, so the hit count adds up over all of
    // them.
    b->sharedUIEventMgr()->addEvent(gex::EVT_BULLET_HIT, &_probe, GEX_EVENT_SELECTOR(HitProbe::onBulletHit));
    b->setInfo(lv, true);
    b->setDelayTime(delay);
    // Any value but 1 will do: the tests read 1 after a reset, which would prove nothing if the
    // shot had started with 1.
    b->setPer(3);
    b->setMoveSpeed(0.001f);
    b->setRetainTime(1.f);
    b->setRotation(rotation);
    b->setPosition(from);
    b->setEndPos(endPos);
    // Comes last because the flight starts here, from the position, rotation, target, speed and
    // delay set above.
    b->setState(BULLET_STATE_SHOT, true);
    return b;
  }

  HitProbe _probe;
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The bullet starts at height 100 heading up, so the top at 540 is 440 points or 0.44 s away. Each
// later leg crosses the full height of 540 points in 0.54 s.
TEST_F(BulletTest, ABouncingBulletReboundsUntilItHasNoneLeft) {
  struct Leg {
    float seconds;  // flight time of the leg
    Vec2 end;
    float rotationAfter;
  };
  struct Case {
    int lv;
    std::vector<Leg> legs;  // legs ending in a rebound
    float lastLeg;          // the leg after which the bullet is reset
  };
  const Case cases[] = {
      {kBounceNone, {}, 0.44f},
      {kBounceTwo, {{0.44f, Vec2(480, 540), 180.f}, {0.54f, Vec2(480, 0), 0.f}}, 0.54f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lv);
    Bullet* b = fire(c.lv, Vec2(480, 100), 0.f);
    EXPECT_EQ(b->getState(), BULLET_STATE_SHOT);
    int rebounds = 0;
    for (const Leg& leg : c.legs) {
      // Runs 5 ms past the end of the leg, so that the rebound has happened when it is checked.
      run(leg.seconds + 0.005f, 0.005f);
      ++rebounds;
      EXPECT_EQ(b->getReboundCount(), rebounds);
      EXPECT_NEAR(b->getRotation(), leg.rotationAfter, 1e-3f);
      EXPECT_TRUE(b->isVisible());
      EXPECT_EQ(b->getState(), BULLET_STATE_SHOT);
    }
    // Stops just short of the end. With two rebounds the flight lasts 0.44 + 0.54 + 0.54 = 1.52 s;
    // the clock stands at 1.51 s here and at 1.54 s after the next run.
    run(c.lastLeg - 0.02f, 0.005f);
    EXPECT_EQ(b->getState(), BULLET_STATE_SHOT);
    run(0.03f, 0.005f);
    EXPECT_EQ(b->getState(), BULLET_STATE_IDLE);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getReboundCount(), 0);
    EXPECT_EQ(b->getPer(), 1);
    EXPECT_EQ(_probe.hits, 0);  // bouncing bullets never report a hit themselves
  }
}

// Headings count clockwise from straight up. A side edge turns a heading r into 360 - r (300
// becomes 60, 45 becomes 315), the top turns it into 180 - r (30 becomes 150).
TEST_F(BulletTest, ReboundsMirrorTheHeadingOffTheEdgeTheyReach) {
  struct Case {
    const char* what;
    Vec2 from;
    float rotation;
    Vec2 edge;
    float after;
  };
  const Case cases[] = {
      {"left edge at 300", Vec2(100, 270), 300.f, Vec2(0, 270 + 100 / std::tan(60 * gex::kPi / 180)), 60.f},
      {"top at 30", Vec2(480, 400), 30.f, Vec2(480 + 140 * std::tan(30 * gex::kPi / 180), 540), 150.f},
      {"right edge at 45", Vec2(900, 270), 45.f, Vec2(960, 330), 315.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bullet* b = fire(kBounceTwo, c.from, c.rotation);
    // The distance to the edge gives the moment of impact. For the left edge it is 100 / sin 60,
    // about 115.5 points or 0.115 s; the two runs below stop 10 ms before and 5 ms after it.
    const float seconds = gex::range(c.from, c.edge) * 0.001f;
    run(seconds - 0.01f, 0.005f);
    EXPECT_EQ(b->getReboundCount(), 0);
    run(0.015f, 0.005f);
    EXPECT_EQ(b->getReboundCount(), 1);
    EXPECT_NEAR(b->getRotation(), c.after, 1e-2f);
    // One rebound is still left, so without this the bullet would fly on through the next case.
    b->setState(BULLET_STATE_IDLE, true);
  }
}

// The top is 100 points away, so the bullet leaves at 0.5 s and rebounds at 0.6 s. The checks fall
// at 0.45, 0.55 and 0.65 s.
TEST_F(BulletTest, OnlyTheFirstLegWaits) {
  Bullet* b = fire(kBounceTwo, Vec2(480, 440), 0.f, Vec2(), 0.5f);
  run(0.45f, 0.05f);
  EXPECT_FALSE(b->isVisible());
  expectNear(b->getPosition(), Vec2(480, 440), 1e-4f);
  run(0.1f, 0.05f);
  EXPECT_TRUE(b->isVisible());
  EXPECT_GT(b->getPositionY(), 440.f);
  // The delay keeps its value during the first leg; the rebound clears it, or the second leg would
  // wait another half second in mid-flight.
  EXPECT_EQ(b->getDelayTime(), 0.5f);
  run(0.1f, 0.01f);  // reaches the top
  EXPECT_EQ(b->getReboundCount(), 1);
  EXPECT_EQ(b->getDelayTime(), 0.f);
  const float y = b->getPositionY();
  run(0.02f, 0.01f);
  EXPECT_TRUE(b->isVisible());
  // 0.02 s is worth 20 points of travel, so a drop of more than 10 leaves room for a frame without
  // movement but none for a wait.
  EXPECT_LT(b->getPositionY(), y - 10.f);  // on its way down at once
}

TEST_F(BulletTest, ABulletToAPointDragsItsTrailThereAndReportsTheHit) {
  const Vec2 from(480, 50), target(780, 450);  // 500 points: 0.5 s
  // 37 degrees is roughly the heading to the target, atan(300 / 400). With the delay of 0.2 s the
  // bullet arrives at 0.7 s.
  Bullet* b = fire(kToPoint, from, 37.f, target, 0.2f);
  engine::Node* trail = b->getTrail();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->getParent(), sea());
  // One below the bullet's own order of 10, so the trail is drawn behind it.
  EXPECT_EQ(trail->getLocalZOrder(), 9);
  EXPECT_FALSE(trail->isVisible());
  run(0.25f, 0.05f);
  EXPECT_TRUE(trail->isVisible());
  EXPECT_TRUE(b->isVisible());
  // At 0.65 s the bullet is still 50 points short; the next run takes it past 0.7 s.
  run(0.4f, 0.05f);
  EXPECT_EQ(_probe.hits, 0);
  run(0.1f, 0.05f);
  expectNear(b->getPosition(), target);
  expectNear(trail->getPosition(), target);
  EXPECT_EQ(_probe.hits, 1);
  EXPECT_EQ(_probe.last, b);
  EXPECT_EQ(b->getState(), BULLET_STATE_SHOT);  // the play scene decides what happens next
  // Resting on the target for another second must not report the hit again.
  run(1.f, 0.05f);
  EXPECT_EQ(_probe.hits, 1);
  b->setState(BULLET_STATE_IDLE, true);
  EXPECT_EQ(b->getTrail(), nullptr);
  EXPECT_FALSE(trail->isVisible());
}

// Each rebound gives the bullet a new trail, while the one from the finished leg stays visible for
// about 0.2 s: still there after 0.19 s, gone after 0.21 s.
TEST_F(BulletTest, AnOldTrailStaysAMomentAndTrailsAreUsedAgain) {
  Bullet* b = fire(kBounceTrail, Vec2(480, 340), 0.f);  // 0.2 s to the top
  engine::Node* first = b->getTrail();
  run(0.2f + 0.005f, 0.005f);
  ASSERT_EQ(b->getReboundCount(), 1);
  engine::Node* second = b->getTrail();
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->isVisible());
  run(0.19f, 0.005f);
  EXPECT_TRUE(first->isVisible());
  run(0.02f, 0.005f);
  EXPECT_FALSE(first->isVisible());
  // Many shots later the sea holds no more trails than one bullet ever needed at once.
  for (int shot = 0; shot < 10; ++shot) {
    b->setState(BULLET_STATE_IDLE, true);
    b->setRotation(0.f);
    b->setPosition(480, 340);
    b->setMoveSpeed(0.001f);
    b->setState(BULLET_STATE_SHOT, true);
    // Longer than the whole flight of 0.2 + 0.54 + 0.54 = 1.28 s, so each shot ends by itself
    // before the next begins.
    run(1.5f, 0.02f);
  }
  // The bullet itself plus at most one trail for each of its three legs. Trails created afresh for
  // every shot would soon exceed this.
  EXPECT_LE(sea()->getChildrenCount(), 1u + 3u);
}

TEST_F(BulletTest, ABeamStaysOnTheMuzzleOfATurningCannon) {
  engine::Node* base = engine::Node::create();
  base->setPosition(480, 0);
  sea()->addChild(base);
  Weapon* cannon = Weapon::createInst(10);
  base->addChild(cannon);
  // Fired away from the cannon on purpose: the bullet can only reach the muzzle by following the
  // weapon it is given next.
  Bullet* b = fire(kBeam, Vec2(0, 0), 0.f);
  b->setWeapon(cannon);
  for (int frame = 0; frame < 30; ++frame) {
    // Sweeps from -60 to 56 degrees. The cannon turns before the frame runs, and the beam has to
    // catch up within that same frame.
    cannon->setRotation(-60.f + 4.f * frame);
    run(1.f / 60.f);
    // The shoot point is turned about the cannon's position in the base's space and only then
    // converted to world space, because the cannon is a child of the base.
    const Vec2 muzzle = base->convertToWorldSpace(
        gex::rotatePoint(cannon->getShootPoint(), cannon->getPosition(), cannon->getRotation()));
    SCOPED_TRACE(frame);
    expectNear(b->getPosition(), muzzle, 1e-3f);
    EXPECT_EQ(b->getRotation(), cannon->getRotation());
  }
  EXPECT_TRUE(b->isVisible());
  // The 30 frames above took 0.5 s, so this ends at 1.05 s, just past the retain time.
  run(0.55f, 0.05f);  // the beam lasts its retain time of 1 s
  EXPECT_EQ(b->getState(), BULLET_STATE_IDLE);
  EXPECT_FALSE(b->isVisible());
  // The link to the cannon is dropped with the shot, so a bullet used again does not follow an old
  // cannon.
  EXPECT_EQ(b->getWeapon(), nullptr);
}

TEST_F(BulletTest, ARayStretchesToItsTargetAndShrinksBack) {
  Bullet* b = fire(kRay, Vec2(480, 0), 0.f, Vec2(480, 330));  // 0.33 s out, 0.165 s back
  EXPECT_EQ(b->getContentSize(), engine::Size(29, 55));
  EXPECT_EQ(b->getScaleY(), 0.f);
  run(0.165f, 0.005f);
  // The full scale is the distance over the layout's height plus 0.02: 330 / 55 + 0.02 = 6.02.
  // Halfway out it is 3.01.
  EXPECT_NEAR(b->getScaleY(), 0.5f * (330.f / 55.f + 0.02f), 1e-3f);
  run(0.165f, 0.005f);
  EXPECT_NEAR(b->getScaleY(), 330.f / 55.f + 0.02f, 1e-3f);
  expectNear(b->getPosition(), Vec2(480, 330));
  // Reaching the target is not yet the hit; the report comes once the ray has shrunk back, at 0.33
  // + 0.165 = 0.495 s.
  EXPECT_EQ(_probe.hits, 0);
  run(0.17f, 0.005f);
  EXPECT_NEAR(b->getScaleY(), 0.f, 1e-4f);
  EXPECT_EQ(_probe.hits, 1);
}

TEST_F(BulletTest, ARayWithoutHeightKeepsAFiniteScale) {
  Bullet* b = fire(kFlatRay, Vec2(480, 0), 0.f, Vec2(480, 300));
  EXPECT_TRUE(b->getIsReady());
  run(0.3f, 0.01f);
  EXPECT_TRUE(std::isfinite(b->getScaleY()));
  // Distance over height would divide by zero here, so the ray reaches a scale of 1 at its target
  // instead.
  EXPECT_NEAR(b->getScaleY(), 1.f, 1e-4f);
  run(0.2f, 0.01f);
  EXPECT_EQ(_probe.hits, 1);
}

TEST_F(BulletTest, ForceReloadsTheLayoutEvenForTheSameId) {
  Bullet* b = Bullet::createInst(kBounceNone);
  ASSERT_EQ(b->getChildrenCount(), 1u);
  engine::Node* layout = b->getChildren().front();
  b->setInfo(kBounceNone, false);
  EXPECT_EQ(b->getChildren().front(), layout);
  b->setInfo(kBounceNone, true);
  EXPECT_NE(b->getChildren().front(), layout);
  layout = b->getChildren().front();
  // A different id replaces the layout even without force; force only matters when the id stays
  // the same.
  b->setInfo(kToPoint, false);
  EXPECT_NE(b->getChildren().front(), layout);
  EXPECT_EQ(b->getInfo().lv, kToPoint);
  EXPECT_EQ(b->getContentSize(), engine::Size(41, 75));
  // The position of a bullet is thus the middle of its bottom edge, whichever layout is loaded.
  EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.f));
}

TEST_F(BulletTest, AShotThatCannotFlyStaysInThePool) {
  // The first id has a record whose layout lacks the hit node, the second has no record at all.
  // Both must be turned away in the same manner.
  for (int lv : {static_cast<int>(kNoHitNode), 424242}) {
    SCOPED_TRACE(lv);
    Bullet* b = fire(lv, Vec2(480, 100), 0.f, Vec2(500, 500));
    EXPECT_FALSE(b->getIsReady());
    EXPECT_EQ(b->getState(), BULLET_STATE_IDLE);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // A second of frames shows that no flight was merely postponed.
    run(1.f, 0.05f);
    expectNear(b->getPosition(), Vec2(480, 100), 1e-4f);
  }
  EXPECT_EQ(_probe.hits, 0);
}

TEST_F(BulletTest, StatesActOnlyWhenAskedTo) {
  Bullet* b = fire(kBounceTwo, Vec2(480, 100), 0.f);
  // These two values, like the 3 given by fire(), differ from their defaults so that the reset
  // below becomes visible.
  b->setCheckTime(0.4f);
  b->setFishCath(2);
  // With false only the state value changes. With true the state's action runs too, even though
  // the bullet is already in that state.
  b->setState(BULLET_STATE_HIT, false);
  EXPECT_EQ(b->getState(), BULLET_STATE_HIT);
  EXPECT_EQ(_probe.hits, 0);
  b->setState(BULLET_STATE_HIT, true);
  EXPECT_EQ(_probe.hits, 1);
  b->setState(BULLET_STATE_SHOT, false);  // a beam goes on flying after a net
  EXPECT_EQ(b->getState(), BULLET_STATE_SHOT);
  b->setState(BULLET_STATE_IDLE, true);
  EXPECT_EQ(b->getPer(), 1);
  EXPECT_EQ(b->getCheckTime(), 0.f);
  EXPECT_EQ(b->getFishCath(), 0);
  EXPECT_EQ(b->getDelayTime(), 0.f);
  EXPECT_EQ(b->getScaleX(), 1.f);
  EXPECT_FALSE(b->isVisible());
  // No action may survive the reset, or the old flight would go on moving a bullet at rest.
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

}  // namespace
