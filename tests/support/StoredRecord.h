// The player record as the disk holds it, read past every cache: the store
// file itself, its "res" value deciphered, the coins in its JSON. For tests of
// what a save left behind (a refused write, a killed process). Header only:
// it is used by the test programs that link the data layer.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "data/SaveCodec.h"
#include "engine/platform/UserDefault.h"

namespace test_support {

/// Writes `recordJson` enciphered into the store file `storePath`, as the
/// game stores its record, and closes the store again.
inline void storeRecord(const std::string& storePath, const std::string& recordJson) {
  engine::UserDefault::setStorePath(storePath);
  engine::UserDefault::getInstance()->setStringForKey("res", encodeSaveText(recordJson));
  engine::UserDefault::getInstance()->flush();
  engine::UserDefault::destroyInstance();
  engine::UserDefault::setStorePath("");
}

/// The record's JSON text in the store file `storePath`; nullopt when the
/// file is missing, is no store, has no "res" or holds one that does not
/// decipher.
inline std::optional<std::string> recordOnDisk(const std::string& storePath) {
  std::ifstream in(storePath, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  engine::UserDefault::Values values;
  if (!engine::UserDefault::parseStoreText(text, values)) return std::nullopt;
  const auto res = values.find("res");
  if (res == values.end()) return std::nullopt;
  return decodeSaveText(res->second);
}

/// The coins of the record on disk; nullopt when there is no readable record
/// or it has no whole number of coins.
inline std::optional<int> coinsOnDisk(const std::string& storePath) {
  const std::optional<std::string> json = recordOnDisk(storePath);
  if (!json) return std::nullopt;
  rapidjson::Document doc;
  doc.Parse(json->c_str(), json->size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("coin") || !doc["coin"].IsInt()) return std::nullopt;
  return doc["coin"].GetInt();
}

}  // namespace test_support
