// The fish's states and what each one does, pause and hurry through a hit,
// how a net's touch and a catch show (a bright flash over the grey tint, the
// pop and the burst of coins), the special marker, the hit area and the way
// a drawn fish faces.
#include "game/Fish.h"

#include <gtest/gtest.h>

#include "SeaTestEnv.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/nodes/Sprite.h"
#include "game/CatchBurst.h"
#include "engine/render/AnimationCache.h"
#include "support/GLWindow.h"

namespace {

using engine::Vec2;
using sea_test::kFishH;
using sea_test::kFishW;
using sea_test::kTestFish;
using sea_test::segment;

/// Counts the deaths a fish reports.
class DeathProbe : public engine::Ref {
 public:
  // Runs each time a fish sends its death event. The pointer is kept without a retain, which is
  // enough because the tests just compare it with the fish they hold.
  void onFishDeath(engine::Ref* fish) {
    ++deaths;
    last = fish;
  }
  int deaths = 0;
  engine::Ref* last = nullptr;
};

// Fixture for a fish swimming a straight path from right to left. A test puts the fish in a state,
// runs the sea's clock, then checks the distance covered, the look or the deaths counted. Whoever
// uses `travel` needs a fish on "f_left".
class FishTest : public sea_test::SeaTest {
 protected:
  // The four points lie 400 apart on one level line, so the pace stays even and the rotation
  // constant along the 1200 points. At 100 points a second the swim lasts 12 s, longer than the
  // tests below run.
  FishTest() {
    sea_test::addPath("f_left", {segment(Vec2(1100, 270), Vec2(700, 270), Vec2(300, 270), Vec2(-100, 270))});
  }

  /// A swimming fish of `kind` (1 s per 100 points), its deaths counted.
  Fish* swimmingFish(int kind = kTestFish) {
    Fish* fish = bornFish(sea_test::moveInfo(kind, 0.01f, "f_left"));
    // The handler goes on the fish's own event manager, so a test sees this fish's deaths.
    // `_probe` is handed over by address and belongs to the fixture.
    fish->sharedUIEventMgr()->addEvent(gex::EVT_FISH_DEATH, &_probe, GEX_EVENT_SELECTOR(DeathProbe::onFishDeath));
    return fish;
  }

  /// Points the fish moves in `seconds`.
  float travel(Fish* fish, float seconds) {
    const float x = fish->getPositionX();
    run(seconds, 0.05f);
    return x - fish->getPositionX();
  }

