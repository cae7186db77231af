// Reader for XML property lists (sprite sheets, particle descriptions) and
// the "{x,y}" / "{{x,y},{w,h}}" text forms they store geometry in.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct PlistValue {
  enum class Type { None, String, Integer, Real, Bool, Array, Dict };
  Type type = Type::None;
  std::string text;       ///< string value (also the source text of numbers)
  double number = 0.0;    ///< integer, real and bool (0/1) values
  std::vector<PlistValue> array;
  std::map<std::string, PlistValue> dict;

  bool isDict() const { return type == Type::Dict; }
  /// Entry of a dict; nullptr if absent or not a dict.
  const PlistValue* find(const std::string& key) const;
  /// Conversions: strings are parsed, missing values give the fallback.
  std::string asString(const std::string& fallback = "") const;
  double asDouble(double fallback = 0.0) const;
  int asInt(int fallback = 0) const;
  bool asBool(bool fallback = false) const;
  /// Lookups of dict entries with a fallback.
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  double getDouble(const std::string& key, double fallback = 0.0) const;
  int getInt(const std::string& key, int fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
};

/// Parses a property list document; Type::None when it is not one.
PlistValue parsePropertyList(const std::vector<uint8_t>& bytes);

/// "{x,y}" -> point; malformed text gives (0, 0).
Vec2 parsePlistPoint(const std::string& text);
/// "{w,h}" -> size.
Size parsePlistSize(const std::string& text);
/// "{{x,y},{w,h}}" -> rectangle.
Rect parsePlistRect(const std::string& text);

}  // namespace engine
