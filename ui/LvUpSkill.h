// The five skills the upgrade dialog raises, in the order of its list, each
// with the fields of the upgrade table it reads (description and the price
// of the next level) and the player's level of it.
#pragma once

#include <string>

#include "data/ConfigTypes.h"
#include "data/UserInfo.h"

struct LvUpSkill {
  const char* type;              ///< "super", "fz", "aim", "fast" or "pause"
  std::string stLvUpInfo::*des;  ///< description of a level
  int stLvUpInfo::*coin;         ///< price of going from that level to the next
  int (UserInfo::*getLv)() const;
  void (UserInfo::*setLv)(int);
};

namespace ui {

/// Number of skills in the upgrade list.
constexpr int kLvUpSkillCount = 5;
/// The skills in list order: super mode, side cannons, aim, speed, time stop.
const LvUpSkill* lvUpSkills();
/// The skill of that type, or nullptr.
const LvUpSkill* findLvUpSkill(const std::string& type);

}  // namespace ui
