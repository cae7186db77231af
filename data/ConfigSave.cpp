// Storing and restoring the player record under the user-default key "res".
// A stored value that cannot be read back is never thrown away silently: it
// is kept under "res_damaged" (a later one under "res_damaged_2" and so on)
// and the game starts from the default record. A level the level table cannot
// take is kept for the stored record, so a damaged table never lowers it. A
// save that cannot be written keeps the record marked, and the writes after
// it wait longer and longer (half a second, doubling up to eight), so a
// full or read-only disk does not cost a whole write every frame.
#include "data/Config.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <rapidjson/document.h>

#include "engine/base/Clock.h"

#include "data/ConfigHost.h"
#include "data/SaveCodec.h"
#include "data/UserRecord.h"

namespace {
constexpr const char* kStoreKey = "res";
constexpr const char* kDamagedKey = "res_damaged";
/// Most damaged values kept apart ("res_damaged", "res_damaged_2" ...).
constexpr int kMostDamagedCopies = 100;
constexpr const char* kDefaultRecord = "gres/dat/user_ini.dat";
/// The wait after the first failed save, and the longest wait.
constexpr uint64_t kFirstRetryMillis = 500;
constexpr uint64_t kLongestRetryMillis = 8000;

/// Failed saves in a row back off: the current wait, and when the next
/// write may be tried (by the clock seam).
uint64_t s_retryWaitMillis = 0;
uint64_t s_nextTryMillis = 0;

std::string damagedKey(int n) { return n == 1 ? kDamagedKey : std::string(kDamagedKey) + "_" + std::to_string(n); }

/// Keeps `value` under the first free damaged key, unless one holds it already.
void keepDamaged(const std::string& value) {
  for (int n = 1; n <= kMostDamagedCopies; ++n) {
    const std::string key = damagedKey(n);
    const std::string held = data::config_host::readStoredText(key.c_str());
    if (held == value) return;
    if (held.empty()) {
      data::config_host::writeStoredText(key.c_str(), value);
      return;
    }
  }
}

/// What the store holds under "res": the first value that reads as a record
/// (its text parsed into `doc`), and every other value in the order stored.
struct StoredValues {
  std::optional<std::string> good;
  std::vector<std::string> others;
};
StoredValues readStored(rapidjson::Document& doc) {
  StoredValues found;
  for (const std::string& value : data::config_host::readStoredTexts(kStoreKey)) {
    if (value.empty()) continue;  // nothing stored
    // A value that does not decipher reads as "false_false", which is not JSON.
    if (!found.good && data::user_record::parse(xxtea_decrypt(value, xxtee_key), doc))
      found.good = value;
    else
      found.others.push_back(value);
  }
  return found;
}
}  // namespace

namespace data {
namespace user_record {
std::string storedText() {
  rapidjson::Document doc;
  const StoredValues stored = readStored(doc);
  return stored.good ? xxtea_decrypt(*stored.good, xxtee_key) : std::string();
}
}  // namespace user_record
}  // namespace data

void Config::readUserData() {
  rapidjson::Document doc;
  const StoredValues stored = readStored(doc);
  for (const std::string& value : stored.others) keepDamaged(value);
  // A store that held "res" twice keeps the one that reads.
  if (stored.good && !stored.others.empty()) data::config_host::writeStoredText(kStoreKey, *stored.good);
  if (!stored.good) {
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
  const uint64_t clock = engine::Clock::current().nowMillis();
  if (s_retryWaitMillis != 0 && clock < s_nextTryMillis) {
    _userDirty = true;  // still waiting after a failed save
    return;
  }
  // A store that cannot be written (a full or read-only disk) keeps the
  // record it had; the record stays marked, so a later frame's save tries
  // again, until one gets through. The text is xxtea_encrypt(user_record::
  // write(...), xxtee_key), made in buffers kept from the last save.
  static std::string json;
  static std::string stored;
  data::user_record::writeInto(_userInfo, json);
  encodeSaveTextInto(json, stored);
  if (data::config_host::writeStoredText(kStoreKey, stored)) {
    s_retryWaitMillis = 0;
    return;
  }
  _userDirty = true;
  s_retryWaitMillis = s_retryWaitMillis == 0 ? kFirstRetryMillis : std::min(2 * s_retryWaitMillis, kLongestRetryMillis);
  s_nextTryMillis = clock + s_retryWaitMillis;
}