  DeathProbe _probe;
};

TEST_F(FishTest, ANewFishIsIdleHiddenAndHasNoBus) {
  Fish* fish = Fish::createInst();
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
  EXPECT_FALSE(fish->isVisible());
  EXPECT_EQ(fish->getMoveSpeed(), 0.f);
  EXPECT_FALSE(fish->getIsPause());
  EXPECT_FALSE(fish->getIsFast());
  EXPECT_FALSE(fish->getIsSP());
}

TEST_F(FishTest, BornIsHiddenAndReadyMoveShowsAndSwims) {
  Fish* fish = Fish::createInst();
  // The fish is put in the sea by hand here, not by `bornFish`, so that each state on the way to
  // swimming can be checked by itself.
  sea()->addChild(fish);
  stMoveInfo info;
  info.fish_lv = kTestFish;
  info.speed = 0.01f;
  info.path = "f_left";
  fish->setMoveInfo(info);
  EXPECT_EQ(fish->getInfo().lv, kTestFish);
  EXPECT_EQ(fish->getPath().size(), 1u);
  EXPECT_EQ(fish->getMoveSpeed(), 0.01f);
  // The size of the picture is known as soon as the move info is set, before the fish has been
  // shown.
  EXPECT_EQ(fish->getContentSize(), engine::Size(kFishW, kFishH));

  fish->setState(FISH_STATE_BORN);
  EXPECT_EQ(fish->getState(), FISH_STATE_BORN);
  EXPECT_FALSE(fish->isVisible());
  EXPECT_EQ(fish->getLocalZOrder(), 1);
  EXPECT_NE(fish->getActionByTag(Fish::kCurActionTag), nullptr);  // the swim animation runs
  run(0.5f, 0.05f);
  EXPECT_NEAR(fish->getPositionX(), 1100.f, 1e-3f);  // a born fish waits for its start

  fish->setState(FISH_STATE_MOVE);
  EXPECT_TRUE(fish->isVisible());
  EXPECT_NEAR(travel(fish, 1.f), 100.f, 2.f);
}

TEST_F(FishTest, IdleResetsEverythingAFishCanHaveChanged) {
  // Every property checked below is first moved away from its rest value; otherwise a reset that
  // forgot one would still pass.
  Fish* fish = swimmingFish();
  fish->fast();
  fish->setIsSP(true);
  fish->setScale(2.f);
  fish->setColor(engine::Color3B(1, 2, 3));
  fish->setOpacity(10);
  fish->setFlippedY(true);
  fish->setState(FISH_STATE_IDLE);
  EXPECT_FALSE(fish->isVisible());
  EXPECT_FALSE(fish->isFlippedX());
  EXPECT_FALSE(fish->isFlippedY());
  EXPECT_EQ(fish->getScaleX(), 1.f);
  EXPECT_EQ(fish->getColor(), engine::Color3B::white());
  EXPECT_EQ(fish->getOpacity(), 255);
  EXPECT_EQ(fish->getRotation(), 0.f);
  EXPECT_EQ(fish->getLocalZOrder(), 0);
  EXPECT_FALSE(fish->getIsFast());
  EXPECT_FALSE(fish->getIsSP());
  // The swim animation, the movement and the hurry all have to stop, or a fish at rest would go on
  // moving unseen.
  EXPECT_EQ(fish->getNumberOfRunningActions(), 0u);
  // The special marker added by `setIsSP(true)` has to leave with the flag.
  EXPECT_EQ(fish->getChildrenCount(), 0u);
}

TEST_F(FishTest, AMissFlashesTheFishAndItSwimsOn) {
  Fish* fish = swimmingFish();
  fish->setState(FISH_STATE_ATT);
  EXPECT_EQ(fish->getState(), FISH_STATE_ATT);
  // The tint is darkest a quarter of a second in and back to white at half a second.
  run(0.25f, 0.05f);
  EXPECT_EQ(fish->getColor(), engine::Color3B(126, 126, 126));
  run(0.25f, 0.05f);
  EXPECT_EQ(fish->getColor(), engine::Color3B::white());
  // One more step lets the return to the moving state happen, as it comes after the tint has
  // finished.
  run(0.05f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
  EXPECT_NEAR(travel(fish, 1.f), 100.f, 2.f);
}

TEST_F(FishTest, ANetLightsTheFishBrieflyOnTopOfItsTint) {
  Fish* fish = swimmingFish();
  run(2.f);  // onto the screen
  draw(fish);
  const Vec2 p = fish->getPosition();
  // The fish swims left and is 100 wide, so 30 points left of its middle is on the head. The same
  // spot is read again with the flash on, and the fish has not moved in between because no time is
  // run.
  const engine::Color4B plain = test_support::readPixel(static_cast<int>(p.x - 30), static_cast<int>(p.y));
  fish->setState(FISH_STATE_ATT);
  auto* light = dynamic_cast<engine::Sprite*>(fish->getChildByTag(Fish::kFlashTag));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getBlendFunc(), engine::BlendFunc::additive());
  EXPECT_TRUE(light->getIsGray()) << "a grey copy lightens every colour";
  EXPECT_EQ(light->getDisplayFrame(), fish->getDisplayFrame()) << "a copy of the picture it shows";
  EXPECT_EQ(light->getOpacity(), Fish::kMissFlash);
  EXPECT_EQ(light->getActionManager(), actions()) << "the flash runs on the sea's clock";
  draw(fish);
  const engine::Color4B lit = test_support::readPixel(static_cast<int>(p.x - 30), static_cast<int>(p.y));
  // The red head turns towards white: its green and blue rise.
  EXPECT_GT(lit.g, plain.g + 30) << "the head shines";
  EXPECT_GT(lit.b, plain.b + 30);
  // The flash is shorter than the half second of the tint, so just after it there is a moment with
  // the light gone and the fish still grey.
  run(Fish::kFlashTime + 0.05f, 0.01f);
  EXPECT_EQ(fish->getChildByTag(Fish::kFlashTag), nullptr) << "the flash is gone";
  EXPECT_LT(fish->getColor().r, 255) << "the grey tint goes on";
}

TEST_F(FishTest, ACatchPopsTheFishAndBurstsItsCoinsOnce) {
  Fish* fish = swimmingFish();
  run(2.f);
  // Counted before the catch, so that the burst is the one child the catch may add to the sea.
  const size_t before = sea()->getChildrenCount();
  fish->setState(FISH_STATE_CATCH);
  fish->setState(FISH_STATE_CATCH);  // a chain lightning strikes a fish the net already caught
  ASSERT_EQ(sea()->getChildrenCount(), before + 1) << "one burst of coins";
  // The burst was added last. It is a child of the sea and not of the fish, so its place has to be
  // copied from the fish.
  engine::Node* burst = sea()->getChildren().back();
  EXPECT_EQ(burst->getLocalZOrder(), catchburst::kZOrder);
  EXPECT_EQ(burst->getPosition(), fish->getPosition());
  EXPECT_EQ(burst->getActionManager(), actions());
  auto* light = dynamic_cast<engine::Sprite*>(fish->getChildByTag(Fish::kFlashTag));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getOpacity(), Fish::kCatchFlash);
  // Near the top of the pop; a quarter of a second later, 0.33 s after the catch, the scale is
  // back to 1.
  run(0.08f, 0.01f);
  EXPECT_GT(fish->getScale(), 1.2f) << "the fish pops";
  run(0.25f, 0.01f);
  EXPECT_NEAR(fish->getScale(), 1.f, 1e-3f) << "and settles";
  run(0.5f, 0.05f);
  EXPECT_EQ(sea()->getChildrenCount(), before) << "the burst removes itself";
  fish->setState(FISH_STATE_IDLE);
  EXPECT_EQ(fish->getChildrenCount(), 0u);
}

