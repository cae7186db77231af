// Type-checked reads of every JSON file the game reads (layouts, action files,
// data tables, the player record): each getter looks at the value's type first
// and hands back the caller's default when the key is missing or holds
// something else, so a hand-edited or damaged file never trips the JSON
// library. Numbers in these files are 32-bit integers; any other number (a
// fraction, or one beyond the int range) counts as the wrong type.
#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/base/Types.h"

namespace gex {
namespace json {

using Value = rapidjson::Value;

// [SECTION] Parsing outside bytes

/// Deepest nesting of arrays and objects a file may have. The game's own files
/// nest about ten deep; a document nested deeper is taken as damaged, so that
/// no reader, writer or copy of it ever recurses thousands of levels.
constexpr unsigned kMostDepth = 256;
/// Starting size of the parser's working stack.
constexpr size_t kParseStackCapacity = 1024;

/// Passes every parse event on to the document being built, refusing an
/// array or object that would open deeper than kMostDepth.
template <typename Handler>
class DepthBound {
 public:
  explicit DepthBound(Handler& out) : _out(out) {}
  bool tooDeep() const { return _tooDeep; }

  bool Null() { return _out.Null(); }
  bool Bool(bool b) { return _out.Bool(b); }
  bool Int(int i) { return _out.Int(i); }
  bool Uint(unsigned u) { return _out.Uint(u); }
  bool Int64(int64_t i) { return _out.Int64(i); }
  bool Uint64(uint64_t u) { return _out.Uint64(u); }
  bool Double(double d) { return _out.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _out.RawNumber(s, n, copy); }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return _out.String(s, n, copy); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _out.Key(s, n, copy); }
  bool StartObject() { return open() && _out.StartObject(); }
  bool EndObject(rapidjson::SizeType members) { return --_depth, _out.EndObject(members); }
  bool StartArray() { return open() && _out.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return --_depth, _out.EndArray(elements); }

 private:
  bool open() {
    if (++_depth <= kMostDepth) return true;
    _tooDeep = true;
    return false;
  }
  Handler& _out;
  unsigned _depth = 0;
  bool _tooDeep = false;
};

/// What parse() made of a text: `result` as RapidJSON reports it, and whether
/// it failed only because it nested deeper than kMostDepth.
struct ParseOutcome {
  rapidjson::ParseResult result;
  bool tooDeep = false;
  explicit operator bool() const { return !result.IsError(); }
};

/// Parses `size` bytes of `text` into `doc` with the iterative parser (the
/// call stack stays flat however the text nests) and `Flags` added. A text
/// that is not JSON, or nests deeper than kMostDepth, leaves `doc` a null
/// value that reports a parse error, as a failed Document::Parse does.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
ParseOutcome parse(rapidjson::Document& doc, const char* text, size_t size) {
  ParseOutcome outcome;
  auto build = [&](rapidjson::Document& handler) {
    rapidjson::MemoryStream bytes(text, size);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
    rapidjson::Reader reader(nullptr, kParseStackCapacity);
    DepthBound<rapidjson::Document> bounded(handler);
    outcome.result = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(in, bounded);
    outcome.tooDeep = bounded.tooDeep();
    return !outcome.result.IsError();
  };
  doc.Populate(build);
  if (!outcome) {
    // Populate keeps the document's earlier value and parse result; parsing
    // no bytes marks it failed, so HasParseError() tells the truth.
    doc.Parse(text, 0);
    doc.SetNull();
  }
  return outcome;
}
/// parse() of a whole string.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
ParseOutcome parse(rapidjson::Document& doc, const std::string& text) {
  return parse<Flags>(doc, text.data(), text.size());
}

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
/// A number brought into lo..hi: a fraction is cut toward zero, and a number
/// beyond the range (or beyond the int range, or written as 1e20) becomes the
/// nearer end. `fallback` when `value` is no number at all.
inline int asClampedInt(const Value& value, int lo, int hi, int fallback = 0) {
  if (value.IsInt()) return value.GetInt() < lo ? lo : value.GetInt() > hi ? hi : value.GetInt();
  if (!value.IsNumber()) return fallback;
  const double d = value.GetDouble();
  return d <= lo ? lo : d >= hi ? hi : static_cast<int>(d);
}
/// The number `key` brought into lo..hi (see asClampedInt); `fallback` when missing or no number.
inline int getClampedInt(const Value& object, const char* key, int lo, int hi, int fallback = 0) {
  const Value* v = member(object, key);
  return v ? asClampedInt(*v, lo, hi, fallback) : fallback;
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
