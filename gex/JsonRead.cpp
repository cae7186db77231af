// Type-checked member reads for layout and action documents.
#include "gex/JsonRead.h"

#include <climits>
#include <cmath>

namespace gex {
namespace json {

const Value* member(const Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(key);
  if (it == object.MemberEnd()) return nullptr;
  return &it->value;
}

bool toInt(const Value& value, int& out) {
  if (value.IsInt()) {
    out = value.GetInt();
    return true;
  }
  if (!value.IsNumber()) return false;
  // Large integers and fractions arrive as 64-bit or double values.
  const double d = value.GetDouble();
  if (std::isnan(d)) return false;
  if (d >= static_cast<double>(INT_MAX)) {
    out = INT_MAX;
  } else if (d <= static_cast<double>(INT_MIN)) {
    out = INT_MIN;
  } else {
    out = static_cast<int>(d);
  }
  return true;
}

bool readInt(const Value& object, const char* key, int& out) {
  const Value* v = member(object, key);
  return v && toInt(*v, out);
}

int getInt(const Value& object, const char* key, int fallback) {
  int out = fallback;
  return readInt(object, key, out) ? out : fallback;
}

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
  out.assign(v->GetString(), v->GetStringLength());
  return true;
}

std::string getString(const Value& object, const char* key, const std::string& fallback) {
  std::string out;
  return readString(object, key, out) ? out : fallback;
}

bool readScaledPair(const Value& object, const char* key, float divisor, engine::Vec2& out) {
  const Value* v = member(object, key);
  if (!v || !v->IsArray() || v->Size() < 2) return false;
  int x = 0;
  int y = 0;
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
