// The skills' states without a scene: the busy rule over every state that
// keeps a skill from starting, the armed special cannons firing once, and a
// frame of the clocks that ends each timed skill on its first frame below
// zero and fires the side cannons' volleys on their interval.
#include "game/SkillState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SkillStateTest, TheBusyRuleKeepsOtherSkillsOutWhileOneIsOn) {
  const struct {
    const char* name;
    std::function<void(SkillState&)> start;
    bool busy, superMayStart, vortexTurning;
  } cases[] = {
      {"nothing on", [](SkillState&) {}, false, true, false},
      {"rapid fire", [](SkillState& s) { s.startFast(5.f); }, true, false, false},
      {"aim", [](SkillState& s) { s.startAim(5.f); }, true, false, false},
      {"time stop", [](SkillState& s) { s.stopFish(); }, true, false, false},
      {"super mode", [](SkillState& s) { s.startSuper(5.f); }, true, true, false},
      {"armed vortex", [](SkillState& s) { s.armVortex(); }, true, true, false},
      {"turning vortex", [](SkillState& s) { s.armVortex(), s.fireVortex(), s.stopFish(); }, true, false, true},
      {"armed laser", [](SkillState& s) { s.armLaser(); }, true, true, false},
      {"side cannons alone", [](SkillState& s) { s.startFz(5.f); }, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkillState skills;
    c.start(skills);
    EXPECT_EQ(skills.isSpTime(), c.busy);
    EXPECT_EQ(skills.canStartSuper(), c.superMayStart);
    EXPECT_EQ(skills.isVortexTurning(), c.vortexTurning);
  }
}

TEST(SkillStateTest, AnArmedCannonFiresOnceAndItsCannonStaysUntilItsEnd) {
  SkillState skills;
  EXPECT_FALSE(skills.fireVortex());
  skills.armVortex();
  EXPECT_TRUE(skills.fireVortex());
  EXPECT_FALSE(skills.fireVortex());
  EXPECT_TRUE(skills.isSpWeapon()) << "the vortex cannon works on until the vortex is over";
  skills.endVortex();
  EXPECT_FALSE(skills.isSpWeapon());

  skills.armLaser();
  EXPECT_TRUE(skills.isLaserReady());
  EXPECT_TRUE(skills.fireLaser());
  EXPECT_FALSE(skills.fireLaser());
  EXPECT_TRUE(skills.isSpWeapon());
  skills.endLaser();
  EXPECT_FALSE(skills.isSpWeapon());
  EXPECT_FALSE(skills.isSpTime());
}

TEST(SkillStateTest, AFrameEndsEachTimedSkillOnItsFirstFrameBelowZero) {
  SkillState skills;
  skills.startFast(0.5f);
  skills.startAim(1.f);
  skills.startSuper(1.5f);
  const struct {
    float dt;
    bool fast, aim, super;
  } frames[] = {
      {0.f, false, false, false},   // a frozen frame (a dialog is open)
      {0.5f, false, false, false},  // rapid fire exactly used up: still on
      {0.25f, true, false, false},
      {0.25f, false, false, false},
      {0.25f, false, true, false},
      {0.5f, false, false, true},
      {1.f, false, false, false},  // nothing left to end
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    const SkillState::FrameEnds ends = skills.update(frames[i].dt, 1.f);
    EXPECT_EQ(ends.fast, frames[i].fast);
    EXPECT_EQ(ends.aim, frames[i].aim);
    EXPECT_EQ(ends.super, frames[i].super);
  }
  EXPECT_FALSE(skills.isFast() || skills.isAim() || skills.isSuper());
}

TEST(SkillStateTest, TheSideCannonsFireOnTheirIntervalUntilTheirTimeRunsOut) {
  SkillState skills;
  skills.setFzShootTime(0.3f);
  EXPECT_FALSE(skills.update(1.f, 0.4f).fzVolley) << "off, the volley clock stands";
  skills.startFz(1.f);
  int volleys = 0;
  bool ended = false;
  for (int frame = 0; frame < 12 && !ended; ++frame) {
    const SkillState::FrameEnds ends = skills.update(0.1f, 0.4f);
    volleys += ends.fzVolley;
    ended = ends.fz;
    EXPECT_FALSE(ends.fz && ends.fzVolley) << "no volley on the frame they go";
  }
  // Volleys at 0.3 s (where the clock stood) and then 0.4 s apart: 0.3, 0.7.
  EXPECT_EQ(volleys, 2);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(skills.isFz());
}

}  // namespace
