// Writing and reading the player record's JSON form.
#include "data/UserRecord.h"

#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "gex/JsonRead.h"
#include "data/UserInfo.h"

using gex::json::asBool;
using gex::json::asInt;
using gex::json::asString;
using gex::json::getArray;
using gex::json::getBool;
using gex::json::getInt;
using gex::json::member;
using rapidjson::Value;

namespace data {
namespace user_record {

namespace {
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Key and value go out as a pair because the writer expects them to alternate inside an open
// object; the caller must already have called StartObject.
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

// Turns each entry into an object of two fields, "id" and then "state" or "lock" as the kind
// decides. With IdState, an entry with id 3 and state 2 becomes {"id":3,"state":2}; with NameLock,
// a locked entry named "a" becomes {"id":"a","lock":true}. An empty list still writes its key,
// with [].
void writeList(Writer& w, const char* key, const std::vector<stLockInfo>& list, ListKind kind) {
  w.Key(key);
  w.StartArray();
  for (const stLockInfo& e : list) {
    w.StartObject();
    w.Key("id");
    // NameLock keeps its text name under the same "id" key the other kinds use for a number, so a
    // list must be read back with the kind it was written with.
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

// Mirror of writeList: the same key and kind must be used on both sides. Entries keep their stored
// order, and duplicates are kept too.
std::vector<stLockInfo> readList(const Value& root, const char* key, ListKind kind) {
  std::vector<stLockInfo> list;
  const Value* arr = getArray(root, key);
  if (!arr) return list;
  for (const Value& o : arr->GetArray()) {
    // A fresh entry for each element, so nothing carries over from the one before; fields this
    // kind does not store stay as construction left them.
    stLockInfo e;
    if (kind == ListKind::NameLock)
      e.name = gex::json::getString(o, "id");
    else
      e.id = getInt(o, "id");
    if (kind == ListKind::IdState)
      e.state = getInt(o, "state");
    else
      e.lock = getBool(o, "lock");
    list.push_back(e);
  }
  return list;
}
}  // namespace

// Every key here must match the one read() looks up, letter for letter, or the value is lost on
// the next load. The order of keys matters only to the text, since read() finds values by name.
std::string write(const UserInfo& u) {
  rapidjson::StringBuffer buf;
  Writer w(buf);
  w.StartObject();
  writeNumber(w, "lv", u.getLv());
  writeNumber(w, "exp", u.getExp());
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
  // Copies the text out, because the buffer dies with this function.
  return std::string(buf.GetString(), buf.GetSize());
}

// Valid JSON that is not an object fails as well: "[1]" parses but returns false. The document is
// set to null on failure, so a caller never sees a half-built tree.
bool parse(const std::string& text, rapidjson::Document& doc) {
  // This form of Parse copies strings into the document, so `text` need not outlive it.
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    doc.SetNull();
    return false;
  }
  return true;
}

// Overwrites the user's values rather than merging: apart from "items", a key the record lacks
// resets its value to 0, false or an empty list.
void read(const Value& root, UserInfo& u) {
  u.setLv(getInt(root, "lv"));
  u.setExp(getInt(root, "exp"));
  u.setCoin(getInt(root, "coin"));
  u.setPower(getInt(root, "power"));
  u.setFastItem(getInt(root, "fast_item"));
  u.setPauseItem(getInt(root, "pause_item"));
  u.setAimItem(getInt(root, "aim_item"));
  u.setVortexItem(getInt(root, "vortex_item"));
  u.setLaserItem(getInt(root, "laser_item"));
  u.setPauseLv(getInt(root, "pause_lv"));
  u.setFastLv(getInt(root, "fast_lv"));
  u.setAimLv(getInt(root, "aim_lv"));
  u.setFzLv(getInt(root, "fz_lv"));
  u.setTotalCoin(getInt(root, "total_coin"));
  u.setTotalItem(getInt(root, "total_item"));
  u.setFzItem(getInt(root, "fz_item"));
  u.setSuperLv(getInt(root, "super_lv"));
  u.setNewbie(getBool(root, "newbie"));
  u.setFrist(getBool(root, "frist"));
  u.setDailyGift(getInt(root, "daily_gift"));
  u.setPers(readList(root, "pers", ListKind::IdLock));
  u.setWeapons(readList(root, "weopons", ListKind::IdLock));
  u.setTasks(readList(root, "tasks", ListKind::IdState));
  u.setTotalFishs(readList(root, "fishs", ListKind::IdState));
  // Without the "items" key the user's present lock items stay untouched, whereas the other four
  // lists would be set to empty ones. A present but empty array does replace them.
  if (member(root, "items")) u.setLockItems(readList(root, "items", ListKind::NameLock));
}

}  // namespace user_record
}  // namespace data
