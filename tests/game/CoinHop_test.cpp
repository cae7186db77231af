// A coin's hop without a scene: it appears within a coin's size of the catch,
// hops three to five coins high, waits under 0.2 s, flies to the counter at
// 500 points a second on a curve below the straight line; a coin shorter
// than a point hops from exactly one size off, without a division by zero;
// and a hop always takes four draws of the random source.
#include "game/CoinHop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"

namespace {

using engine::Vec2;

const Vec2 kCounter(200.f, 25.f);

TEST(CoinHopTest, ACoinHopsNearTheCatchAndFliesToTheCounter) {
  const uint32_t seed = 4711;
  SCOPED_TRACE("seed " + std::to_string(seed));
  engine::Random random(seed);
  const Vec2 from(600.f, 300.f);
  for (const float h : {10.f, 40.f, 65.5f}) {
    SCOPED_TRACE("height " + std::to_string(h));
    for (int i = 0; i < 200; ++i) {
      const CoinHop hop = planCoinHop(from, h, kCounter, random);
      EXPECT_GE(hop.start.x, from.x - h);
      EXPECT_LT(hop.start.x, from.x + 3.f * h);
      EXPECT_GE(hop.start.y, from.y - h);
      EXPECT_LT(hop.start.y, from.y + h);
      EXPECT_FLOAT_EQ(hop.top.x, hop.start.x);
      EXPECT_GE(hop.top.y - hop.start.y, 3.f * h);
      EXPECT_LT(hop.top.y - hop.start.y, 5.f * h);
      EXPECT_GE(hop.wait, 0.f);
      EXPECT_LT(hop.wait, 0.2f);
      const float across = kCounter.x - hop.start.x;
      EXPECT_FLOAT_EQ(hop.bend.x, hop.start.x + across / 10.f);
      EXPECT_FLOAT_EQ(hop.bend.y, hop.start.y - across / 5.f) << "the curve dips below the line";
      const float distance = std::hypot(kCounter.x - hop.start.x, kCounter.y - hop.start.y);
      EXPECT_NEAR(hop.flightTime, distance * 0.002f, 1e-4f);
      EXPECT_FLOAT_EQ(hop.total(), hop.wait + 0.5f + 0.2f + hop.flightTime);
    }
  }
}

TEST(CoinHopTest, ACoinShorterThanAPointHopsFromOneSizeOff) {
  engine::Random random(3);
  const Vec2 from(480.f, 270.f);
  for (const float h : {0.f, 0.2f}) {
    SCOPED_TRACE("height " + std::to_string(h));
    const CoinHop hop = planCoinHop(from, h, kCounter, random);
    EXPECT_FLOAT_EQ(hop.start.x, from.x - h);
    EXPECT_FLOAT_EQ(hop.start.y, from.y - h);
    EXPECT_FLOAT_EQ(hop.top.y, hop.start.y + 3.f * h);
  }
  // Half a point: two places across, one up.
  for (int i = 0; i < 20; ++i) {
    const CoinHop hop = planCoinHop(from, 0.5f, kCounter, random);
    EXPECT_TRUE(hop.start.x == 479.5f || hop.start.x == 480.5f) << hop.start.x;
    EXPECT_FLOAT_EQ(hop.start.y, 269.5f);
    EXPECT_FLOAT_EQ(hop.top.y, 271.f);
  }
  EXPECT_EQ(drawBelow(random, 0.99f), 0);
  EXPECT_EQ(drawBelow(random, -4.f), 0);
}

TEST(CoinHopTest, EveryHopTakesFourDraws) {
  for (const float h : {0.f, 0.5f, 40.f}) {
    SCOPED_TRACE("height " + std::to_string(h));
    engine::Random planned(99), counted(99);
    planCoinHop(Vec2(100.f, 100.f), h, kCounter, planned);
    for (int i = 0; i < 4; ++i) counted.nextRand();
    EXPECT_EQ(planned.nextRand(), counted.nextRand());
  }
}

}  // namespace
