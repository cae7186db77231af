// Config's tables and their lookups by key. A missing key gives the default
// record of its table; only getCommon and getMess remember the missing key.
#include "data/Config.h"

std::map<int, stFishInfo> Config::_mapFishInfo;
std::map<int, stShoalInfo> Config::_mapShoalInfo;
std::map<int, stShoalInfo> Config::_mapSpShoalInfo;
std::map<std::string, std::vector<stPathInfo>> Config::_mapPathInfo;
std::map<int, stWeaponInfo> Config::_mapWeaponInfo;
std::map<int, stBulletInfo> Config::_mapBulletInfo;
std::map<int, stComboInfo> Config::_mapComboInfo;
std::map<int, int> Config::_coinInfo;
std::map<int, stUserLvInfo> Config::_mapUserLvInfo;
std::map<int, stLvUpInfo> Config::_mapLvUpInfo;
std::map<std::string, stItemInfo> Config::_mapItemInfo;
std::map<int, stTaskInfo> Config::_mapTaskInfo;
std::map<std::string, int> Config::_mapCommonInfo;
std::map<std::string, std::string> Config::_mapMessInfo;
std::map<std::string, std::map<std::string, std::string>> Config::_mapMessTexts;
std::string Config::_language = "en";
std::map<int, stShopInfo> Config::_mapShopInfo;
UserInfo Config::_userInfo;
CoinLedger Config::_coinLedger;
bool Config::_userDirty = false;

namespace {
/// The record under `key`, or `fallback` when the table lacks it.
template <typename Map, typename Key>
typename Map::mapped_type lookup(const Map& table, const Key& key,
                                 typename Map::mapped_type fallback = {}) {
  auto it = table.find(key);
  return it == table.end() ? fallback : it->second;
}

/// A default record whose key field reads -1, the "no such entry" mark.
template <typename T>
T missingWithLv() {
  T r;
  r.lv = -1;
  return r;
}
}  // namespace

// [SECTION] fish, shoals, paths
stFishInfo Config::getFishInfo(int lv) { return lookup(_mapFishInfo, lv); }
int Config::getFishCount() { return static_cast<int>(_mapFishInfo.size()); }
stShoalInfo Config::getShoalInfo(int id) { return lookup(_mapShoalInfo, id); }
stShoalInfo Config::getSpShoalInfo(int id) { return lookup(_mapSpShoalInfo, id); }
int Config::getShoalCount() { return static_cast<int>(_mapShoalInfo.size()); }
int Config::getSpShoalCount() { return static_cast<int>(_mapSpShoalInfo.size()); }
std::vector<stPathInfo> Config::getPathInfo(const std::string& name) {
  return lookup(_mapPathInfo, name);
}

// [SECTION] weapons, bullets, combos, coins, levels
stWeaponInfo Config::getWeaponInfo(int lv) {
  return lookup(_mapWeaponInfo, lv, missingWithLv<stWeaponInfo>());
}
int Config::getWeaponCount() { return static_cast<int>(_mapWeaponInfo.size()); }
stBulletInfo Config::getBulletInfo(int lv) { return lookup(_mapBulletInfo, lv); }
stComboInfo Config::getComboInfo(int lv) {
  return lookup(_mapComboInfo, lv, missingWithLv<stComboInfo>());
}
stUserLvInfo Config::getUserLvInfo(int lv) { return lookup(_mapUserLvInfo, lv); }
stLvUpInfo Config::getLvUpInfo(int lv) {
  stLvUpInfo r = lookup(_mapLvUpInfo, lv, missingWithLv<stLvUpInfo>());
  for (std::string* des : {&r.pause_des, &r.speed_des, &r.aim_des, &r.fz_des, &r.super_des}) *des = getText(*des);
  return r;
}

int Config::getCoinCath(int coins) {
  // The last entry whose amount is not above `coins`.
  auto it = _coinInfo.upper_bound(coins);
  if (it == _coinInfo.begin()) return 0;
  return std::prev(it)->second;
}

// [SECTION] items, tasks, common values, messages
stItemInfo Config::getItemInfo(const std::string& id) {
  stItemInfo r = lookup(_mapItemInfo, id);
  r.des = getText(r.des);
  return r;
}
stTaskInfo Config::getTaskInfo(int id) {
  stTaskInfo r = lookup(_mapTaskInfo, id);
  r.des = getText(r.des);
  return r;
}
int Config::getCommon(const std::string& id) { return _mapCommonInfo[id]; }
std::string Config::getMess(const std::string& id) { return _mapMessInfo[id]; }
std::string Config::getText(const std::string& text) {
  auto it = _mapMessInfo.find(text);
  return it == _mapMessInfo.end() ? text : it->second;
}
