// The combo meter without a scene: the level rises when the power reaches the
// bar's size (the power kept whole on the next level's bar), stops at the bar's
// size on the top level, resets below 1, and decays a `combo_num` thousandth
// of its bar every `combo_time` until the combo is over.
#include "game/ComboMeter.h"

#include <gtest/gtest.h>

#include "PlayTestEnv.h"

namespace {

class ComboMeterTest : public ::testing::Test {
 protected:
  ComboMeterTest() {
    // Level: bar size, coin and fish bonus, decay step (ms), decay per step (thousandths).
    Config::_mapComboInfo.clear();
    addLevel(0, 100, 1000, 500);
    addLevel(1, 300, 500, 100);
    addLevel(2, 400, 250, 250);
    _meter.reset();
  }
  static void addLevel(int lv, int power, int time, int num) {
    stComboInfo info;
    info.lv = lv;
    info.power = power;
    info.combo_time = time;
    info.combo_num = num;
    Config::_mapComboInfo[lv] = info;
  }
  play_test::TableScope _tables;
  ComboMeter _meter;
};

TEST_F(ComboMeterTest, PowerRaisesTheLevelOneStepAtATimeUpToTheTop) {
  const struct {
    const char* name;
    std::vector<int> powers;  ///< set in turn from rest
    int level, power, top;
  } cases[] = {
      {"below the bar", {60}, 0, 60, 100},
      {"the bar reached", {100}, 1, 100, 300},
      {"past the bar: the power is kept whole on the next bar", {250}, 1, 250, 300},
      {"far past it: still one level", {1000}, 1, 1000, 300},
      {"the next bar filled", {250, 320}, 2, 320, 400},
      {"the top level stops at its bar", {250, 320, 900}, 2, 400, 400},
      {"falling back keeps the level", {250, 120}, 1, 120, 300},
      {"below 1 the combo is over", {250, 320, 0}, 0, 0, 100},
      {"a negative power too", {250, -5}, 0, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _meter.reset();
    for (const int p : c.powers) _meter.setPower(p);
    EXPECT_EQ(_meter.level(), c.level);
    EXPECT_EQ(_meter.power(), c.power);
    EXPECT_EQ(_meter.top(), c.top);
  }
}

TEST_F(ComboMeterTest, AResetStopsTheComboAndStartsLevelZerosClock) {
  _meter.start();
  _meter.setNum(7);
  _meter.setPower(250);
  ASSERT_TRUE(_meter.running());
  _meter.setPower(0);
  EXPECT_FALSE(_meter.running());
  EXPECT_EQ(_meter.num(), 0);
  EXPECT_EQ(_meter.level(), 0);
  EXPECT_FLOAT_EQ(_meter.time(), 1.f);
}

TEST_F(ComboMeterTest, TheBarDecaysStepByStepUntilTheComboIsOver) {
  // Level 1: 10 % of 300 every 0.5 s.
  _meter.start();
  _meter.setPower(250);
  int steps = 0;
  std::vector<int> seen;
  // The first step comes after level 0's second (the clock of the reset), then every 0.5 s.
  const float dt = 1.f / 60.f;
  for (int frame = 0; frame < 60 * 10 && _meter.running(); ++frame) {
    if (!_meter.tick(dt)) continue;
    ++steps;
    _meter.setPower(_meter.decayed());
    seen.push_back(_meter.power());
  }
  EXPECT_EQ(seen, (std::vector<int>{220, 190, 160, 130, 100, 70, 40, 10, 0}));
  EXPECT_FALSE(_meter.running());
  EXPECT_EQ(_meter.level(), 0) << "the combo is over";
  EXPECT_EQ(steps, 9);
}

TEST_F(ComboMeterTest, TheDecayClockRunsAtTheCurrentLevelsStep) {
  _meter.start();
  // One level a call: 320 passes level 0's bar, then level 1's.
  _meter.setPower(320);
  ASSERT_EQ(_meter.level(), 1);
  _meter.setPower(320);
  ASSERT_EQ(_meter.level(), 2);
  ASSERT_TRUE(_meter.tick(1.f)) << "level 0's clock of 1 s ran out";
  EXPECT_FLOAT_EQ(_meter.time(), 0.25f) << "restarted on level 2's step";
  EXPECT_FALSE(_meter.tick(0.2f));
  EXPECT_TRUE(_meter.tick(0.1f));
  EXPECT_EQ(_meter.decayed(), 320 - 100) << "a quarter of the 400 bar";
}

}  // namespace
