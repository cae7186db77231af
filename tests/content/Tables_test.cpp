// The data tables keep the rules the game code takes for granted: ids
// without gaps where the code draws them at random, catch chances for every
// bullet, the special cannons, a level table that unlocks what exists, shop
// offers the dialogs open by id, a first-run record the game can start
// from, and side-view fish on paths they can swim level. A failure names the
// table and the record.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ContentEnv.h"
#include "data/Config.h"
#include "data/Language.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"

namespace {

// Returns -1 when the bullet table is empty. The result serves as an index into a fish's
// catch_chances, so the caller needs more chances than this number: with a top type of 3, a fish
// must list at least four.
int maxCatchType() {
  int top = -1;
  for (const auto& [lv, b] : Config::_mapBulletInfo) top = std::max(top, b.catch_type);
  return top;
}

// Walks each fish record once against the bullet table, then looks up the big fish by number. The
// checks inside the loop are EXPECTs, so one run reports every bad record rather than stopping at
// the first.
TEST(ContentTables, FishCoverEveryBulletAndTheirSpecialCatches) {
  ASSERT_FALSE(Config::_mapFishInfo.empty()) << "gres/dat/fish.dat: no fish";
  const int top = maxCatchType();
  for (const auto& [lv, f] : Config::_mapFishInfo) {
    // The size is cast to int because top can be -1; in an unsigned comparison -1 would turn into
    // the largest value and every fish would fail.
    EXPECT_GT(static_cast<int>(f.catch_chances.size()), top)
        << "gres/dat/fish.dat: fish " << lv << " has no catch chance for bullet catch_type " << top;
    for (int c : f.catch_chances) {
      // By the roll in the message, 2 wins once in 1000 and 1000 wins 999 times in 1000, while 1
      // could never win.
      EXPECT_TRUE(c >= 2 && c <= 1000) << "gres/dat/fish.dat: fish " << lv << " chance " << c
                                       << " (a roll wins with (n - 1) / 1000)";
    }
    // For these fish the fish's own level doubles as a bullet level, so the same number must exist
    // in both tables.
    if (f.catch_ == 1) {
      EXPECT_EQ(Config::getBulletInfo(lv).lv, lv) << "gres/dat/fish.dat: fish " << lv
                                                  << " fires bullet " << lv << ", which bullet.dat lacks";
    }
    EXPECT_GT(f.coin, 0) << "gres/dat/fish.dat: fish " << lv << " pays nothing";
    for (const stDropInfo& d : f.drops) {
      EXPECT_FALSE(d.item.id.empty()) << "gres/dat/fish.dat: fish " << lv << " drops an item item.dat lacks";
    }
  }
  // The big fish are kept out below the gate level by a per-kind limit of 1 to 100.
  for (int lv = 10; lv <= 13; ++lv) {
    const int limit = Config::getFishInfo(lv).limit;
    EXPECT_TRUE(limit >= 1 && limit <= 100) << "gres/dat/fish.dat: big fish " << lv << " limit " << limit;
  }
}

// Looks only at the direction from the start to the first control point, and reads path[0], so the
// path must not be empty. From (0, 100), a control point at (200, 100) gives dy 0 and one at (200,
// 300) gives dy == dx, both true; (200, 150) gives false. The comparisons are exact, so a nearly
// horizontal leg passes. A control point on the start itself also counts as trouble.
bool firstLegTroublesFormations(const std::vector<stPathInfo>& path) {
  const float dx = path[0].con1.x - path[0].start.x, dy = path[0].con1.y - path[0].start.y;
  return dy == 0.f || dy == dx;  // side-by-side offsets have no finite point there
}

// Runs the same rules over either shoal table, with `file` used only in the messages. The ASSERT
// leaves this helper alone, so an empty first table does not keep the second from being checked.
void checkShoals(const char* file, const std::map<int, stShoalInfo>& table) {
  ASSERT_FALSE(table.empty()) << file << ": no shoals";
  int expected = 0;
  for (const auto& [id, s] : table) {
    // The map iterates in ascending id order, so a counter from 0 finds gaps. After a gap every
    // later id fails too: 0, 1, 3, 4 fails at 3 (2 expected) and at 4 (3 expected).
    EXPECT_EQ(id, expected++) << file << ": ids must run 0 to N-1 without gaps (random picks assume it)";
    EXPECT_TRUE(s.min_num >= 1 && s.min_num <= s.max_num) << file << ": shoal " << id << " counts "
                                                          << s.min_num << ".." << s.max_num;
    EXPECT_FALSE(s.paths.empty()) << file << ": shoal " << id << " has no path";
    EXPECT_GT(s.speed, 0.f) << file << ": shoal " << id << " does not move";
    EXPECT_GT(Config::getFishInfo(s.fish_lv).lv, 0) << file << ": shoal " << id << " of unknown fish " << s.fish_lv;
    for (const std::string& p : s.paths) {
      const std::vector<stPathInfo> path = Config::getPathInfo(p);
      // The formation check below reads the first segment, so an unknown path is reported here and
      // skipped.
      if (path.empty()) {
        ADD_FAILURE() << file << ": shoal " << id << " names the unknown path " << p;
        continue;
      }
      // Only these two shoal types are held to the first-leg rule; other types may use horizontal
      // paths.
      if (s.type == 0 || s.type == 2) {
        EXPECT_FALSE(firstLegTroublesFormations(path))
            << file << ": shoal " << id << " swims side by side on path " << p
            << ", whose first leg is horizontal or of slope +1";
      }
    }
  }
}

// Each table is numbered from 0 on its own, so the same id may stand in both.
TEST(ContentTables, ShoalsAreNumberedAndSwimOnUsablePaths) {
  checkShoals("gres/dat/shoal.dat", Config::_mapShoalInfo);
  checkShoals("gres/dat/spshoal.dat", Config::_mapSpShoalInfo);
}

// Gathers, over all paths, the sides they enter and leave by and whether any curves or eases, and
// judges those totals after the loop. The checks inside the loop concern single paths.
TEST(ContentTables, PathsCrossTheScreenFromEverySide) {
  EXPECT_GE(Config::_mapPathInfo.size(), 30u) << "gres/dat/path.dat: too few paths";
  // Numbers the sides left 0, right 1, bottom 2, top 3. Left and right are tried first, so a
  // corner point such as (-10, 600) counts as left. A point exactly on an edge, such as x = 0,
  // still counts as on the screen.
  auto side = [](const engine::Vec2& p) {
    if (p.x < 0.f) return 0;
    if (p.x > 960.f) return 1;
    if (p.y < 0.f) return 2;
    if (p.y > 540.f) return 3;
    return -1;  // on the screen
  };
  std::set<int> entries, exits;
  bool curved = false, eased = false;
  for (const auto& [name, segs] : Config::_mapPathInfo) {
    // An ASSERT, because front() and back() below are undefined on an empty list.
    ASSERT_FALSE(segs.empty()) << "gres/dat/path.dat: path " << name << " has no segment";
    const engine::Vec2 start = segs.front().start, end = segs.back().end;
    EXPECT_GE(side(start), 0) << "gres/dat/path.dat: path " << name << " starts on the screen";
    EXPECT_GE(side(end), 0) << "gres/dat/path.dat: path " << name << " ends on the screen";
    entries.insert(side(start));
    exits.insert(side(end));
    // A fish is turned to face right only when its path starts at x <= 0.
    if (end.x - start.x > 300.f) {
      // A path from x 400 to x 980 gains 580 and fails, since its fish would face left while
      // swimming right. A drift of 300 or less is let through from any start.
      EXPECT_LE(start.x, 0.f) << "gres/dat/path.dat: path " << name << " heads right but starts at x > 0";
    }
    for (size_t i = 0; i < segs.size(); ++i) {
      const stPathInfo& s = segs[i];
      // The first segment has no predecessor; each later one must begin where the one before
      // ended, or the fish would leap across the gap.
      if (i > 0) {
        EXPECT_EQ(s.start, segs[i - 1].end) << "gres/dat/path.dat: path " << name << " jumps at segment " << i;
      }
      // Cross product of start-to-con1 and start-to-end: zero when con1 lies on the straight line
      // between the ends. With start (0, 0), con1 (100, 50) and end (200, 0) it is 100 * 0 - 50 *
      // 200 = -10000, so the path is curved; con1 (100, 0) gives 0. The second control point is
      // not looked at.
      const float cross = (s.con1.x - s.start.x) * (s.end.y - s.start.y) - (s.con1.y - s.start.y) * (s.end.x - s.start.x);
      curved = curved || cross != 0.f;
      // Only types 1 and 2 use the rate, so other types may leave param at any value.
      if (s.type == 1 || s.type == 2) {
        eased = true;
        EXPECT_GT(s.param, 0) << "gres/dat/path.dat: path " << name << " eases with rate " << s.param;
      }
    }
  }
  EXPECT_EQ(entries.size(), 4u) << "gres/dat/path.dat: fish do not enter from every side";
  EXPECT_EQ(exits.size(), 4u) << "gres/dat/path.dat: fish do not leave by every side";
  EXPECT_TRUE(curved) << "gres/dat/path.dat: every path is straight";
  EXPECT_TRUE(eased) << "gres/dat/path.dat: no path eases";
}

/// The kinds drawn from the side (not from above, nor the jelly): their
/// picture shows a belly and a back, so they can only swim roughly level.
std::set<int> sideViewKinds() {
  // Stays empty when the file is missing, is not JSON or has no "fish" member; the caller asserts
  // on that.
  std::set<int> out;
  // Read straight from the source tree, not through the game's search path, because this is the
  // description the art is made from and not a built resource.
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/art/fish.json");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("fish")) return out;
  for (const auto& f : doc["fish"].GetArray()) {
    // An entry without a shape counts as a plain fish, and so as drawn from the side.
    const std::string shape = f.HasMember("shape") ? f["shape"].GetString() : "fish";
    // The kind is the number that shoals give as fish_lv; the caller matches the two.
    if (shape != "turtle" && shape != "manta" && shape != "jelly") out.insert(f["kind"].GetInt());
  }
  return out;
}

/// The steepest the fish climbs or dives on a path while it is on the
/// screen, in degrees from level (it faces right when the path starts at x
/// <= 0, left otherwise, and turns along its way).
float steepestOnScreen(const std::vector<stPathInfo>& path) {
  // Facing is settled once, from the very start of the path, and holds for all its segments.
  const bool facesRight = path.front().start.x <= 0.f;
  float steepest = 0.f;
  // Carries the end of each segment over as the start of the next, so the segments join without
  // reading their own start.
  engine::Vec2 from = path.front().start;
  for (const stPathInfo& s : path) {
    const engine::Vec2 p0 = from, p1 = s.con1, p2 = s.con2, p3 = s.end;
    // Samples the cubic curve at 200 evenly spaced parameter values; u = 0 is left out, as that
    // point is the end of the previous segment or the path's start.
    for (int i = 1; i <= 200; ++i) {
      const float u = static_cast<float>(i) / 200.f, v = 1.f - u;
      // The cubic Bezier position at u, with its derivative below it; the derivative gives the
      // direction of travel, and its length does not matter for the angle.
      const engine::Vec2 at = p0 * (v * v * v) + p1 * (3 * u * v * v) + p2 * (3 * u * u * v) + p3 * (u * u * u);
      const engine::Vec2 d = (p1 - p0) * (3 * v * v) + (p2 - p1) * (6 * u * v) + (p3 - p2) * (3 * u * u);
      // Keeps a margin of 40 points around the 960 x 540 screen, so a fish whose middle is just
      // outside still counts. A path with no sample in this area yields 0.
      if (at.x < -40.f || at.x > 1000.f || at.y < -40.f || at.y > 580.f) continue;
      // Positive while the fish moves the way it faces, negative while it moves backwards.
      const float ahead = facesRight ? d.x : -d.x;
      // The absolute dy treats climbing and diving alike, and atan2 gives 0 to 180 degrees. Facing
      // right, a direction of (100, -100) gives 45, (0, 50) gives 90 and (-100, 0) gives 180, so
      // swimming backwards breaks the caller's limit as well. The factor turns radians into
      // degrees.
      steepest = std::max(steepest, std::atan2(std::fabs(d.y), ahead) * 57.29578f);
    }
    from = s.end;
  }
  return steepest;
}

TEST(ContentTables, SideViewKindsKeepToPathsTheyCanSwim) {
  const std::set<int> side = sideViewKinds();
  // With an empty set the loop below would skip every shoal and the test would pass without
  // checking anything.
  ASSERT_FALSE(side.empty()) << "assets/art/fish.json: no fish drawn from the side";
  // Iterates over pointers to the two tables, so the failure message can tell by address which
  // file the shoal came from.
  for (const auto* table : {&Config::_mapShoalInfo, &Config::_mapSpShoalInfo})
    for (const auto& [id, s] : *table) {
      if (!side.count(s.fish_lv)) continue;
      for (const std::string& p : s.paths) {
        // Turned on end, a side-view fish swims belly first; turned round, upside down.
        EXPECT_LE(steepestOnScreen(Config::getPathInfo(p)), 50.f)
            << (table == &Config::_mapShoalInfo ? "gres/dat/shoal.dat" : "gres/dat/spshoal.dat") << ": shoal " << id
            << " of side-view fish " << s.fish_lv << " swims path " << p << ", which climbs or dives too steeply";
      }
    }
}

// Lookups are judged by comparing the returned record's lv with the number asked for; a mismatch
// means the table has no such record.
TEST(ContentTables, CannonsBulletsAndTheSpecialCannonsExist) {
  for (const auto& [lv, w] : Config::_mapWeaponInfo) {
    EXPECT_EQ(Config::getBulletInfo(w.bullet_lv).lv, w.bullet_lv)
        << "gres/dat/weapon.dat: weapon " << lv << " fires unknown bullet " << w.bullet_lv;
    EXPECT_GT(w.speed, 0.f) << "gres/dat/weapon.dat: weapon " << lv << " bullets do not fly";
    EXPECT_GT(w.shoot, 0.f) << "gres/dat/weapon.dat: weapon " << lv << " has no shot interval";
    EXPECT_GT(w.power, 0) << "gres/dat/weapon.dat: weapon " << lv << " has an empty power bar";
  }
  EXPECT_EQ(Config::getWeaponInfo(10).lv, 10) << "gres/dat/weapon.dat: no laser cannon 10";
  const stWeaponInfo vortex = Config::getWeaponInfo(10000);
  // An ASSERT, since the next check follows this record's bullet_lv.
  ASSERT_EQ(vortex.lv, 10000) << "gres/dat/weapon.dat: no vortex cannon 10000";
  // An empty net name alone would not prove that the bullet exists; the loop over the weapons
  // above checks that.
  EXPECT_TRUE(Config::getBulletInfo(vortex.bullet_lv).gui_net.empty())
      << "gres/dat/bullet.dat: the vortex bullet " << vortex.bullet_lv << " opens a net instead of the vortex";
  // Each level in lvup.dat needs a weapon numbered 1000 above it: level 3 needs weapon 1003.
  for (const auto& [lv, up] : Config::_mapLvUpInfo) {
    EXPECT_EQ(Config::getWeaponInfo(1000 + lv).lv, 1000 + lv)
        << "gres/dat/weapon.dat: no side cannon " << 1000 + lv << " for side-cannon level " << lv;
  }
  const stBulletInfo delayed = Config::getBulletInfo(7);
  EXPECT_EQ(delayed.lv, 7) << "gres/dat/bullet.dat: no bullet 7 (the delayed net)";
  EXPECT_FALSE(delayed.gui_net.empty()) << "gres/dat/bullet.dat: bullet 7 opens no net";
}

TEST(ContentTables, CombosAndSkillUpgradesCoverEveryLevelReached) {
  ASSERT_EQ(Config::getComboInfo(0).lv, 0) << "gres/dat/combo.dat: no combo level 0";
  int lastPower = 0, expected = 0;
  // Levels must run 0, 1, 2 and so on, each with a strictly larger bar than the one before.
  // Because lastPower starts at 0, level 0 needs a positive bar too.
  for (const auto& [lv, c] : Config::_mapComboInfo) {
    EXPECT_EQ(lv, expected++) << "gres/dat/combo.dat: combo levels have a gap";
    EXPECT_GT(c.power, lastPower) << "gres/dat/combo.dat: combo level " << lv << " bar is not larger";
    EXPECT_GT(c.combo_time, 0) << "gres/dat/combo.dat: combo level " << lv << " never decays";
    lastPower = c.power;
  }
  // Skill levels start where the first-run record has them and climb one by one to the top.
  ASSERT_FALSE(Config::_mapLvUpInfo.empty()) << "gres/dat/lvup.dat: empty";
  const UserInfo& u = Config::_userInfo;
  for (int start : {u.getPauseLv(), u.getFastLv(), u.getAimLv(), u.getFzLv(), u.getSuperLv()}) {
    EXPECT_EQ(Config::getLvUpInfo(start).lv, start) << "gres/dat/lvup.dat: no record for starting skill level " << start;
  }
  // -1 marks that no record has been seen yet, so the table may begin at any level; only the steps
  // after the first are checked.
  int previous = -1;
  for (const auto& [lv, r] : Config::_mapLvUpInfo) {
    if (previous >= 0) {
      EXPECT_EQ(lv, previous + 1) << "gres/dat/lvup.dat: skill levels jump after " << previous;
    }
    // A lookup past the top returns a record with lv -1. The top level has no further upgrade to
    // buy, so its prices may be 0.
    const bool last = Config::getLvUpInfo(lv + 1).lv == -1;
    for (int price : {r.pause_coin, r.speed_coin, r.aim_coin, r.fz_coin, r.super_coin}) {
      if (!last) {
        EXPECT_GT(price, 0) << "gres/dat/lvup.dat: level " << lv << " upgrade is free";
      }
    }
    // The fz value is missing from this list because it is a bet, not a duration; it is checked on
    // its own below.
    for (int seconds : {r.pause, r.speed, r.aim, r.super}) {
      EXPECT_GE(seconds, 1) << "gres/dat/lvup.dat: level " << lv << " has a skill shorter than a second";
    }
    EXPECT_GE(r.fz, 1) << "gres/dat/lvup.dat: level " << lv << " side cannons bet nothing";
    previous = lv;
  }
}

// Plays the level table forward from the first-run record: the set of multipliers changes from
// level to level, so each check sees what a player would hold on reaching that level. This relies
// on the map's ascending order.
TEST(ContentTables, LevelsUnlockWhatExistsInOrder) {
  const UserInfo& u = Config::_userInfo;
  std::set<int> pers, weapons;
  for (const stLockInfo& p : u.getPers()) if (!p.lock) pers.insert(p.id);
  // Holds every weapon of the player's list, locked or not, since an unlock only needs the entry
  // to be there.
  std::set<int> listedWeapons;
  for (const stLockInfo& w : u.getWeapons()) {
    listedWeapons.insert(w.id);
    if (!w.lock) weapons.insert(w.id);
  }
  int expected = 1, lastExp = 0;
  for (const auto& [lv, r] : Config::_mapUserLvInfo) {
    EXPECT_EQ(lv, expected++) << "gres/dat/user_lv.dat: levels must run from 1 without gaps";
    // Two levels in a row may need the same experience, but never less than the one before.
    EXPECT_GE(r.exp, lastExp) << "gres/dat/user_lv.dat: level " << lv << " needs less experience than the one before";
    EXPECT_GT(r.exp, 0) << "gres/dat/user_lv.dat: level " << lv << " needs no experience";
    EXPECT_GE(r.per, 1) << "gres/dat/user_lv.dat: level " << lv << " skill shots bet nothing";
    lastExp = r.exp;
    // A 0 in open_weapon, open_per or close_per means that the level changes nothing there.
    if (r.open_weapon) {
      EXPECT_TRUE(listedWeapons.count(r.open_weapon))
          << "gres/dat/user_lv.dat: level " << lv << " unlocks weapon " << r.open_weapon
          << ", which the player's weapon list lacks (it can only unlock listed weapons)";
      EXPECT_EQ(Config::getWeaponInfo(r.open_weapon).lv, r.open_weapon)
          << "gres/dat/user_lv.dat: level " << lv << " unlocks unknown weapon " << r.open_weapon;
      weapons.insert(r.open_weapon);
    }
    // Opening comes before closing. A player holding only multiplier 1 who reaches a level that
    // opens 2 and closes 1 ends with 2; a level that only closed 1 would leave the set empty and
    // fail below.
    if (r.open_per) pers.insert(r.open_per);
    if (r.close_per) {
      EXPECT_TRUE(pers.count(r.close_per)) << "gres/dat/user_lv.dat: level " << lv << " removes multiplier "
                                           << r.close_per << ", which the player does not have";
      pers.erase(r.close_per);
    }
    EXPECT_FALSE(pers.empty()) << "gres/dat/user_lv.dat: level " << lv << " leaves no multiplier";
    if (!r.open_item.empty()) {
      EXPECT_FALSE(Config::getItemInfo(r.open_item).id.empty())
          << "gres/dat/user_lv.dat: level " << lv << " unlocks unknown item " << r.open_item;
    }
  }
}

TEST(ContentTables, FirstRunRecordCanStartAGame) {
  const UserInfo& u = Config::_userInfo;  // no stored record: read from gres/dat/user_ini.dat
  EXPECT_EQ(Config::getUserLvInfo(u.getLv()).lv, u.getLv()) << "gres/dat/user_ini.dat: level " << u.getLv() << " unknown";
  EXPECT_GE(u.getMaxWeaponIndex(), 0) << "gres/dat/user_ini.dat: no unlocked weapon";
  // Locked entries do not count: a list with every multiplier locked fails just as an empty one
  // does.
  const bool anyPer = std::any_of(u.getPers().begin(), u.getPers().end(), [](const stLockInfo& p) { return !p.lock; });
  EXPECT_TRUE(anyPer) << "gres/dat/user_ini.dat: no unlocked multiplier";
  // Locked weapons are checked as well, because a later level can unlock them.
  for (const stLockInfo& w : u.getWeapons()) {
    EXPECT_EQ(Config::getWeaponInfo(w.id).lv, w.id) << "gres/dat/user_ini.dat: unknown weapon " << w.id;
  }
  EXPECT_GT(u.getCoin(), 0) << "gres/dat/user_ini.dat: starts without coins";
}

TEST(ContentTables, ShopOffersTasksCommonValuesAndMessages) {
  // These six offers are looked up by fixed id, so renumbering them in the table fails here.
  for (int id = 11; id <= 16; ++id) {
    EXPECT_EQ(Config::getShop(id).id, id) << "gres/dat/shop.dat: no offer " << id;
  }
  // A buy-item dialog shows the first offer holding the item, and its first good.
  for (const char* item : {"pause", "fast", "aim", "fz", "vortex", "laser", "coin"}) {
    const stShopInfo offer = Config::getShopByItem(item);
    // The emptiness test must come first, as goods[0] is undefined on an empty list. An offer that
    // holds the item only as its second good fails.
    EXPECT_TRUE(!offer.goods.empty() && offer.goods[0].item_id == item)
        << "gres/dat/shop.dat: the first offer with " << item << " is not an offer of " << item;
    EXPECT_EQ(offer.shop_state, 1) << "gres/dat/shop.dat: " << item << " is not sold in the shop";
  }
  std::set<int> pays;
  // The offers are checked once per language, because getShop fills in the texts of the language
  // set at the time.
  for (const data::LanguageInfo& language : data::languages()) {
  Config::setLanguage(language.code);
  // Every language goes through the same offers, so without clearing, each payment point would
  // look shared from the second language on.
  pays.clear();
  for (const auto& [id, raw] : Config::_mapShopInfo) {
    const stShopInfo offer = Config::getShop(id);  // in the language shown
    // insert().second is false when an earlier offer already has this payment point.
    EXPECT_TRUE(pays.insert(offer.pay).second) << "gres/dat/shop.dat: offer " << id << " shares payment point " << offer.pay;
    EXPECT_GE(offer.price, 0) << "gres/dat/shop.dat: offer " << id << " price";
    for (const sGoodsInfo& g : offer.goods) {
      EXPECT_FALSE(Config::getItemInfo(g.item_id).id.empty()) << "gres/dat/shop.dat: offer " << id << " sells " << g.item_id;
      EXPECT_GT(g.num, 0) << "gres/dat/shop.dat: offer " << id << " grants no " << g.item_id;
    }
    // The message is a format with the price text as its only argument.
    const std::string& m = offer.pay_mess;
    size_t conversions = 0;
    // "Buy for %s?" counts one conversion. A % at the very end, as in "100%", has no next
    // character and fails.
    for (size_t i = 0; i < m.size(); ++i) {
      if (m[i] != '%') continue;
      const bool text = i + 1 < m.size() && m[i + 1] == 's';
      EXPECT_TRUE(text) << "gres/dat/shop.dat: offer " << id << " pay_mess has a % that is not %s";
      conversions += text ? 1 : 0;
      // Skips the character after the %, so "%%" is reported once and not twice.
      ++i;
    }
    // A message without any %s is allowed; it just does not show the price.
    EXPECT_LE(conversions, 1u) << "gres/dat/shop.dat: offer " << id << " pay_mess wants more than the price";
    EXPECT_FALSE(m.empty()) << "gres/dat/shop.dat: offer " << id << " has no payment message";
  }
  }
  // Puts the language back to English, so that checks running later do not see the last language
  // of the loop.
  Config::setLanguage("en");
  for (const auto& [id, t] : Config::_mapTaskInfo) {
    EXPECT_TRUE(t.type >= 0 && t.type <= 5) << "gres/dat/task.dat: task " << id << " kind " << t.type;
    EXPECT_FALSE(t.reward.id.empty()) << "gres/dat/task.dat: task " << id << " rewards an unknown item";
    EXPECT_GT(t.reward_count, 0) << "gres/dat/task.dat: task " << id << " rewards nothing";
  }
  for (const char* id : {"fish_born_time", "fish_born_num", "fish_max_limit", "open_fish_limit", "sp_min_time",
                         "sp_max_time", "change_map_time", "sp_bullet_speed", "fz_time", "gift_lv"}) {
    // Must come before the [] below, which adds a missing id with the value 0 and would make it
    // look present. A missing id therefore fails both checks.
    EXPECT_TRUE(Config::_mapCommonInfo.count(id)) << "gres/dat/common.dat: no value " << id;
    EXPECT_GT(Config::_mapCommonInfo[id], 0) << "gres/dat/common.dat: " << id << " is not positive";
  }
  // Strictly below: equal times fail too.
  EXPECT_LT(Config::getCommon("sp_min_time"), Config::getCommon("sp_max_time"))
      << "gres/dat/common.dat: sp_min_time must be below sp_max_time";
  for (const char* id : {"exit_title", "exit_mess"}) {
    EXPECT_FALSE(Config::getMess(id).empty()) << "gres/dat/mess.dat: no text " << id;
  }
}

/// Every text of the tables a player reads, by where it stands.
std::vector<std::pair<std::string, std::string>> tableTexts() {
  // Each pair holds the place, for the failure message, and the raw table value. The offers come
  // from the map and not from getShop, because the caller wants the message id and not the text it
  // stands for.
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [id, item] : Config::_mapItemInfo) out.push_back({"item.dat " + id + " des", item.des});
  for (const auto& [id, task] : Config::_mapTaskInfo) out.push_back({"task.dat " + std::to_string(id) + " des", task.des});
  for (const auto& [id, offer] : Config::_mapShopInfo) {
    out.push_back({"shop.dat " + std::to_string(id) + " des", offer.des});
    out.push_back({"shop.dat " + std::to_string(id) + " pay_mess", offer.pay_mess});
  }
  // The five descriptions of a level share one label, so a failure names the level and the
  // offending text but not the skill.
  for (const auto& [lv, up] : Config::_mapLvUpInfo)
    for (const std::string* des : {&up.pause_des, &up.speed_des, &up.aim_des, &up.fz_des, &up.super_des})
      out.push_back({"lvup.dat " + std::to_string(lv), *des});
  return out;
}

