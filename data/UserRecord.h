// The player record as JSON: written compactly in a fixed key order, read back
// leniently (a missing or mistyped value reads as 0, false or an empty list,
// and every number is brought into the range the game counts in).
#pragma once

#include <string>

#include <rapidjson/fwd.h>

class UserInfo;

namespace data {
namespace user_record {

/// Largest count the record holds (items, levels, experience, totals): far
/// enough below the int range that the game's sums on it never overflow.
constexpr int kMostCount = 1000000000;
/// Largest id or state in the record's lists (multipliers, weapons, tasks,
/// fish kinds): a multiplier times a fish's value still fits in an int.
constexpr int kMostListValue = 1000000;

/// Compact JSON of the record, keys in their stored order. While the player's
/// level is below the one held from the stored record (UserInfo::getHeldLv),
/// the held level and experience are written.
std::string write(const UserInfo& user);
/// write() into `out`, whose storage is reused: the record is written on every
/// frame that changed it, so this path allocates nothing once warm.
void writeInto(const UserInfo& user, std::string& out);
/// Parses `text` into `doc`; true only when it is a JSON object.
bool parse(const std::string& text, rapidjson::Document& doc);
/// Sets `user` from a parsed record. Level first (it sets the level bonus),
/// then experience (which may level up), then the rest; "items" only when
/// present. A level the level table refuses is held (UserInfo::setHeldLevel).
void read(const rapidjson::Value& root, UserInfo& user);

/// The JSON text of the stored player record the game starts from: the
/// first value stored under "res" that deciphers to a JSON object, or ""
/// when there is none (the game then starts from its default record).
std::string storedText();

}  // namespace user_record
}  // namespace data
