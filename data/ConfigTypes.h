// The plain records of the game's data tables. Config copies them out by value;
// a default-constructed record (numbers 0, texts and lists empty) is what the
// loader starts each file object from. Two table columns are called "catch"
// in the files, which C++ reserves, so those fields are named catch_.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

/// One entry of the item catalogue.
struct stItemInfo {
  std::string id;
  std::string icon;
  std::string icon1;  ///< second icon, shown by the timed buff indicator
  std::string name;
  std::string des;
};

/// An item a caught fish may drop.
struct stDropInfo {
  stItemInfo item;  ///< whole item record, copied when the fish table loads
  int num = 0;      ///< drop chance in thousandths
};

/// One fish kind.
struct stFishInfo {
  int lv = 0;      ///< fish kind; the table key
  int coin = 0;    ///< coins per catch, times the shot multiplier
  int exp = 0;
  int combo = 0;
  int power = 0;
  int att = 0;     ///< reaction to a hit without catch: 1 faster, 2 slower
  int catch_ = 0;  ///< special catch effect ("catch"): 0 none, 1..3
  int limit = 0;   ///< most alive at once; 0 = no limit
  std::string ani;        ///< swim animation name and frame prefix
  std::string ani_catch;  ///< caught animation; empty = none
  std::vector<int> catch_chances;  ///< thousandths, indexed by the bullet's catch_type
  std::vector<stDropInfo> drops;
};

/// A group of fish of one kind sharing one path.
struct stShoalInfo {
  int lv = 0;       ///< shoal id; the table key
  int fish_lv = 0;
  int min_num = 0;
  int max_num = 0;
  int type = 0;       ///< 0 side by side, 1 single file, 2 either
  float speed = 0.f;  ///< seconds per design point of path
  std::vector<std::string> paths;
};

/// One cubic bezier segment of a path.
struct stPathInfo {
  engine::Vec2 start;  ///< only the first segment's start is used
  engine::Vec2 con1;
  engine::Vec2 con2;
  engine::Vec2 end;
  int type = 0;   ///< 1 ease in, 2 ease out, else linear
  int param = 0;  ///< easing rate for types 1 and 2
};

/// One cannon.
struct stWeaponInfo {
  int lv = 0;  ///< weapon id; the table key
  int coin = 0;
  int limit_lv = 0;
  int bullet_lv = 0;
  float speed = 0.f;  ///< bullet flight seconds per design point
  float shoot = 0.f;  ///< least seconds between automatic shots
  int power = 0;
  int super = 0;      ///< 1: bullets drawn larger in super mode
  std::string ani_att;
  std::string gui;
  std::string icon;
  std::string shoot_sound;
};

struct stBulletInfo {
  int lv = 0;
  int catch_type = 0;  ///< index into a fish's catch_chances
  int type = 0;        ///< 1 to a point, 3 beam, 4 ray, else bouncing
  int return_num = 0;
  float check_time = 0.f;  ///< seconds between hit checks; 0 = every frame
  std::string gui_net;
  std::string gui;
  std::string par;
};

struct stComboInfo {
  int lv = 0;
  int coin = 0;        ///< coin bonus in thousandths
  int fish = 0;        ///< catch bonus in thousandths
  int power = 0;       ///< combo bar maximum at this level
  int combo_time = 0;  ///< milliseconds between decay steps
  int combo_num = 0;   ///< decay step in thousandths of the maximum
};

/// One player level.
struct stUserLvInfo {
  int lv = 0;  ///< level; a level exists when this is at least 1
  int exp = 0;
  int catch_ = 0;  ///< catch bonus in thousandths ("catch")
  int per = 0;
  int open_weapon = 0;
  int open_per = 0;
  int close_per = 0;
  std::string open_item;
};

/// One upgrade level, shared by the five skills. Durations are whole seconds.
struct stLvUpInfo {
  int lv = 0;
  int pause = 0;
  int pause_coin = 0;
  std::string pause_des;
  int speed = 0;
  int speed_coin = 0;
  std::string speed_des;
  int aim = 0;
  int aim_coin = 0;
  std::string aim_des;
  int fz = 0;  ///< side-cannon shot multiplier, unscaled
  int fz_coin = 0;
  std::string fz_des;
  int super = 0;
  int super_coin = 0;
  std::string super_des;
};

struct stTaskInfo {
  int id = 0;
  std::string icon;
  int star = 0;
  int type = 0;
  int need1 = 0;  ///< sub-kind or fish kind; -1 = any
  int need2 = 0;  ///< amount that completes the task
  stItemInfo reward;
  int reward_count = 0;
  std::string des;
};

/// One good of a shop offer.
struct sGoodsInfo {
  std::string item_id;
  std::string icon;
  std::string name;
  int num = 0;
};

struct stShopInfo {
  int id = 0;
  std::vector<sGoodsInfo> goods;
  int price = 0;  ///< hundredths of the currency unit
  int pay = 0;    ///< payment point passed to the host
  int shop_state = 0;  ///< 1 = listed in the shop dialog
  std::string des;
  std::string pay_mess;
};

/// Element of the player's lists (multipliers, weapons, tasks, fish, items);
/// each list uses some of the fields.
struct stLockInfo {
  std::string name;
  int id = 0;
  bool lock = false;
  int state = 0;
};
