// Storing and restoring the player record under the user-default key "res".
// A stored value that cannot be read back is never thrown away silently: it is
// kept under "res_damaged" and the game starts from the default record. A
// save that cannot be written keeps the record marked for the next frame.
#include "data/Config.h"

#include <rapidjson/document.h>

#include "data/ConfigHost.h"
#include "data/SaveCodec.h"
#include "data/UserRecord.h"

namespace {
constexpr const char* kStoreKey = "res";
constexpr const char* kDamagedKey = "res_damaged";
constexpr const char* kDefaultRecord = "gres/dat/user_ini.dat";
}  // namespace

void Config::readUserData() {
  rapidjson::Document doc;
  bool haveRecord = false;
  const std::string stored = data::config_host::readStoredText(kStoreKey);
  if (!stored.empty()) {
    // A value that does not decipher reads as "false_false", which is not JSON.
    haveRecord = data::user_record::parse(xxtea_decrypt(stored, xxtee_key), doc);
    if (!haveRecord) data::config_host::writeStoredText(kDamagedKey, stored);
  }
  if (!haveRecord) {
    // First run, cleared data or a damaged record: the default record. If even
    // that is unreadable, every value reads as 0, false or empty.
    data::user_record::parse(data::config_host::readResourceText(kDefaultRecord), doc);
  }
  data::user_record::read(doc, _userInfo);
  // The books start from the coins the record holds.
  _coinLedger.open(_userInfo.getCoin());
}

void Config::saveUserData(bool now) {
  _userDirty = !now;
  if (!now) return;
  // A store that cannot be written (a full or read-only disk) keeps the
  // record it had; the record stays marked, so the next frame's save tries
  // again, once per frame, until one gets through.
  // The same text as xxtea_encrypt(user_record::write(...), xxtee_key), made
  // in buffers kept from the last save.
  static std::string json;
  static std::string stored;
  data::user_record::writeInto(_userInfo, json);
  encodeSaveTextInto(json, stored);
  if (!data::config_host::writeStoredText(kStoreKey, stored)) _userDirty = true;
}
