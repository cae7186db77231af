// The upgrade table's columns and the player's levels, per skill.
#include "ui/LvUpSkill.h"

namespace ui {
namespace {

// Maps each skill's type string to member pointers, so that callers handle all skills with the
// same code. The number of entries must equal kLvUpSkillCount: a spare slot would hold a null
// type, which findLvUpSkill cannot compare.
const LvUpSkill kSkills[kLvUpSkillCount] = {
    {"super", &stLvUpInfo::super_des, &stLvUpInfo::super_coin, &UserInfo::getSuperLv, &UserInfo::setSuperLv},
    {"fz", &stLvUpInfo::fz_des, &stLvUpInfo::fz_coin, &UserInfo::getFzLv, &UserInfo::setFzLv},
    {"aim", &stLvUpInfo::aim_des, &stLvUpInfo::aim_coin, &UserInfo::getAimLv, &UserInfo::setAimLv},
    {"fast", &stLvUpInfo::speed_des, &stLvUpInfo::speed_coin, &UserInfo::getFastLv, &UserInfo::setFastLv},
    {"pause", &stLvUpInfo::pause_des, &stLvUpInfo::pause_coin, &UserInfo::getPauseLv, &UserInfo::setPauseLv},
};

}  // namespace

const LvUpSkill* lvUpSkills() { return kSkills; }

// Matches the whole string, case included. The result points into the static table, so callers
// must not free it.
const LvUpSkill* findLvUpSkill(const std::string& type) {
  for (const LvUpSkill& skill : kSkills)
    if (type == skill.type) return &skill;
  return nullptr;
}

}  // namespace ui
