// Stored player record -> UserInfo. Every input is tried twice: as a stored
// value (Base64 variant, XXTEA, JSON) and as record JSON directly, since few
// random inputs survive the decipher step. A record read back, written and
// read again must write the same text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "data/Config.h"
#include "data/SaveCodec.h"
#include "data/UserInfo.h"
#include "data/UserRecord.h"

// Only this file is built with coverage feedback, so the record reader and the
// player state are compiled into it (the library copies are then not linked).
#include "data/UserInfo.cpp"
#include "data/UserRecord.cpp"

namespace {
void readRecord(const std::string& json) {
  rapidjson::Document doc;
  if (!data::user_record::parse(json, doc)) return;
  UserInfo first;
  data::user_record::read(doc, first);
  const std::string written = data::user_record::write(first);

  rapidjson::Document again;
  if (!data::user_record::parse(written, again)) __builtin_trap();
  UserInfo second;
  data::user_record::read(again, second);
  if (data::user_record::write(second) != written) __builtin_trap();
}
}  // namespace

// A small level table, odd thresholds included, so reading exercises the
// level-up rule as well.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int thresholds[] = {100, 0, -5, 300, 50};
  for (int lv = 1; lv <= 5; ++lv) {
    stUserLvInfo r;
    r.lv = lv;
    r.exp = thresholds[lv - 1];
    r.catch_ = lv;
    Config::_mapUserLvInfo[lv] = r;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> json = decodeSaveText(input)) readRecord(*json);
  readRecord(input);
  return 0;
}
