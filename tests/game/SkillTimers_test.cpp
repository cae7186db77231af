// The skills' clocks without a scene: durations and the side cannons'
// multiplier read from the upgrade table at each skill's own level, and a
// running skill that ends on the first frame its time is below zero.
#include "game/SkillTimers.h"

#include <gtest/gtest.h>

#include "PlayTestEnv.h"
#include "data/Config.h"

namespace {

// Writes two rows into the upgrade table and reads them back through skillLevels for players whose
// skills stand at different levels. The countdown is then driven by hand, one runDown call per
// case, with the switch and the remaining time passed in and changed in place. No scene or real
// clock takes part.
stLvUpInfo upgradeLevel(int lv, int pause, int speed, int aim, int fz, int super) {
  stLvUpInfo info;
  info.lv = lv;
  info.pause = pause;
  info.speed = speed;
  info.aim = aim;
  info.fz = fz;
  info.super = super;
  return info;
}

TEST(SkillTimersTest, EachSkillTakesTheUpgradeTableAtItsOwnLevel) {
  play_test::TableScope tables;
  // Leaves levels 1 and 2 as the only rows, which the case with level 9 depends on.
  Config::_mapLvUpInfo.clear();
  Config::_mapLvUpInfo[1] = upgradeLevel(1, 5, 8, 5, 1, 8);
  Config::_mapLvUpInfo[2] = upgradeLevel(2, 6, 9, 7, 2, 10);
  const struct {
    const char* name;
    int pauseLv, fastLv, aimLv, fzLv, superLv;
    // The expected values run pause, fast, aim, super, fzPer, while the levels before them list fz
    // ahead of super. With super at level 2 and fz at 1, the last two are 10 and 1. Without a row,
    // durations fall to 0 but the multiplier stays 1.
    SkillLevels want;
  } cases[] = {
      {"all at level 1", 1, 1, 1, 1, 1, {5.f, 8.f, 5.f, 8.f, 1}},
      {"each its own level", 2, 1, 2, 1, 2, {6.f, 8.f, 7.f, 10.f, 1}},
      {"side cannons at level 2", 1, 2, 1, 2, 1, {5.f, 9.f, 5.f, 8.f, 2}},
      {"levels past the table", 9, 9, 9, 9, 9, {0.f, 0.f, 0.f, 0.f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo player;
    player.setPauseLv(c.pauseLv);
    player.setFastLv(c.fastLv);
    player.setAimLv(c.aimLv);
    player.setFzLv(c.fzLv);
    player.setSuperLv(c.superLv);
    const SkillLevels got = skillLevels(player);
    EXPECT_FLOAT_EQ(got.pause, c.want.pause);
    EXPECT_FLOAT_EQ(got.fast, c.want.fast);
    EXPECT_FLOAT_EQ(got.aim, c.want.aim);
    EXPECT_FLOAT_EQ(got.super, c.want.super);
    EXPECT_EQ(got.fzPer, c.want.fzPer);
  }
}

TEST(SkillTimersTest, ASkillEndsOnTheFirstFrameItsTimeIsBelowZero) {
  const struct {
    const char* name;
    bool on;
    float left, dt;
    bool ends;
    float leftAfter;
  } cases[] = {
      {"time to spare", true, 1.f, 0.25f, false, 0.75f},
      {"exactly used up", true, 0.25f, 0.25f, false, 0.f},
      {"past its end", true, 0.1f, 0.25f, true, -0.15f},
      {"a frozen frame", true, 0.f, 0.f, false, 0.f},
      {"a skill that is off", false, -1.f, 0.25f, false, -1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool on = c.on;
    float left = c.left;
    // Zero still counts as running: 0.25 - 0.25 leaves exactly 0 and the skill stays on, while 0.1
    // - 0.25 = -0.15 ends it. A skill that is off neither loses time nor reports an end, even at
    // -1.
    EXPECT_EQ(runDown(on, left, c.dt), c.ends);
    EXPECT_EQ(on, c.on && !c.ends);
    EXPECT_FLOAT_EQ(left, c.leftAfter);
  }
}

}  // namespace
