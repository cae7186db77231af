// RapidJSON readers for the art descriptions.
#include "tools/artgen/ArtRecipe.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace artgen {

namespace {

// Turns JSON files into fish descriptions and a flat colour table. Both loaders go through one
// reader that accepts only a file whose top level is an object, then pick out values with lookups
// that fall back to a default when a key is missing or has the wrong type. A file that cannot be
// used gives an empty result and a message, if the caller passed a place for one. Single bad
// entries are skipped silently.
bool readDocument(const std::string& path, rapidjson::Document& doc, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  std::string text = ss.str();
  // Parse copies the strings into the document, so the local buffer may go out of scope
  // afterwards.
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    if (error) *error = "not a JSON object: " + path;
    return false;
  }
  return true;
}

// `o` must be a JSON object, which the loader checks before calling.
std::string text(const rapidjson::Value& o, const char* key, const std::string& fallback) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

double number(const rapidjson::Value& o, const char* key, double fallback) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

}  // namespace

Rgb NamedColors::get(const std::string& key, const Rgb& fallback) const {
  auto it = colors.find(key);
  return it == colors.end() ? fallback : it->second;
}

// *error is written on failure only and not cleared here. An empty list without a message means
// that no entry was accepted.
std::vector<FishLook> loadFishLooks(const std::string& path, std::string* error) {
  std::vector<FishLook> out;
  rapidjson::Document doc;
  if (!readDocument(path, doc, error)) return out;
  auto list = doc.FindMember("fish");
  if (list == doc.MemberEnd() || !list->value.IsArray()) {
    if (error) *error = "no \"fish\" array in " + path;
    return out;
  }
  for (const auto& o : list->value.GetArray()) {
    if (!o.IsObject()) continue;
    FishLook s;
    // The cast drops fractions. A missing kind becomes 0, which the test at the end of the loop
    // rejects.
    s.kind = static_cast<int>(number(o, "kind", 0));
    s.name = text(o, "name", "fish");
    s.group = text(o, "group", s.group);
    s.shape = text(o, "shape", s.shape);
    s.length = number(o, "length", s.length);
    s.height = number(o, "height", s.height);
    s.frames = static_cast<int>(number(o, "frames", s.frames));
    s.catchFrames = static_cast<int>(number(o, "catch_frames", s.catchFrames));
    s.pattern = text(o, "pattern", s.pattern);
    s.tail = text(o, "tail", s.tail);
    s.dorsal = number(o, "dorsal", s.dorsal);
    s.eye = number(o, "eye", s.eye);
    s.body = parseColor(text(o, "body", "#ff8800"));
    s.belly = parseColor(text(o, "belly", "#ffe8a0"));
    s.fin = parseColor(text(o, "fin", "#ff5500"));
    s.accent = parseColor(text(o, "accent", "#ffffff"));
    s.outline = parseColor(text(o, "outline", "#3a1a00"));
    // A missing and an empty aura both mean no halo.
    std::string aura = text(o, "aura", "");
    s.hasAura = !aura.empty();
    if (s.hasAura) s.aura = parseColor(aura);
    // Keeps entries with a positive kind, 1 to 99 swim frames and at most 99 caught frames.
    if (s.kind > 0 && s.frames > 0 && s.frames <= 99 && s.catchFrames <= 99) out.push_back(s);
  }
  return out;
}

NamedColors loadColors(const std::string& path, std::string* error) {
  NamedColors out;
  rapidjson::Document doc;
  if (!readDocument(path, doc, error)) return out;
  for (const auto& section : doc.GetObject()) {
    if (!section.value.IsObject()) continue;
    // Keys join section and name with a dot, and a repeated key takes the later colour.
    for (const auto& entry : section.value.GetObject())
      if (entry.value.IsString())
        out.colors[std::string(section.name.GetString()) + "." + entry.name.GetString()] =
            parseColor(entry.value.GetString());
  }
  return out;
}

}  // namespace artgen
