// Coins on their way to the counter: flights to be credited count as
// flying until they land or the sea is left (all land at once, and only
// once); the "+N" label sums what landed and shows it at most every half
// second.
#include "game/CoinFlights.h"

#include <gtest/gtest.h>

namespace {

TEST(CoinFlights, FlyingCoinsLandOneByOneOrAllAtOnce) {
  CoinFlights flights;
  EXPECT_EQ(flights.landAll(), 0);
  flights.takeOff(30);
  flights.takeOff(5);
  flights.land(30);
  EXPECT_EQ(flights.flying(), 5);
  flights.takeOff(7);
  EXPECT_EQ(flights.landAll(), 12);
  EXPECT_EQ(flights.flying(), 0);
  EXPECT_EQ(flights.landAll(), 0) << "nothing is credited twice";
}

TEST(CoinFlights, TheLabelShowsWhatLandedAtMostEveryHalfSecond) {
  CoinFlights flights;
  flights.addPending(3);
  EXPECT_EQ(flights.takeDue(), 0) << "the first half second has not passed";
  flights.tick(0.3f);
  flights.addPending(4);
  EXPECT_EQ(flights.takeDue(), 0);
  flights.tick(0.3f);
  EXPECT_EQ(flights.takeDue(), 7) << "both landings in one label";
  EXPECT_EQ(flights.pending(), 0);
  flights.addPending(2);
  flights.tick(0.4f);
  EXPECT_EQ(flights.takeDue(), 0) << "the interval starts again when the label shows";
  flights.tick(0.2f);
  EXPECT_EQ(flights.takeDue(), 2);
  flights.tick(1.f);
  EXPECT_EQ(flights.takeDue(), 0) << "nothing landed, nothing to show";
}

}  // namespace
