// Type-checked member reads for every JSON file the game reads.
#include "gex/JsonRead.h"

namespace gex {
namespace json {

// Reads typed members of a JSON object in two styles. The read functions report success and write
// `out` only then, while the get functions return a value, a default or nullptr. Each lookup
// begins at member(), directly or through another reader here, so a parent that is no object
// behaves like a missing key.
bool readBool(const Value& object, const char* key, bool& out) {
  const Value* v = member(object, key);
  if (!v || !v->IsBool()) return false;
  out = v->GetBool();
  return true;
}

bool getBool(const Value& object, const char* key, bool fallback) {
  bool out = fallback;
  return readBool(object, key, out) ? out : fallback;
}

bool readString(const Value& object, const char* key, std::string& out) {
  const Value* v = member(object, key);
  if (!v || !v->IsString()) return false;
  // The explicit length keeps text with an embedded NUL whole.
  out.assign(v->GetString(), v->GetStringLength());
  return true;
}

std::string getString(const Value& object, const char* key, const std::string& fallback) {
  const Value* v = member(object, key);
  return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}

bool readScaledPair(const Value& object, const char* key, float divisor, engine::Vec2& out) {
  const Value* v = member(object, key);
  if (!v || !v->IsArray() || v->Size() < 2) return false;
  int x = 0;
  int y = 0;
  // Both numbers go to locals first, so [3, "a"] fails without half-writing `out`. With divisor
  // 10000, [15000, 5000] gives (1.5, 0.5); elements after the second are ignored.
  if (!toInt((*v)[0], x) || !toInt((*v)[1], y)) return false;
  out = engine::Vec2(static_cast<float>(x) / divisor, static_cast<float>(y) / divisor);
  return true;
}

bool readPair(const Value& object, const char* key, engine::Vec2& out) {
  return readScaledPair(object, key, 1.f, out);
}

bool readSize(const Value& object, const char* key, engine::Size& out) {
  engine::Vec2 p;
  if (!readPair(object, key, p)) return false;
  out = engine::Size(p.x, p.y);
  return true;
}

engine::Vec2 getPoint(const Value& object, const char* key) {
  // size() is 0 for nullptr, so the array is dereferenced only when it exists. [7] gives (7, 0).
  const Value* array = getArray(object, key);
  const float x = size(array) > 0 ? static_cast<float>(asInt((*array)[0])) : 0.f;
  const float y = size(array) > 1 ? static_cast<float>(asInt((*array)[1])) : 0.f;
  return engine::Vec2(x, y);
}

const Value* getArray(const Value& object, const char* key) {
  const Value* v = member(object, key);
  return v && v->IsArray() ? v : nullptr;
}

const Value* getObject(const Value& object, const char* key) {
  const Value* v = member(object, key);
  return v && v->IsObject() ? v : nullptr;
}

}  // namespace json
}  // namespace gex
