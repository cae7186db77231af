/*
 * Turns property list XML into a tree of PlistValue and converts the entries of that tree on
 * request. parsePropertyList has the XML parsed and hands the value element to parseNode, which
 * recurses through dicts and arrays. The keyed getters look an entry up with find and pass it to
 * the matching conversion, so an absent key and an entry that cannot be converted both end in the
 * caller's fallback. The geometry parsers work on plain strings and share readNumbers.
 */
#include "engine/render/PropertyList.h"

#include <cmath>
#include <limits>

#include <cstdlib>
#include <cstring>

#include "engine/base/XmlTree.h"

namespace engine {
namespace {

// An element name not handled here gives a value of Type::None. It still takes its place in the
// parent, and conversions of it return their fallback.
PlistValue parseNode(const XmlElement& node, int depth) {
  PlistValue v;
  // The root has depth 0, so elements at depth 65 become empty values and their children are never
  // visited, which bounds the recursion.
  if (depth > 64) return v;  // refuse absurd nesting
  const std::string& name = node.name;
  if (name == "dict") {
    v.type = PlistValue::Type::Dict;
    std::string key;
    bool haveKey = false;
    for (const XmlElement& child : node.children) {
      if (child.name == "key") {
        // A key waits for the next element that is not a key. Of two keys in a row the second
        // counts, and a value with no key before it is skipped.
        key = child.text;
        haveKey = true;
      } else if (haveKey) {
        // A repeated key overwrites the earlier entry.
        v.dict[key] = parseNode(child, depth + 1);
        haveKey = false;
      }
    }
  } else if (name == "array") {
    v.type = PlistValue::Type::Array;
    for (const XmlElement& child : node.children) v.array.push_back(parseNode(child, depth + 1));
  } else if (name == "string" || name == "date" || name == "data") {
    v.type = PlistValue::Type::String;
    v.text = node.text;
  } else if (name == "integer") {
    v.type = PlistValue::Type::Integer;
    v.text = node.text;
    // Text that is no number gives 0 here, while asString still returns the text as written.
    v.number = std::strtod(v.text.c_str(), nullptr);
  } else if (name == "real") {
    v.type = PlistValue::Type::Real;
    v.text = node.text;
    v.number = std::strtod(v.text.c_str(), nullptr);
  } else if (name == "true" || name == "false") {
    v.type = PlistValue::Type::Bool;
    v.number = name[0] == 't' ? 1.0 : 0.0;
  }
  return v;
}

/// Reads up to `count` numbers from text, skipping braces, commas and spaces.
int readNumbers(const std::string& text, float* out, int count) {
  int n = 0;
  const char* p = text.c_str();
  while (*p && n < count) {
    // Anything that cannot begin a number separates: "{{1,2},{30,4.5}}" yields 1, 2, 30 and 4.5,
    // whatever the nesting of the braces.
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      out[n++] = std::strtof(p, &end);
      if (end == p) break;
      p = end;
    } else {
      ++p;
    }
  }
  return n;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
  if (type != Type::Dict) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

// Numbers return their source text, so a real written "1.50" stays "1.50".
std::string PlistValue::asString(const std::string& fallback) const {
  switch (type) {
    case Type::String:
    case Type::Integer:
    case Type::Real: return text;
    case Type::Bool: return number != 0.0 ? "true" : "false";
    default: return fallback;
  }
}

double PlistValue::asDouble(double fallback) const {
  switch (type) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool: return number;
    case Type::String: {
      char* end = nullptr;
      double d = std::strtod(text.c_str(), &end);
      // Only text with no leading number takes the fallback; "12px" gives 12.
      return end == text.c_str() ? fallback : d;
    }
    default: return fallback;
  }
}

bool PlistValue::asBool(bool fallback) const {
  switch (type) {
    case Type::Bool:
    case Type::Integer:
    case Type::Real: return number != 0.0;
    // The words match in this exact case. Other text counts as its leading integer, so "2" is true
    // and "yes" is false; a string never takes the fallback.
    case Type::String: return text == "true" || text == "YES" || std::atoi(text.c_str()) != 0;
    default: return fallback;
  }
}

std::string PlistValue::getString(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asString(fallback) : fallback;
}

double PlistValue::getDouble(const std::string& key, double fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asDouble(fallback) : fallback;
}

// Numbers come from files: NaN or values beyond the int range must not reach
// the conversion, which would be undefined.
static int clampToInt(double v, int fallback) {
  if (std::isnan(v)) return fallback;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(v);
}

int PlistValue::asInt(int fallback) const { return clampToInt(asDouble(fallback), fallback); }

int PlistValue::getInt(const std::string& key, int fallback) const {
  return clampToInt(getDouble(key, fallback), fallback);
}

bool PlistValue::getBool(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  return v ? v->asBool(fallback) : fallback;
}

PlistValue parsePropertyList(const std::vector<uint8_t>& bytes) {
  const std::optional<XmlElement> doc =
      parseXmlDocument(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!doc) return {};
  // The value is the first element inside <plist>, or the top element itself.
  if (doc->name != "plist") return parseNode(*doc, 0);
  if (doc->children.empty()) return {};
  return parseNode(doc->children.front(), 0);
}

Vec2 parsePlistPoint(const std::string& text) {
  float n[2] = {0.f, 0.f};
  // Too few numbers reject the whole text instead of giving half a point; numbers after the second
  // are ignored.
  if (readNumbers(text, n, 2) != 2) return {};
  return {n[0], n[1]};
}

Size parsePlistSize(const std::string& text) {
  float n[2] = {0.f, 0.f};
  if (readNumbers(text, n, 2) != 2) return {};
  return {n[0], n[1]};
}

Rect parsePlistRect(const std::string& text) {
  float n[4] = {0.f, 0.f, 0.f, 0.f};
  if (readNumbers(text, n, 4) != 4) return {};
  return {n[0], n[1], n[2], n[3]};
}

}  // namespace engine
