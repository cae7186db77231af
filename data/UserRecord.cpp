// Writing and reading the player record's JSON form.
#include "data/UserRecord.h"

#include <climits>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "gex/JsonRead.h"
#include "data/UserInfo.h"

using gex::json::asBool;
using gex::json::asString;
using gex::json::getArray;
using gex::json::getBool;
using gex::json::getClampedInt;
using gex::json::member;
using rapidjson::Value;

namespace data {
namespace user_record {

namespace {
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeNumber(Writer& w, const char* key, int v) {
  w.Key(key);
  w.Int(v);
}
void writeBool(Writer& w, const char* key, bool v) {
  w.Key(key);
  w.Bool(v);
}

/// Which fields of stLockInfo a list stores besides its key field.
enum class ListKind { IdLock, IdState, NameLock };

void writeList(Writer& w, const char* key, const std::vector<stLockInfo>& list, ListKind kind) {
  w.Key(key);
  w.StartArray();
  for (const stLockInfo& e : list) {
    w.StartObject();
    w.Key("id");
    if (kind == ListKind::NameLock)
      w.String(e.name.c_str(), static_cast<rapidjson::SizeType>(e.name.size()));
    else
      w.Int(e.id);
    if (kind == ListKind::IdState)
      writeNumber(w, "state", e.state);
    else
      writeBool(w, "lock", e.lock);
    w.EndObject();
  }
  w.EndArray();
}

std::vector<stLockInfo> readList(const Value& root, const char* key, ListKind kind) {
  std::vector<stLockInfo> list;
  const Value* arr = getArray(root, key);
  if (!arr) return list;
  for (const Value& o : arr->GetArray()) {
    stLockInfo e;
    if (kind == ListKind::NameLock)
      e.name = gex::json::getString(o, "id");
    else
      e.id = getClampedInt(o, "id", -kMostListValue, kMostListValue);
    if (kind == ListKind::IdState)
      e.state = getClampedInt(o, "state", -kMostListValue, kMostListValue);
    else
      e.lock = getBool(o, "lock");
    list.push_back(e);
  }
  return list;
}
}  // namespace

std::string write(const UserInfo& u) {
  rapidjson::StringBuffer buf;
  Writer w(buf);
  w.StartObject();
  const bool held = u.getLv() < u.getHeldLv();
  writeNumber(w, "lv", held ? u.getHeldLv() : u.getLv());
  writeNumber(w, "exp", held ? u.getHeldExp() : u.getExp());
  writeNumber(w, "coin", u.getCoin());
  writeNumber(w, "power", u.getPower());
  writeNumber(w, "pause_item", u.getPauseItem());
  writeNumber(w, "fast_item", u.getFastItem());
  writeNumber(w, "aim_item", u.getAimItem());
  writeNumber(w, "vortex_item", u.getVortexItem());
  writeNumber(w, "laser_item", u.getLaserItem());
  writeNumber(w, "pause_lv", u.getPauseLv());
  writeNumber(w, "fast_lv", u.getFastLv());
  writeNumber(w, "aim_lv", u.getAimLv());
  writeNumber(w, "fz_lv", u.getFzLv());
  writeNumber(w, "total_coin", u.getTotalCoin());
  writeNumber(w, "total_item", u.getTotalItem());
  writeNumber(w, "fz_item", u.getFzItem());
  writeNumber(w, "super_lv", u.getSuperLv());
  writeBool(w, "newbie", u.getNewbie());
  writeBool(w, "frist", u.getFrist());
  writeNumber(w, "daily_gift", u.getDailyGift());
  writeList(w, "pers", u.getPers(), ListKind::IdLock);
  writeList(w, "weopons", u.getWeapons(), ListKind::IdLock);  // the stored key is spelled so
  writeList(w, "tasks", u.getTasks(), ListKind::IdState);
  writeList(w, "fishs", u.getTotalFishs(), ListKind::IdState);
  writeList(w, "items", u.getLockItems(), ListKind::NameLock);
  w.EndObject();
  return std::string(buf.GetString(), buf.GetSize());
}

bool parse(const std::string& text, rapidjson::Document& doc) {
  // A record nested too deep is as damaged as one that is not JSON.
  if (!gex::json::parse(doc, text) || !doc.IsObject()) {
    doc.SetNull();
    return false;
  }
  return true;
}

namespace {
/// A number of the record, within +-kMostCount.
int count(const Value& root, const char* key) { return getClampedInt(root, key, -kMostCount, kMostCount); }
}  // namespace

void read(const Value& root, UserInfo& u) {
  const int lv = getClampedInt(root, "lv", 0, kMostCount);
  const int exp = count(root, "exp");
  u.setLv(lv);
  u.setExp(exp);
  // A level the table does not know (or a table that did not load) leaves
  // the player lower; the stored record keeps what it held.
  if (u.getLv() < lv)
    u.setHeldLevel(lv, exp);
  else
    u.setHeldLevel(0, 0);
  // Coins may reach the top of the int range (credits stop there); a number
  // beyond it, or a fraction, is brought to the nearest whole coin count.
  u.setCoin(getClampedInt(root, "coin", 0, INT_MAX));
  u.setPower(count(root, "power"));
  u.setFastItem(count(root, "fast_item"));
  u.setPauseItem(count(root, "pause_item"));
  u.setAimItem(count(root, "aim_item"));
  u.setVortexItem(count(root, "vortex_item"));
  u.setLaserItem(count(root, "laser_item"));
  u.setPauseLv(count(root, "pause_lv"));
  u.setFastLv(count(root, "fast_lv"));
  u.setAimLv(count(root, "aim_lv"));
  u.setFzLv(count(root, "fz_lv"));
  u.setTotalCoin(count(root, "total_coin"));
  u.setTotalItem(count(root, "total_item"));
  u.setFzItem(count(root, "fz_item"));
  u.setSuperLv(count(root, "super_lv"));
  u.setNewbie(getBool(root, "newbie"));
  u.setFrist(getBool(root, "frist"));
  // The day of the last daily gift, a time stamp: any int.
  u.setDailyGift(getClampedInt(root, "daily_gift", INT_MIN, INT_MAX));
  u.setPers(readList(root, "pers", ListKind::IdLock));
  u.setWeapons(readList(root, "weopons", ListKind::IdLock));
  u.setTasks(readList(root, "tasks", ListKind::IdState));
  u.setTotalFishs(readList(root, "fishs", ListKind::IdState));
  if (member(root, "items")) u.setLockItems(readList(root, "items", ListKind::NameLock));
}

}  // namespace user_record
}  // namespace data
