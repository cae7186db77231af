// The state fingerprint of recorded sessions: the checksum is FNV-1a over
// the five values as little-endian 32-bit words (values worked out by hand
// in the table, so a changed function shows here before old session files
// stop matching), every value moves it, and with no sea running the sample
// is the player record with no fish and no bullets.
#include "app/StateChecksum.h"

#include <gtest/gtest.h>

#include "data/Config.h"
#include "engine/director/Director.h"

namespace {

using app::StateSample;

TEST(StateChecksum, IsFnv1aOverTheFiveValuesInOrder) {
  const struct {
    StateSample sample;
    uint32_t sum;
  } cases[] = {
      {{0, 0, 0, 0, 0}, 3120489557u},
      {{50000, 0, 6, 0, 0}, 2354458082u},
      {{-1, 2, 3, 4, 5}, 3616493873u},
  };
  for (const auto& c : cases) EXPECT_EQ(app::stateChecksum(c.sample), c.sum) << c.sample.coins;
}

TEST(StateChecksum, EachValueMovesTheSum) {
  const StateSample base{1000, 40, 2, 12, 3};
  const uint32_t sum = app::stateChecksum(base);
  for (int field = 0; field < 5; ++field) {
    StateSample changed = base;
    int* values[] = {&changed.coins, &changed.experience, &changed.level, &changed.fishAlive, &changed.bulletsAlive};
    *values[field] += 1;
    EXPECT_NE(app::stateChecksum(changed), sum) << "field " << field;
    EXPECT_NE(changed, base);
  }
  StateSample swapped = base;
  std::swap(swapped.fishAlive, swapped.bulletsAlive);
  EXPECT_NE(app::stateChecksum(swapped), sum) << "the order counts";
}

TEST(StateChecksum, WithNoSeaTheSampleIsThePlayerRecordAlone) {
  engine::Director::resetInstance();
  Config::_userInfo.setLv(1);
  Config::_userInfo.setCoin(1234);
  const StateSample s = app::sampleState();
  EXPECT_EQ(s.coins, 1234);
  EXPECT_EQ(s.level, Config::_userInfo.getLv());
  EXPECT_EQ(s.experience, Config::_userInfo.getExp());
  EXPECT_EQ(s.fishAlive, 0);
  EXPECT_EQ(s.bulletsAlive, 0);
}

}  // namespace
