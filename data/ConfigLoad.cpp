// Reading the data tables under "gres/dat/" into Config's maps. Each file
// object becomes a fresh record (numbers 0, texts empty) filled key by key;
// a later record with the same key replaces the earlier one.
//
// Index: [SECTION] items, coins, fish, shoals, weapons, bullets, combos,
//        upgrades, levels, paths, tasks, common, messages, shop
#include <rapidjson/document.h>

#include "data/Config.h"
#include "gex/JsonRead.h"
#include "gex/ConfigMgr.h"
#include "gex/LayoutText.h"

using gex::json::asInt;
using gex::json::asString;
using gex::json::getArray;
using gex::json::getClampedInt;
using gex::json::getInt;
using gex::json::getPoint;
using gex::json::getScaled;
using gex::json::getString;
using rapidjson::Value;

namespace {

// [SECTION] bounds
// Numbers that size what the sea holds are brought into a range where they
// are read, so a damaged or hand-edited table can slow the game or empty the
// sea but never make it build thousands of fish a second. The game's own
// tables lie well inside (shoals of at most 7 fish, 4 shoals a pass, 26 fish
// on screen, 2 rebounds).

/// Most fish one shoal brings.
constexpr int kMostShoalFish = 30;
/// Most times a bullet bounces off the screen's edge.
constexpr int kMostRebounds = 20;
/// Bounds of the common values that size the sea: id, least, most.
struct CommonBound {
  const char* id;
  int least;
  int most;
};
constexpr CommonBound kCommonBounds[] = {
    {"fish_born_num", 0, 12},       // shoals a spawning pass sends
    {"fish_max_limit", 0, 80},      // fish swimming at once
    {"fish_born_time", 0, 600000},  // milliseconds between passes (a pass a frame at most)
};


// Returns a reference into a document held by ConfigMgr, not a copy. The loaders therefore copy
// what they need into records, which stay valid once the documents are purged.
const Value& openTable(const char* path) { return gex::ConfigMgr::sharedConfigMgr()->open(path); }

/// Calls fn for every object of a table whose root is an array of objects.
template <typename Fn>
void forEachRecord(const char* path, Fn fn) {
  const Value& root = openTable(path);
  // A root of another kind ends the load quietly. As the loaders clear their map first, the table
  // is then empty rather than left with old records.
  if (!root.IsArray()) return;
  for (const Value& obj : root.GetArray())
    if (obj.IsObject()) fn(obj);
}

// A missing key gives an empty list. Each element yields exactly one number, so positions match
// the file, which loadShop relies on to pair its parallel arrays.
std::vector<int> readIntList(const Value& obj, const char* key) {
  std::vector<int> out;
  if (const Value* arr = getArray(obj, key))
    for (const Value& v : arr->GetArray()) out.push_back(asInt(v));
  return out;
}

// The text counterpart of readIntList: one string per element in file order, and an empty list
// when the key has no array.
std::vector<std::string> readTextList(const Value& obj, const char* key) {
  std::vector<std::string> out;
  if (const Value* arr = getArray(obj, key))
    for (const Value& v : arr->GetArray()) out.push_back(asString(v));
  return out;
}

// [SECTION] items
void loadItems() {
  // Clearing first lets loadTables run repeatedly: an id no longer in the file disappears instead
  // of surviving from the previous load.
  Config::_mapItemInfo.clear();
  forEachRecord("gres/dat/item.dat", [](const Value& o) {
    stItemInfo r;
    r.id = getString(o, "id");
    r.icon = getString(o, "icon");
    r.icon1 = getString(o, "icon1");
    r.name = getString(o, "name");
    r.des = getString(o, "des");
    Config::_mapItemInfo[r.id] = r;
  });
}

// [SECTION] coins
void loadCoins() {
  // The map sorts by coin amount, and Config::getCoinCath depends on that order to find the
  // largest amount not above a given count.
  Config::_coinInfo.clear();
  forEachRecord("gres/dat/coin.dat",
                [](const Value& o) { Config::_coinInfo[getInt(o, "coin")] = getInt(o, "catch"); });
}

// [SECTION] fish
void loadFish() {
  Config::_mapFishInfo.clear();
  forEachRecord("gres/dat/fish.dat", [](const Value& o) {
    stFishInfo r;
    r.lv = getInt(o, "lv");
    r.coin = getInt(o, "coin");
    r.exp = getInt(o, "exp");
    r.combo = getInt(o, "combo");
    r.power = getInt(o, "power");
    r.att = getInt(o, "att");
    // The trailing underscore is needed because catch is a C++ keyword; the key in the file has
    // none.
    r.catch_ = getInt(o, "catch");
    r.limit = getInt(o, "limit");
    r.ani = getString(o, "ani");
    r.ani_catch = getString(o, "ani_catch");
    r.catch_chances = readIntList(o, "catch_chances");
    // Every member of every object in "drops" is one drop: item id -> chance.
    if (const Value* drops = getArray(o, "drops")) {
      // The grouping is flattened: [{"a": 5, "b": 10}, {"c": 3}] becomes three drops in that
      // order, and an element that is not an object is skipped.
      for (const Value& group : drops->GetArray()) {
        if (!group.IsObject()) continue;
        for (const auto& m : group.GetObject()) {
          stDropInfo d;
          // The whole item record is copied, so items must already be loaded. An unknown id still
          // adds a drop, carrying the default item record, and a later change to the item map does
          // not reach drops already built.
          d.item = Config::getItemInfo(asString(m.name));
          d.num = asInt(m.value);
          r.drops.push_back(d);
        }
      }
    }
    Config::_mapFishInfo[r.lv] = r;
  });
}

// [SECTION] shoals
void loadShoals(const char* path, std::map<int, stShoalInfo>& table) {
  table.clear();
  forEachRecord(path, [&table](const Value& o) {
    stShoalInfo r;
    r.lv = getInt(o, "lv");
    r.fish_lv = getInt(o, "fish_lv");
    r.min_num = getClampedInt(o, "min_num", 0, kMostShoalFish);
    r.max_num = getClampedInt(o, "max_num", 0, kMostShoalFish);
    r.type = getInt(o, "type");
    r.speed = getScaled(o, "speed", 10000.f);
    r.paths = readTextList(o, "paths");
    table[r.lv] = r;
  });
}

// [SECTION] weapons
void loadWeapons() {
  Config::_mapWeaponInfo.clear();
  forEachRecord("gres/dat/weapon.dat", [](const Value& o) {
    stWeaponInfo r;
    r.lv = getInt(o, "lv");
    r.coin = getInt(o, "coin");
    r.limit_lv = getInt(o, "limit_lv");
    r.bullet_lv = getInt(o, "bullet_lv");
    r.speed = getScaled(o, "speed", 10000.f);
    r.shoot = getScaled(o, "shoot", 10000.f);
    r.power = getInt(o, "power");
    r.super = getInt(o, "super");
    r.ani_att = getString(o, "ani_att");
    r.gui = getString(o, "gui");
    r.icon = getString(o, "icon");
    r.shoot_sound = getString(o, "shoot_sound");
    Config::_mapWeaponInfo[r.lv] = r;
  });
}

// [SECTION] bullets
void loadBullets() {
  Config::_mapBulletInfo.clear();
  forEachRecord("gres/dat/bullet.dat", [](const Value& o) {
    stBulletInfo r;
    r.lv = getInt(o, "lv");
    r.catch_type = getInt(o, "catch_type");
    r.type = getInt(o, "type");
    r.return_num = getClampedInt(o, "return_num", 0, kMostRebounds);
    r.check_time = getScaled(o, "check_time", 10000.f);
    r.gui_net = getString(o, "gui_net");
    r.gui = getString(o, "gui");
    r.par = getString(o, "par");
    Config::_mapBulletInfo[r.lv] = r;
  });
}

// [SECTION] combos
void loadCombos() {
  Config::_mapComboInfo.clear();
  forEachRecord("gres/dat/combo.dat", [](const Value& o) {
    stComboInfo r;
    r.lv = getInt(o, "lv");
    r.coin = getInt(o, "coin");
    r.fish = getInt(o, "fish");
    r.power = getInt(o, "power");
    r.combo_time = getInt(o, "combo_time");
    r.combo_num = getInt(o, "combo_num");
    Config::_mapComboInfo[r.lv] = r;
  });
}

// [SECTION] upgrades
void loadLvUps() {
  Config::_mapLvUpInfo.clear();
  forEachRecord("gres/dat/lvup.dat", [](const Value& o) {
    // Skill durations are milliseconds in the file, whole seconds in the record.
    auto seconds = [&o](const char* key) { return getInt(o, key) / 1000; };
    stLvUpInfo r;
    r.lv = getInt(o, "lv");
    // The division is between integers and drops the remainder: 2500 in the file becomes 2, and
    // anything from 0 to 999 becomes 0.
    r.pause = seconds("pause");
    r.pause_coin = getInt(o, "pause_coin");
    r.pause_des = getString(o, "pause_des");
    r.speed = seconds("speed");
    r.speed_coin = getInt(o, "speed_coin");
    r.speed_des = getString(o, "speed_des");
    r.aim = seconds("aim");
    r.aim_coin = getInt(o, "aim_coin");
    r.aim_des = getString(o, "aim_des");
    // Unlike the other four skills, this value is stored as it stands, without the division by
    // 1000.
    r.fz = getInt(o, "fz");
    r.fz_coin = getInt(o, "fz_coin");
    r.fz_des = getString(o, "fz_des");
    r.super = seconds("super");
    r.super_coin = getInt(o, "super_coin");
    r.super_des = getString(o, "super_des");
    Config::_mapLvUpInfo[r.lv] = r;
  });
}

// [SECTION] levels
void loadUserLvs() {
  Config::_mapUserLvInfo.clear();
  forEachRecord("gres/dat/user_lv.dat", [](const Value& o) {
    stUserLvInfo r;
    r.lv = getInt(o, "lv");
    r.exp = getInt(o, "exp");
    r.catch_ = getInt(o, "catch");
    r.per = getInt(o, "per");
    r.open_weapon = getInt(o, "open_weapon");
    r.open_per = getInt(o, "open_per");
    r.close_per = getInt(o, "close_per");
    r.open_item = getString(o, "open_item");
    // The level is the key, so the order of the records in the file does not matter, but two
    // records with the same level leave only the last.
    Config::_mapUserLvInfo[r.lv] = r;
  });
}

// [SECTION] paths
void loadPaths() {
  Config::_mapPathInfo.clear();
  // The root is an object: path name -> array of bezier segments.
  const Value& root = openTable("gres/dat/path.dat");
  if (!root.IsObject()) return;
  for (const auto& m : root.GetObject()) {
    std::vector<stPathInfo> segments;
    // A path whose value is not an array is still entered under its name, with no segments.
    if (m.value.IsArray()) {
      for (const Value& s : m.value.GetArray()) {
        stPathInfo p;
        // Each segment is a cubic curve: two end points and the two control points between them.
        p.start = getPoint(s, "start");
        p.con1 = getPoint(s, "con1");
        p.con2 = getPoint(s, "con2");
        p.end = getPoint(s, "end");
        p.type = getInt(s, "type");
        p.param = getInt(s, "param");
        // Segments keep the order of the file, which is the only record of their sequence.
        segments.push_back(p);
      }
    }
    Config::_mapPathInfo[asString(m.name)] = segments;
  }
}

// [SECTION] tasks
void loadTasks() {
  Config::_mapTaskInfo.clear();
  forEachRecord("gres/dat/task.dat", [](const Value& o) {
    stTaskInfo r;
    r.id = getInt(o, "id");
    r.icon = getString(o, "icon");
    r.star = getInt(o, "star");
    r.type = getInt(o, "type");
    r.need1 = getInt(o, "need1");
    r.need2 = getInt(o, "need2");
    // "reward" is [item id, amount]; the item record is copied now.
    const Value* reward = getArray(o, "reward");
    // An element is read only when size() counts it. A reward of ["x"] sets the item and leaves
    // the amount at its default, and an absent one leaves both at theirs.
    if (gex::json::size(reward) > 0) r.reward = Config::getItemInfo(asString((*reward)[0]));
    if (gex::json::size(reward) > 1) r.reward_count = asInt((*reward)[1]);
    r.des = getString(o, "des");
    Config::_mapTaskInfo[r.id] = r;
  });
}

// [SECTION] common
void loadCommon() {
  Config::_mapCommonInfo.clear();
  forEachRecord("gres/dat/common.dat", [](const Value& o) {
    const std::string id = getString(o, "id");
    int value = getInt(o, "value");
    for (const CommonBound& b : kCommonBounds)
      if (id == b.id) value = getClampedInt(o, "value", b.least, b.most);
    Config::_mapCommonInfo[id] = value;
  });
}

// [SECTION] messages
void loadMess() {
  Config::_mapMessInfo.clear();
  Config::_mapMessTexts.clear();
  forEachRecord("gres/dat/mess.dat", [](const Value& o) {
    // "des" is the English text; each language has a key of its own code.
    std::map<std::string, std::string>& texts = Config::_mapMessTexts[getString(o, "id")];
    for (const auto& m : o.GetObject())
      if (m.value.IsString() && asString(m.name) != "id") texts[asString(m.name)] = asString(m.value);
  });
  Config::setLanguage(Config::getLanguage());
  // Layouts name their labels' texts by message id too.
  gex::setLayoutTextSource(&Config::getText);
}

// [SECTION] shop
void loadShop() {
  Config::_mapShopInfo.clear();
  forEachRecord("gres/dat/shop.dat", [](const Value& o) {
    stShopInfo r;
    r.id = getInt(o, "id");
    // One good per "item_id" element; the parallel arrays may be shorter.
    const std::vector<std::string> ids = readTextList(o, "item_id");
    const std::vector<std::string> icons = readTextList(o, "icon");
    const std::vector<std::string> names = readTextList(o, "name");
    const std::vector<int> nums = readIntList(o, "num");
    // "item_id" alone sets the number of goods: with three ids and two entries in "num", the third
    // good is still added and keeps its default count. Surplus entries in the other arrays are
    // ignored.
    for (size_t i = 0; i < ids.size(); ++i) {
      sGoodsInfo g;
      g.item_id = ids[i];
      if (i < icons.size()) g.icon = icons[i];
      if (i < names.size()) g.name = names[i];
      if (i < nums.size()) g.num = nums[i];
      r.goods.push_back(g);
    }
    r.price = getInt(o, "price");
    r.pay = getInt(o, "pay");
    r.shop_state = getInt(o, "shop_state");
    r.des = getString(o, "des");
    r.pay_mess = getString(o, "pay_mess");
    // The map is ordered by id, which gives the shop lookups in Config their ascending order, so
    // "first offer" means the lowest id and not the first in the file.
    Config::_mapShopInfo[r.id] = r;
  });
}

}  // namespace

