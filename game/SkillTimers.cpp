/*
 * Reads the timed skills' strengths from the upgrade table and counts a running skill down.
 */
#include "game/SkillTimers.h"

#include <algorithm>

#include "data/Config.h"

SkillLevels skillLevels(const UserInfo& player) {
  SkillLevels levels;
  levels.pause = static_cast<float>(Config::getLvUpInfo(player.getPauseLv()).pause);
  levels.fast = static_cast<float>(Config::getLvUpInfo(player.getFastLv()).speed);
  levels.aim = static_cast<float>(Config::getLvUpInfo(player.getAimLv()).aim);
  levels.super = static_cast<float>(Config::getLvUpInfo(player.getSuperLv()).super);
  // Side-cannon nets pay at this multiplier: 0 would make their catches worthless.
  levels.fzPer = std::max(1, Config::getLvUpInfo(player.getFzLv()).fz);
  return levels;
}

bool runDown(bool& on, float& left, float dt) {
  if (!on) return false;
  left -= dt;
  // Exactly zero still counts as running: 0.5 left and a frame of 0.5 keeps the skill on, and the
  // next frame with time in it ends it.
  if (left >= 0.f) return false;
  on = false;
  return true;
}
