// The state fingerprint of recorded sessions: the checksum is FNV-1a over
// the five values and the detail as little-endian 32-bit words (values
// worked out by hand in the table, so a changed function shows here before
// old session files stop matching), every value moves it, with no sea
// running the sample is the player record with no fish and no bullets, and
// the detail sees every field of the record and the random source.
#include "app/StateChecksum.h"

#include <gtest/gtest.h>

#include "data/Config.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"

namespace {

using app::StateSample;

TEST(StateChecksum, IsFnv1aOverTheSixValuesInOrder) {
  const struct {
    StateSample sample;
    uint32_t sum;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, 3803845797u},
      {{50000, 0, 6, 0, 0, 0}, 165390850u},
      {{-1, 2, 3, 4, 5, 0}, 3656086337u},
      {{1, 2, 3, 4, 5, 0xdeadbeefu}, 3414416394u},
  };
  for (const auto& c : cases) EXPECT_EQ(app::stateChecksum(c.sample), c.sum) << c.sample.coins;
}

TEST(StateChecksum, EachValueMovesTheSum) {
  const StateSample base{1000, 40, 2, 12, 3};
  const uint32_t sum = app::stateChecksum(base);
  for (int field = 0; field < 6; ++field) {
    StateSample changed = base;
    int* values[] = {&changed.coins, &changed.experience, &changed.level, &changed.fishAlive, &changed.bulletsAlive};
    if (field < 5)
      *values[field] += 1;
    else
      changed.detail += 1;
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

TEST(StateChecksum, TheDetailSeesTheWholeRecordAndTheRandomSource) {
  engine::Director::resetInstance();
  Config::_userInfo = UserInfo();
  const uint32_t base = app::sampleState().detail;
  EXPECT_EQ(app::sampleState().detail, base) << "sampling changes nothing";
  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"time-stop items", [] { Config::_userInfo.setPauseItem(4); }},
      {"an upgrade level", [] { Config::_userInfo.setFzLv(2); }},
      {"the newbie flag", [] { Config::_userInfo.setNewbie(true); }},
      {"a task", [] { Config::_userInfo.setTaskState(3, 1); }},
      {"an item lock", [] { Config::_userInfo.addLockItems("aim"); }},
      {"a draw of the random source", [] { engine::Random::shared().nextRand(); }},
  };
  for (const auto& c : changes) {
    const uint32_t before = app::sampleState().detail;
    c.change();
    EXPECT_NE(app::sampleState().detail, before) << c.what;
  }
  Config::_userInfo = UserInfo();
}

}  // namespace