namespace {

void loadShoalTable() { loadShoals("gres/dat/shoal.dat", Config::_mapShoalInfo); }
void loadSpShoalTable() { loadShoals("gres/dat/spshoal.dat", Config::_mapSpShoalInfo); }

/// Every table in load order: items first, since fish drops and task rewards copy item records.
const struct {
  const char* path;
  void (*load)();
} kTables[] = {
    {"gres/dat/item.dat", loadItems},       {"gres/dat/coin.dat", loadCoins},
    {"gres/dat/fish.dat", loadFish},        {"gres/dat/shoal.dat", loadShoalTable},
    {"gres/dat/spshoal.dat", loadSpShoalTable}, {"gres/dat/weapon.dat", loadWeapons},
    {"gres/dat/bullet.dat", loadBullets},   {"gres/dat/combo.dat", loadCombos},
    {"gres/dat/lvup.dat", loadLvUps},       {"gres/dat/user_lv.dat", loadUserLvs},
    {"gres/dat/path.dat", loadPaths},       {"gres/dat/task.dat", loadTasks},
    {"gres/dat/common.dat", loadCommon},    {"gres/dat/mess.dat", loadMess},
    {"gres/dat/shop.dat", loadShop},
};

}  // namespace

void Config::loadTables() {
  for (const auto& table : kTables) table.load();
}

bool Config::loadTable(const std::string& path) {
  for (const auto& table : kTables) {
    if (path != table.path) continue;
    table.load();
    return true;
  }
  return false;
}

void Config::clearTables() {
  _mapFishInfo.clear();
  _mapShoalInfo.clear();
  _mapSpShoalInfo.clear();
  _mapPathInfo.clear();
  _mapWeaponInfo.clear();
  _mapBulletInfo.clear();
  _mapComboInfo.clear();
  _coinInfo.clear();
  _mapUserLvInfo.clear();
  _mapLvUpInfo.clear();
  _mapItemInfo.clear();
  _mapTaskInfo.clear();
  _mapCommonInfo.clear();
  _mapMessInfo.clear();
  _mapMessTexts.clear();
  _mapShopInfo.clear();
}
