// Type-checked reads of every JSON file the game reads (layouts, action files,
// data tables, the player record): each getter looks at the value's type first
// and hands back the caller's default when the key is missing or holds
// something else, so a hand-edited or damaged file never trips the JSON
// library. Numbers in these files are 32-bit integers; any other number (a
// fraction, or one beyond the int range) counts as the wrong type.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace gex {
namespace json {

using Value = rapidjson::Value;

// The number getters are inline: table loading calls them for every field.

/// The member `key` of `object`, or nullptr when `object` is not an object or has no such key.
inline const Value* member(const Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}
/// Whether `object` has the member `key` at all (any type).
inline bool has(const Value& object, const char* key) { return member(object, key) != nullptr; }

/// Whether `value` is a 32-bit integer; `out` gets it.
inline bool toInt(const Value& value, int& out) {
  if (!value.IsInt()) return false;
  out = value.GetInt();
  return true;
}
/// `value` as a 32-bit integer, or `fallback` when it is none.
inline int asInt(const Value& value, int fallback = 0) { return value.IsInt() ? value.GetInt() : fallback; }
/// true when `key` holds a 32-bit integer; `out` gets it.
inline bool readInt(const Value& object, const char* key, int& out) {
  const Value* v = member(object, key);
  return v && toInt(*v, out);
}
/// The integer `key`, or `fallback` when missing or not a 32-bit integer.
inline int getInt(const Value& object, const char* key, int fallback = 0) {
  const Value* v = member(object, key);
  return v ? asInt(*v, fallback) : fallback;
}
/// A fraction stored multiplied by `scale` (10000 for speeds and volumes); 0 when missing.
inline float getScaled(const Value& object, const char* key, float scale) {
  return static_cast<float>(getInt(object, key)) / scale;
}

/// The boolean `key`, or `fallback` when missing or not a boolean.
bool getBool(const Value& object, const char* key, bool fallback = false);
/// True only for the literal true.
inline bool asBool(const Value& value) { return value.IsTrue(); }
/// true when `key` holds a boolean; `out` gets it.
bool readBool(const Value& object, const char* key, bool& out);

/// `value`'s text, or "" when it is not a string.
inline std::string asString(const Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}
/// The text `key`, or "" when missing or not a string.
inline std::string getString(const Value& object, const char* key) {
  const Value* v = member(object, key);
  return v ? asString(*v) : std::string();
}
/// The text `key`, or `fallback` when missing or not a string.
std::string getString(const Value& object, const char* key, const std::string& fallback);
/// true when `key` holds a string; `out` gets it.
bool readString(const Value& object, const char* key, std::string& out);

/// A pair [x, y] of numbers at `key`; false (and `out` untouched) otherwise.
bool readPair(const Value& object, const char* key, engine::Vec2& out);
/// Like readPair, each number divided by `divisor`.
bool readScaledPair(const Value& object, const char* key, float divisor, engine::Vec2& out);
/// A size [width, height] of numbers at `key`.
bool readSize(const Value& object, const char* key, engine::Size& out);
/// A point written as [x, y]; a missing or mistyped coordinate is 0.
engine::Vec2 getPoint(const Value& object, const char* key);

/// The array at `key`, or nullptr.
const Value* getArray(const Value& object, const char* key);
/// Number of elements of an optional array (0 for nullptr).
inline rapidjson::SizeType size(const Value* array) { return array ? array->Size() : 0; }
/// The object at `key`, or nullptr.
const Value* getObject(const Value& object, const char* key);

}  // namespace json
}  // namespace gex
