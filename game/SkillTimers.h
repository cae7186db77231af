// The timed skills' numbers as plain rules the play scene calls: what the
// upgrade table gives each skill at the player's upgrade levels, and how a
// running skill's time runs out in the frame update.
#pragma once

class UserInfo;

/// What the skills are worth at the player's upgrade levels (a level the
/// upgrade table lacks gives 0 s; the side cannons never shoot below x1).
struct SkillLevels {
  float pause = 0.f;  ///< seconds the fish stand still
  float fast = 0.f;   ///< seconds of rapid fire
  float aim = 0.f;    ///< seconds of the aim bonus
  float super = 0.f;  ///< seconds of the super mode
  int fzPer = 1;      ///< the side cannons' shot multiplier
};

/// The upgrade table's values at `player`'s level of each skill.
SkillLevels skillLevels(const UserInfo& player);

/// One frame of a running skill's clock: `left` runs down by dt and the skill
/// ends (`on` cleared, true returned) on the first frame it is below zero.
/// A skill that is off, or a frozen frame (dt 0), changes nothing.
bool runDown(bool& on, float& left, float dt);
