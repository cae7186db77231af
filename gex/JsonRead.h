// Type-checked reads of layout and action documents: every getter looks at
// the value's type first and hands back the caller's default when the key is
// missing or holds something else, so a hand-edited file never trips the
// JSON library. Numbers are integers in these files; a fractional number is
// truncated and one beyond the int range is clamped.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace gex {
namespace json {

using Value = rapidjson::Value;

/// The member `key` of `object`, or nullptr when `object` is not an object or has no such key.
const Value* member(const Value& object, const char* key);
/// Whether `object` has the member `key` at all (any type).
inline bool has(const Value& object, const char* key) { return member(object, key) != nullptr; }

/// Whether `value` is a number; `out` gets it as an int (truncated, clamped).
bool toInt(const Value& value, int& out);
/// The integer `key`, or `fallback` when missing or not a number.
int getInt(const Value& object, const char* key, int fallback);
/// true when `key` holds a number; `out` gets it.
bool readInt(const Value& object, const char* key, int& out);

/// The boolean `key`, or `fallback` when missing or not a boolean.
bool getBool(const Value& object, const char* key, bool fallback);
/// true when `key` holds a boolean; `out` gets it.
bool readBool(const Value& object, const char* key, bool& out);

/// The text `key`, or `fallback` when missing or not a string.
std::string getString(const Value& object, const char* key, const std::string& fallback = "");
/// true when `key` holds a string; `out` gets it.
bool readString(const Value& object, const char* key, std::string& out);

/// A pair [x, y] of numbers at `key`; false (and `out` untouched) otherwise.
bool readPair(const Value& object, const char* key, engine::Vec2& out);
/// Like readPair, each number divided by `divisor`.
bool readScaledPair(const Value& object, const char* key, float divisor, engine::Vec2& out);
/// A size [width, height] of numbers at `key`.
bool readSize(const Value& object, const char* key, engine::Size& out);

/// The array at `key`, or nullptr.
const Value* getArray(const Value& object, const char* key);
/// The object at `key`, or nullptr.
const Value* getObject(const Value& object, const char* key);

}  // namespace json
}  // namespace gex
