// The sea's depth over a floor: its shafts, motes, bubbles and glows as the
// look asks, moving on the clock it is handed (standing still when that
// clock stops), the same every run, staying in the water where each belongs,
// and drawn: shafts light the water under the surface, glows their spot.
#include "game/SeaDepth.h"

#include <gtest/gtest.h>

#include "SeaTestEnv.h"
#include "engine/nodes/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "support/GLWindow.h"

namespace {

using engine::Vec2;

// The same size as the test window, so a place in the sea is also the pixel to read.
const engine::Size kArea(960.f, 540.f);

// Has some of everything: shafts, 12 motes, two vents and one glow. The counts and the vent
// lookups in the tests below rest on these numbers.
SeaDepthLook fullLook() {
  SeaDepthLook look;
  look.shafts = 0.6f;
  look.specks = 12;
  look.vents = {Vec2(200.f, 30.f), Vec2(760.f, 40.f)};
  look.glows = {SeaDepthLook::Glow{Vec2(100.f, 90.f), 200.f, engine::Color3B(255, 80, 200)}};
  return look;
}

// The groups come in a fixed order, so equal indexes in two lists mean the same sprite, as long as
// both depths have the same look.
std::vector<Vec2> placesOf(const SeaDepth& depth) {
  std::vector<Vec2> out;
  for (const auto* group : {&depth.getShafts(), &depth.getSpecks(), &depth.getBubbles(), &depth.getGlows()})
    for (const engine::Sprite* s : *group) out.push_back(s->getPosition());
  return out;
}

class SeaDepthTest : public sea_test::SeaTest {
 protected:
  // The sea keeps the depth alive, so the raw pointer holds until the fixture ends. A failed
  // creation comes back as null for the caller to assert on.
  SeaDepth* depth(const SeaDepthLook& look) {
    SeaDepth* d = SeaDepth::createInst(look, kArea);
    if (d) sea()->addChild(d);
    return d;
  }
};

TEST_F(SeaDepthTest, ALookGetsItsShaftsMotesBubblesAndGlows) {
  struct Case {
    const char* name;
    SeaDepthLook look;
    size_t shafts, specks, bubbles, glows;
  };
  SeaDepthLook bare;
  SeaDepthLook dark = fullLook();
  dark.shafts = 0.f;
  // The full look has two vents, hence twice the bubbles per vent. Without sunlight only the
  // shafts go, and a default look gets nothing at all.
  const Case cases[] = {{"full", fullLook(), SeaDepth::kShafts, 12, 2 * SeaDepth::kBubblesPerVent, 1},
                        {"no sunlight", dark, 0, 12, 2 * SeaDepth::kBubblesPerVent, 1},
                        {"bare", bare, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeaDepth* d = depth(c.look);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getShafts().size(), c.shafts);
    EXPECT_EQ(d->getSpecks().size(), c.specks);
    EXPECT_EQ(d->getBubbles().size(), c.bubbles);
    EXPECT_EQ(d->getGlows().size(), c.glows);
    for (const engine::Sprite* s : d->getShafts()) EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::additive());
    for (const engine::Sprite* s : d->getGlows()) EXPECT_EQ(s->getColor(), engine::Color3B(255, 80, 200));
  }
}

TEST_F(SeaDepthTest, ItMovesWithItsClockTheSameEveryRunAndStandsStillWhenTheClockStops) {
  SeaDepth* a = depth(fullLook());
  ASSERT_NE(a, nullptr);
  a->setScheduler(clock());
  const std::vector<Vec2> start = placesOf(*a);
  run(2.f);
  const std::vector<Vec2> later = placesOf(*a);
  size_t moved = 0;
  for (size_t i = 0; i < start.size(); ++i) moved += start[i] != later[i];
  // With one glow this asks for at least all sprites but one: of n sprites, more than n - 2 must
  // have moved.
  EXPECT_GT(moved, start.size() - a->getGlows().size() - 1) << "everything but the glows drifts";

  // A second depth run as long ends up in the same places.
  SeaDepth* b = depth(fullLook());
  b->setScheduler(clock());
  // Steps b directly: 120 updates of 1/60 s make the same 2 seconds that a was given. The clock
  // itself is not run here, so a stays where it was; the small tolerance below absorbs float
  // differences.
  for (int i = 0; i < 120; ++i) b->update(1.f / 60.f);
  const std::vector<Vec2> again = placesOf(*b);
  ASSERT_EQ(again.size(), later.size());
  for (size_t i = 0; i < later.size(); ++i) EXPECT_LT(again[i].distance(later[i]), 0.01f) << i;

  // A time scale of zero stops the time handed on, though run() still steps the clock. The places
  // must then match exactly, with no tolerance.
  clock()->setTimeScale(0.f);
  run(1.f);
  EXPECT_EQ(placesOf(*a), later) << "a frozen sea's depth stands still";
}

