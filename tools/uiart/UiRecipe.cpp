// RapidJSON reader of the interface description.
#include "tools/uiart/UiRecipe.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace uiart {

namespace {

// Returns the member's string as a copy, so the result outlives the JSON document. A missing key
// and a value of another type both give the fallback, so a number under "tone" reads as no tone at
// all. The value must be a JSON object, since FindMember demands one; the callers check this
// first.
std::string text(const rapidjson::Value& o, const char* key, const std::string& fallback = "") {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

double number(const rapidjson::Value& o, const char* key, double fallback) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

// Builds a part leniently: an absent or mistyped key keeps its default, and nothing here rejects
// the part.
Part readPart(const rapidjson::Value& o) {
  Part p;
  p.frame = text(o, "frame");
  p.kind = text(o, "kind");
  auto size = o.FindMember("size");
  // The size is taken whole or not at all: [128, 40] sets both sides, while [128] leaves the part
  // at 64 by 64.
  if (size != o.MemberEnd() && size->value.IsArray() && size->value.Size() == 2 &&
      size->value[0].IsNumber() && size->value[1].IsNumber()) {
    p.width = size->value[0].GetInt();
    p.height = size->value[1].GetInt();
  }
  p.tone = text(o, "tone");
  p.symbol = text(o, "symbol");
  p.text = text(o, "text");
  p.text2 = text(o, "text2");
  p.textId = text(o, "textId");
  p.style = text(o, "style", "dialog");
  // The struct's own default serves as the fallback, so a part without "font" stays at 30.
  p.font = number(o, "font", p.font);
  p.maxWidth = number(o, "maxWidth", 0);
  p.count = static_cast<int>(number(o, "count", 0));
  return p;
}

}  // namespace

uikit::Tone UiRecipe::toneOf(const std::string& name) const {
  auto it = tones.find(name);
  if (it != tones.end()) return it->second;
  return tones.empty() ? uikit::tone("#2a8cff", "#0b2a66") : tones.begin()->second;
}

// English texts are stored under "des", so the code "en" is translated before the lookup. With the
// language "de", a missing or empty "de" text gives way to "des"; the fallback is used when the id
// is unknown or has no "des" either.
std::string UiRecipe::say(const std::string& id, const std::string& fallback) const {
  auto m = messages.find(id);
  if (m == messages.end()) return fallback;
  auto t = m->second.find(language == "en" ? "des" : language);
  if (t == m->second.end() || t->second.empty()) t = m->second.find("des");
  return t == m->second.end() ? fallback : t->second;
}

namespace {

bool readMessages(const std::string& path, UiRecipe& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string body = ss.str();
  rapidjson::Document doc;
  doc.Parse(body.c_str(), body.size());
  // A file that did not open leaves the stream failed, while an empty one opens but fails in the
  // parser.
  if (!f || doc.HasParseError() || !doc.IsArray()) {
    if (error) *error = "cannot read the messages table " + path;
    return false;
  }
  for (const auto& o : doc.GetArray()) {
    if (!o.IsObject()) continue;
    const std::string id = text(o, "id");
    // Every string member but "id" counts as a language column: {"id": "a", "des": "Go", "de":
    // "Los"} fills messages["a"] with "des" and "de". A repeated id merges into the same entry,
    // the later text winning.
    for (const auto& m : o.GetObject())
      if (m.value.IsString() && std::string(m.name.GetString()) != "id")
        out.messages[id][m.name.GetString()] = m.value.GetString();
  }
  out.messagesPath = path;
  return true;
}

}  // namespace

// Fills the recipe as it reads, so after a false return it may already hold messages, tones or
// items.
bool loadUiRecipe(const std::string& path, UiRecipe& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string body = ss.str();
  rapidjson::Document doc;
  doc.Parse(body.c_str(), body.size());
  if (!f || doc.HasParseError() || !doc.IsObject()) {
    if (error) *error = "cannot read a JSON object from " + path;
    return false;
  }
  const std::string messages = text(doc, "messages");
  if (!messages.empty()) {
    // The table's path is relative to the description's folder: "art/ui.json" naming "m.json"
    // opens "art/m.json", and a bare "ui.json" looks in ".".
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    if (!readMessages(dir + "/" + messages, out, error)) return false;
  }
  auto tones = doc.FindMember("tones");
  if (tones != doc.MemberEnd() && tones->value.IsObject()) {
    for (const auto& t : tones->value.GetObject()) {
      // A tone needs exactly two strings, base then outline; an entry of another shape is skipped
      // without failing the load.
      if (!t.value.IsArray() || t.value.Size() != 2 || !t.value[0].IsString() ||
          !t.value[1].IsString())
        continue;
      out.tones[t.name.GetString()] = uikit::tone(t.value[0].GetString(), t.value[1].GetString());
    }
  }
  auto items = doc.FindMember("items");
  if (items != doc.MemberEnd() && items->value.IsArray()) {
    for (const auto& o : items->value.GetArray()) {
      if (!o.IsObject()) continue;
      ItemLook look{text(o, "id"), text(o, "name"), text(o, "tone"), text(o, "symbol")};
      if (!look.id.empty()) out.items.push_back(look);
    }
  }
  auto sheets = doc.FindMember("sheets");
  if (sheets == doc.MemberEnd() || !sheets->value.IsArray()) {
    if (error) *error = "no \"sheets\" array in " + path;
    return false;
  }
  for (const auto& s : sheets->value.GetArray()) {
    if (!s.IsObject()) continue;
    SheetRecipe sheet;
    sheet.name = text(s, "name");
    auto flag = s.FindMember("items");
    // Only a JSON true switches this on; 1 or "true" counts as off.
    sheet.items = flag != s.MemberEnd() && flag->value.IsBool() && flag->value.GetBool();
    auto pages = s.FindMember("pages");
    if (pages != s.MemberEnd() && pages->value.IsArray())
      for (const auto& p : pages->value.GetArray())
        if (p.IsString()) sheet.pages.push_back(p.GetString());
    auto parts = s.FindMember("parts");
    if (parts != s.MemberEnd() && parts->value.IsArray())
      for (const auto& p : parts->value.GetArray())
        if (p.IsObject()) sheet.parts.push_back(readPart(p));
    // The name becomes the path the sheet is written to, so a sheet without one is dropped.
    if (!sheet.name.empty()) out.sheets.push_back(sheet);
  }
  return !out.sheets.empty();
}

}  // namespace uiart
