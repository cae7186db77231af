// Reading values out of the JSON data files without trusting them: a key that
// is missing or holds the wrong kind of value reads as 0, false, "" or an empty
// list, so a damaged table never trips the parser's own checks.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace json_read {

using rapidjson::Value;

/// The member `key` of `obj`, or nullptr when `obj` is not an object or lacks it.
inline const Value* member(const Value& obj, const char* key) {
  if (!obj.IsObject()) return nullptr;
  auto it = obj.FindMember(key);
  return it == obj.MemberEnd() ? nullptr : &it->value;
}

/// A 32-bit integer; anything else (including fractions and larger numbers) is 0.
inline int asInt(const Value& v) { return v.IsInt() ? v.GetInt() : 0; }
inline std::string asString(const Value& v) {
  return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : std::string();
}
/// True only for the literal true.
inline bool asBool(const Value& v) { return v.IsTrue(); }

inline int getInt(const Value& obj, const char* key) {
  const Value* v = member(obj, key);
  return v ? asInt(*v) : 0;
}
/// A fraction stored multiplied by `scale` (10000 for speeds and volumes).
inline float getScaled(const Value& obj, const char* key, float scale) {
  return static_cast<float>(getInt(obj, key)) / scale;
}
inline std::string getString(const Value& obj, const char* key) {
  const Value* v = member(obj, key);
  return v ? asString(*v) : std::string();
}
inline bool getBool(const Value& obj, const char* key) {
  const Value* v = member(obj, key);
  return v && asBool(*v);
}
/// The array under `key`, or nullptr when missing or not an array.
inline const Value* getArray(const Value& obj, const char* key) {
  const Value* v = member(obj, key);
  return v && v->IsArray() ? v : nullptr;
}
/// Number of elements of an optional array (0 for nullptr).
inline rapidjson::SizeType size(const Value* arr) { return arr ? arr->Size() : 0; }
/// A point written as [x, y]; missing coordinates are 0.
inline engine::Vec2 getPoint(const Value& obj, const char* key) {
  const Value* arr = getArray(obj, key);
  const float x = size(arr) > 0 ? static_cast<float>(asInt((*arr)[0])) : 0.f;
  const float y = size(arr) > 1 ? static_cast<float>(asInt((*arr)[1])) : 0.f;
  return engine::Vec2(x, y);
}

}  // namespace json_read