TEST(ContentTables, EveryMessageHasItsFiveTextsAndEveryTableTextNamesOne) {
  for (const auto& [id, texts] : Config::_mapMessTexts) {
    for (const data::LanguageInfo& language : data::languages()) {
      // The English text stands in the column "des"; every other language uses its code as the
      // column name.
      const std::string column = std::string(language.code) == "en" ? "des" : language.code;
      // find() and not [], so a missing column is reported without being added to the table.
      auto text = texts.find(column);
      EXPECT_TRUE(text != texts.end() && !text->second.empty())
          << "gres/dat/mess.dat: " << id << " has no " << language.code << " text";
    }
  }
  // The tables name their texts by message, so each one is shown in every language.
  for (const auto& [where, text] : tableTexts())
    EXPECT_TRUE(Config::_mapMessTexts.count(text)) << "gres/dat/" << where << ": \"" << text << "\" is no message id";
  // The name of each language is itself a message and must have an entry like the rest.
  for (const data::LanguageInfo& language : data::languages())
    EXPECT_TRUE(Config::_mapMessTexts.count(language.message)) << "gres/dat/mess.dat: no name for " << language.code;
}

// Compares the characters of all messages, in every column whatever language is set, with the
// glyphs each font file lists.
TEST(ContentFonts, TheLabelsFontsHoldEveryCharacterOfEveryMessage) {
  for (const char* font : {"gres/font/font_desc.fnt", "gres/font/font_num.fnt"}) {
    const std::string fnt = engine::FileUtils::getInstance()->getStringFromFile(font);
    ASSERT_FALSE(fnt.empty()) << font;
    std::set<uint32_t> glyphs;
    // Finds each "char id=" in the text and reads the number 8 characters further on; strtoul
    // stops at the first non-digit, so "char id=65 x=2" gives 65.
    for (size_t at = fnt.find("char id="); at != std::string::npos; at = fnt.find("char id=", at + 1))
      glyphs.insert(static_cast<uint32_t>(std::strtoul(fnt.c_str() + at + 8, nullptr, 10)));
    // Collects every missing character before judging, so one failure gives the full count. The
    // set is sorted, so the first one named is the lowest code point; control characters below 32,
    // such as line breaks, need no glyph.
    std::set<uint32_t> missing;
    for (const auto& [id, texts] : Config::_mapMessTexts)
      for (const auto& [code, text] : texts)
        for (uint32_t cp : engine::decodeUtf8(text))
          if (cp >= 32 && !glyphs.count(cp)) missing.insert(cp);
    // The code point is printed in hexadecimal: 8364 appears as U+20ac.
    EXPECT_TRUE(missing.empty()) << font << " lacks " << missing.size() << " characters of the messages, the first U+"
                                 << std::hex << (missing.empty() ? 0u : *missing.begin());
  }
}

}  // namespace
