// Writing and reading the player record's JSON form.
#include "data/UserRecord.h"

#include <climits>
#include <vector>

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

// The record written by hand, byte for byte what a compact JSON writer
// makes of it (decimal integers, true/false, strings with '"', '\\' and
// control characters escaped), straight into one reused text.
void putInt(std::string& out, int v) {
  char digits[12];
  // Through unsigned, so the most negative int has its magnitude too.
  unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) out += '-';
  while (n > 0) out += digits[--n];
}

void putString(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

/// `"key":` after a comma unless it opens the object.
void putKey(std::string& out, const char* key) {
  if (out.back() != '{') out += ',';
  out += '"';
  out += key;
  out += "\":";
}
void putNumber(std::string& out, const char* key, int v) {
  putKey(out, key);
  putInt(out, v);
}
void putBool(std::string& out, const char* key, bool v) {
  putKey(out, key);
  out += v ? "true" : "false";
}

/// Which fields of stLockInfo a list stores besides its key field.
enum class ListKind { IdLock, IdState, NameLock };

void putList(std::string& out, const char* key, const std::vector<stLockInfo>& list, ListKind kind) {
  putKey(out, key);
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    const stLockInfo& e = list[i];
    if (i > 0) out += ',';
    out += "{\"id\":";
    if (kind == ListKind::NameLock)
      putString(out, e.name);
    else
      putInt(out, e.id);
    if (kind == ListKind::IdState)
      putNumber(out, "state", e.state);
    else
      putBool(out, "lock", e.lock);
    out += '}';
  }
  out += ']';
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
  std::string out;
  writeInto(u, out);
  return out;
}

void writeInto(const UserInfo& u, std::string& out) {
  out.clear();
  out += '{';
  // A stored level the table does not know is written back as it was held.
  const bool held = u.getLv() < u.getHeldLv();
  putNumber(out, "lv", held ? u.getHeldLv() : u.getLv());
  putNumber(out, "exp", held ? u.getHeldExp() : u.getExp());
  putNumber(out, "coin", u.getCoin());
  putNumber(out, "power", u.getPower());
  putNumber(out, "pause_item", u.getPauseItem());
  putNumber(out, "fast_item", u.getFastItem());
  putNumber(out, "aim_item", u.getAimItem());
  putNumber(out, "vortex_item", u.getVortexItem());
  putNumber(out, "laser_item", u.getLaserItem());
  putNumber(out, "pause_lv", u.getPauseLv());
  putNumber(out, "fast_lv", u.getFastLv());
  putNumber(out, "aim_lv", u.getAimLv());
  putNumber(out, "fz_lv", u.getFzLv());
  putNumber(out, "total_coin", u.getTotalCoin());
  putNumber(out, "total_item", u.getTotalItem());
  putNumber(out, "fz_item", u.getFzItem());
  putNumber(out, "super_lv", u.getSuperLv());
  putBool(out, "newbie", u.getNewbie());
  putBool(out, "frist", u.getFrist());
  putNumber(out, "daily_gift", u.getDailyGift());
  putList(out, "pers", u.getPers(), ListKind::IdLock);
  putList(out, "weopons", u.getWeapons(), ListKind::IdLock);  // the stored key is spelled so
  putList(out, "tasks", u.getTasks(), ListKind::IdState);
  putList(out, "fishs", u.getTotalFishs(), ListKind::IdState);
  putList(out, "items", u.getLockItems(), ListKind::NameLock);
  out += '}';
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
