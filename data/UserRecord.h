// The player record as JSON: written compactly in a fixed key order, read back
// leniently (a missing or mistyped value reads as 0, false or an empty list).
#pragma once

#include <string>

#include <rapidjson/fwd.h>

class UserInfo;

namespace data {
namespace user_record {

/// Compact JSON of the record, keys in their stored order.
std::string write(const UserInfo& user);
/// write() into `out`, whose storage is reused: the record is written on every
/// frame that changed it, so this path allocates nothing once warm.
void writeInto(const UserInfo& user, std::string& out);
/// Parses `text` into `doc`; true only when it is a JSON object.
bool parse(const std::string& text, rapidjson::Document& doc);
/// Sets `user` from a parsed record. Level first (it sets the level bonus),
/// then experience (which may level up), then the rest; "items" only when present.
void read(const rapidjson::Value& root, UserInfo& user);

}  // namespace user_record
}  // namespace data