TEST_F(SeaDepthTest, BubblesRiseFromTheirVentsAndMotesStayAboveTheSand) {
  const SeaDepthLook look = fullLook();
  SeaDepth* d = depth(look);
  ASSERT_NE(d, nullptr);
  d->setScheduler(clock());
  bool rose = false;
  std::vector<float> lastY;
  // 600 steps of 1/30 s cover 20 seconds, with the bounds checked after every step and not just at
  // the end.
  for (int step = 0; step < 600; ++step) {
    run(1.f / 30.f);
    for (size_t i = 0; i < d->getBubbles().size(); ++i) {
      const engine::Sprite* bubble = d->getBubbles()[i];
      // Bubbles are listed vent by vent, so the whole-number division gives the vent: the first
      // kBubblesPerVent belong to vent 0, the next to vent 1.
      const Vec2& vent = look.vents[i / SeaDepth::kBubblesPerVent];
      EXPECT_GE(bubble->getPositionY(), vent.y - 0.01f);
      EXPECT_LE(bubble->getPositionY(), kArea.height + 30.f);
      EXPECT_NEAR(bubble->getPositionX(), vent.x, 40.f) << "a bubble wobbles near its vent";
      // On the first step lastY is empty and nothing is compared. One rise anywhere is enough, so
      // a bubble that drops between steps does not fail the test.
      if (lastY.size() == d->getBubbles().size() && bubble->getPositionY() > lastY[i]) rose = true;
    }
    lastY.clear();
    for (const engine::Sprite* bubble : d->getBubbles()) lastY.push_back(bubble->getPositionY());
    for (const engine::Sprite* speck : d->getSpecks()) {
      EXPECT_GE(speck->getPositionY(), 60.f);
      EXPECT_LE(speck->getPositionY(), kArea.height);
      EXPECT_GE(speck->getPositionX(), 0.f);
      EXPECT_LE(speck->getPositionX(), kArea.width);
    }
    // Shafts hang from the surface or above it and reach down into the picture.
    for (const engine::Sprite* shaft : d->getShafts()) EXPECT_GE(shaft->getPositionY(), kArea.height);
  }
  EXPECT_TRUE(rose);
}

TEST_F(SeaDepthTest, ShaftsLightTheWaterUnderTheSurfaceAndGlowsTheirSpot) {
  // Motes and vents are left out, so the pixels read below can only come from shafts, the glow or
  // the black background.
  SeaDepthLook look;
  look.shafts = 1.f;
  look.glows = {SeaDepthLook::Glow{Vec2(100.f, 90.f), 200.f, engine::Color3B(255, 80, 200)}};
  SeaDepth* d = depth(look);
  ASSERT_NE(d, nullptr);
  draw(d);
  sea_test::saveShot("sea_depth");
  int lit = 0;
  // Samples 120 columns, x = 4 to 956, in a row 40 points below the surface. Only more than 10
  // need light, as there are gaps between shafts.
  for (int x = 4; x < 960; x += 8) {
    const engine::Color4B c = test_support::readPixel(x, 500);
    lit += c.r + c.g + c.b > 30;
  }
  EXPECT_GT(lit, 10) << "the shafts show under the surface";
  const engine::Color4B glow = test_support::readPixel(100, 90);
  EXPECT_GT(glow.r, glow.g + 30) << "the glow takes its colour";
  // About 383 points from the glow's centre and near the bottom, so it should stay close to the
  // black the frame is cleared to.
  const engine::Color4B away = test_support::readPixel(480, 40);
  EXPECT_LT(away.r + away.g + away.b, 30) << "nothing where no glow or shaft reaches";
}

}  // namespace