TEST_F(FishTest, AMissChangesTheSpeedOfKindsThatReact) {
  struct Case {
    const char* what;
    int kind;
    bool paused;
    bool fast;
    float during;  // points per second while flashing
    float after;
  };
  // A kind that reacts swims at double pace while it flashes, 200 points a second in place of 100.
  // The hurry is five times the normal pace and is not doubled again: 500 during the flash and
  // after it. A paused fish must not be set moving by the flash, nor by its end.
  const Case cases[] = {
      {"no reaction", kTestFish, false, false, 100.f, 100.f},
      {"att 1 hurries", sea_test::kTestFishFaster, false, false, 200.f, 100.f},
      {"paused stays still", sea_test::kTestFishFaster, true, false, 0.f, 0.f},
      {"fast stays fast", sea_test::kTestFishFaster, false, true, 500.f, 500.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fish* fish = swimmingFish(c.kind);
    if (c.paused) fish->pause();
    if (c.fast) fish->fast();
    fish->setState(FISH_STATE_ATT);
    // Measured over 0.4 s, inside the half second of the flash; the next 0.15 s carry the fish
    // past its end, so the second measurement sees the swimming state alone.
    EXPECT_NEAR(travel(fish, 0.4f) / 0.4f, c.during, 3.f);
    run(0.15f, 0.05f);
    EXPECT_EQ(fish->getState(), FISH_STATE_MOVE);
    EXPECT_NEAR(travel(fish, 0.5f) / 0.5f, c.after, 3.f);
    if (c.paused) {
      EXPECT_EQ(fish->getColor(), engine::Color3B::white());  // the flash played
    }
  }
}

TEST_F(FishTest, ACaughtFishPlaysItsCatchThenDiesOnce) {
  Fish* fish = swimmingFish();
  fish->setState(FISH_STATE_CATCH);
  engine::Animation* caught = engine::AnimationCache::getInstance()->getAnimation("test_catch_");
  // The first catch picture shows at once, without a step of the clock.
  EXPECT_EQ(fish->getDisplayFrame(), caught->getFrames().front().get());
  EXPECT_NEAR(travel(fish, 0.9f), 0.f, 1e-3f);  // the movement stopped
  EXPECT_EQ(_probe.deaths, 0);
  // 1.05 s after the catch: the catch lasts a second, and the death follows it.
  run(0.15f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_DEATH);
  EXPECT_EQ(_probe.deaths, 1);
  EXPECT_EQ(_probe.last, fish);
  run(2.f, 0.05f);
  EXPECT_EQ(_probe.deaths, 1);  // dead until the play scene resets it
}

TEST_F(FishTest, WithoutACatchAnimationTheSwimGoesOnInPlace) {
  Fish* fish = swimmingFish(sea_test::kTestFishNoCatch);
  fish->setState(FISH_STATE_CATCH);
  engine::Animation* swim = engine::AnimationCache::getInstance()->getAnimation("test_swim_");
  // The two swim frames keep taking turns for the whole second.
  run(0.05f, 0.05f);
  // The picture is noted early and compared 0.1 s later. Which of the two frames comes first does
  // not matter, as long as they change.
  engine::SpriteFrame* shown = fish->getDisplayFrame();
  run(0.1f, 0.05f);
  EXPECT_NE(fish->getDisplayFrame(), shown);
  EXPECT_TRUE(fish->getDisplayFrame() == swim->getFrames()[0].get() ||
              fish->getDisplayFrame() == swim->getFrames()[1].get());
  EXPECT_NEAR(travel(fish, 0.5f), 0.f, 1e-3f);
  // Brings the time since the catch to 1.05 s, so a fish without a catch animation dies after the
  // same second as one with it.
  run(0.4f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_DEATH);
  EXPECT_EQ(_probe.deaths, 1);
}

TEST_F(FishTest, AResetCancelsAPendingDeath) {
  Fish* fish = swimmingFish();
  fish->setState(FISH_STATE_CATCH);
  run(0.5f, 0.05f);
  // Half way through the catch the death is still to come. The reset has to cancel it, or a fish
  // already back at rest would report a death.
  fish->setState(FISH_STATE_IDLE);
  run(2.f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
  EXPECT_EQ(_probe.deaths, 0);
}

TEST_F(FishTest, AFishCaughtDuringItsFlashStaysCaught) {
  Fish* fish = swimmingFish();
  fish->setState(FISH_STATE_ATT);
  run(0.1f, 0.05f);
  fish->setState(FISH_STATE_CATCH);
  // 0.7 s after the miss and 0.6 s after the catch: the flash's return to swimming, due at about
  // 0.5 s, would have happened by now had the catch not cancelled it.
  run(0.6f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_CATCH);
  run(0.45f, 0.05f);
  EXPECT_EQ(_probe.deaths, 1);
}

TEST_F(FishTest, DelayedStatesArriveOnTime) {
  Fish* fish = swimmingFish();
  fish->setState(FISH_STATE_DEATH);
  // Set directly, the death state reports at once, with no time run.
  EXPECT_EQ(_probe.deaths, 1);
  fish->runDelayToState(0.5f, FISH_STATE_IDLE);
  run(0.45f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_DEATH);
  run(0.1f, 0.05f);
  EXPECT_EQ(fish->getState(), FISH_STATE_IDLE);
}

TEST_F(FishTest, PauseResumeAndFastSetTheSwimmingSpeed) {
  Fish* fish = swimmingFish();
  fish->pause();
  EXPECT_TRUE(fish->getIsPause());
  EXPECT_NEAR(travel(fish, 0.5f), 0.f, 1e-3f);
  // Taken to compare at the end: pausing, resuming and hurrying change the movement, and none of
  // them may turn a fish on a straight path.
  const float rotation = fish->getRotation();
  fish->resume();
  EXPECT_FALSE(fish->getIsPause());
  EXPECT_NEAR(travel(fish, 0.5f), 50.f, 2.f);
  fish->fast();
  EXPECT_NEAR(travel(fish, 0.5f), 250.f, 3.f);
  fish->resume();  // back to normal speed, still marked fast
  EXPECT_TRUE(fish->getIsFast());
  EXPECT_NEAR(travel(fish, 0.5f), 50.f, 2.f);
  EXPECT_NEAR(fish->getRotation(), rotation, 1e-2f);
}

TEST_F(FishTest, TheSpecialMarkerSitsInTheMiddleOnce) {
  Fish* fish = swimmingFish();
  fish->setIsSP(true);
  fish->setIsSP(true);
  ASSERT_EQ(fish->getChildrenCount(), 1u);
  engine::Node* marker = fish->getMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(fish->getChildren().front(), marker);
  // In the fish's own coordinates, so the marker moves and turns with it.
  EXPECT_EQ(marker->getPosition(), Vec2(kFishW / 2, kFishH / 2));
  EXPECT_EQ(marker->getActionManager(), actions());
  fish->setIsSP(false);
  EXPECT_EQ(fish->getChildrenCount(), 0u);
  EXPECT_FALSE(fish->getIsSP());
}

TEST_F(FishTest, TheHitAreaIsTheBodyWithoutTailAndFins) {
  Fish* fish = Fish::createInst();
  fish->setInfo(kTestFish);
  fish->setPosition(500, 300);
  // Unturned at (500, 300) the picture starts at (450, 280). The box runs 80 across from 450 to
  // 530, and up from 280 + 8 to 280 + 32, which is 288 to 312. At scale 2 the start stays and the
  // lengths double: 450 + 160 = 610, 280 + 16 = 296 and 280 + 64 = 344.
  struct Case {
    float rotation;
    float scale;
    gex::Quad quad;
  };
  // 100 x 40 with the anchor in the middle: the box keeps the left 80 and the middle 24.
  const Case cases[] = {
      {0.f, 1.f, {Vec2(450, 288), Vec2(530, 288), Vec2(530, 312), Vec2(450, 312)}},
      {90.f, 1.f, {Vec2(488, 350), Vec2(488, 270), Vec2(512, 270), Vec2(512, 350)}},
      // Scaled, the box grows from the unscaled anchor point.
      {0.f, 2.f, {Vec2(450, 296), Vec2(610, 296), Vec2(610, 344), Vec2(450, 344)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    fish->setRotation(c.rotation);
    fish->setScale(c.scale);
    const gex::Quad area = fish->getHitArea();
    ASSERT_EQ(area.size(), 4u);
    // Starts with four corners already in it, so the second form has to overwrite them and not add
    // to them.
    gex::Quad reused(4);
    fish->getHitArea(reused);
    EXPECT_EQ(reused, area);
    // Corners are compared in order, from the lower left round by the lower right, and the order
    // turns with the fish: at 90 degrees the first corner is at the upper left.
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(area[i].x, c.quad[i].x, 1e-3f) << i;
      EXPECT_NEAR(area[i].y, c.quad[i].y, 1e-3f) << i;
    }
  }
}

TEST_F(FishTest, ADrawnFishFacesTheWayItSwims) {
  // Red head, blue tail: the head must lead on screen in either direction.
  sea_test::addPath("f_right", {segment(Vec2(-200, 200), Vec2(100, 200), Vec2(500, 200), Vec2(1200, 200))});
  struct Case {
    const char* path;
    float headSide;  // +1 head on the right, -1 on the left
  };
  for (const Case& c : {Case{"f_left", -1.f}, Case{"f_right", 1.f}}) {
    SCOPED_TRACE(c.path);
    // 0.002 s a point is 500 points a second, which brings the fish to the middle of the screen
    // quickly.
    Fish* fish = bornFish(sea_test::moveInfo(kTestFish, 0.002f, c.path));
    while (fish->getPositionX() < 300.f || fish->getPositionX() > 700.f) run(1.f / 60.f);
    draw(fish);
    const Vec2 p = fish->getPosition();
    // 30 points ahead of the middle is the head and 30 behind it the tail. For "f_left" the head
    // is read at x - 30 and the tail at x + 30; a fish drawn the wrong way round would swap the
    // colours.
    const engine::Color4B head = test_support::readPixel(static_cast<int>(p.x + 30 * c.headSide), static_cast<int>(p.y));
    const engine::Color4B tail = test_support::readPixel(static_cast<int>(p.x - 30 * c.headSide), static_cast<int>(p.y));
    EXPECT_GT(head.r, 200);
    EXPECT_LT(head.b, 60);
    EXPECT_GT(tail.b, 200);
    EXPECT_LT(tail.r, 60);
    fish->removeFromParent();
  }
}

}  // namespace
