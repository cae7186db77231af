// Reads the JSON font descriptions (see docs/media.md for the keys).
#include "tools/fontgen/FontRecipe.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace fontgen {

namespace {

// Turns JSON text into a FontRecipe and its parts. readFontRecipe fills a local recipe key by key
// and copies it to the caller only after the last check, so a failed read leaves the caller's
// recipe as it was and puts one message in `error`. Texts become code points by way of splitUtf8
// and then firstCodePoint. addMessageChars merges more characters into a recipe that already
// exists, so it has to run after readFontRecipe, which replaces the whole recipe. Both leave
// `chars` sorted and free of duplicates.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Splits UTF-8 text into its characters, each kept as its own UTF-8 bytes.
std::vector<std::string> splitUtf8(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length: 110 means two bytes, 1110 three, and other
    // values from 0x80 up are taken as four. For the bytes C3 A9, C3 >> 5 is 6, so both stay
    // together.
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    // Text that ends in the middle of a character gives a shorter last piece instead of a length
    // past the end.
    len = std::min(len, text.size() - i);
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

// Decodes the first character and ignores whatever follows it; empty text gives 0.
unsigned firstCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const unsigned char lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  int extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : 3;
  // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
  unsigned cp = lead & (0x3Fu >> extra);
  for (int k = 1; k <= extra && k < static_cast<int>(utf8.size()); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3Fu);
  return cp;
}

// Accepts one colour text, kept as a single stop at 0, or a non-empty array of [position, colour]
// pairs. When it returns false, `out` may hold some of the stops, so the caller must drop it, as
// readFontRecipe does with its local recipe.
bool readFill(const rapidjson::Value& v, std::vector<GradientStop>* out) {
  out->clear();
  if (v.IsString()) {
    GradientStop stop;
    if (!parseColor(v.GetString(), &stop.color)) return false;
    out->push_back(stop);
    return true;
  }
  if (!v.IsArray() || v.Empty()) return false;
  for (const auto& item : v.GetArray()) {
    if (!item.IsArray() || item.Size() != 2 || !item[0].IsNumber() || !item[1].IsString()) return false;
    GradientStop stop;
    stop.at = item[0].GetFloat();
    if (!parseColor(item[1].GetString(), &stop.color)) return false;
    out->push_back(stop);
  }
  // gradientAt expects ascending positions. The stable sort keeps stops with equal positions in
  // written order, so such a pair makes a sharp edge from the first colour to the second.
  std::stable_sort(out->begin(), out->end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.at < b.at; });
  return true;
}

// A string lists the characters themselves, while an array holds numeric code point ranges: [[48,
// 57]] gives the ten digits.
bool readChars(const rapidjson::Value& v, std::vector<unsigned>* out) {
  out->clear();
  if (v.IsString()) {
    for (const std::string& ch : splitUtf8(v.GetString())) out->push_back(firstCodePoint(ch));
  } else if (v.IsArray()) {
    // A list of [first, last] ranges, both ends included.
    for (const auto& range : v.GetArray()) {
      if (!range.IsArray() || range.Size() != 2 || !range[0].IsUint() || !range[1].IsUint()) return false;
      for (unsigned c = range[0].GetUint(); c <= range[1].GetUint(); ++c) out->push_back(c);
    }
  } else {
    return false;
  }
  // Ranges may overlap and a string may repeat a character. std::unique drops only neighbouring
  // duplicates, so the sort has to come first.
  std::sort(out->begin(), out->end());
  out->erase(std::unique(out->begin(), out->end()), out->end());
  // An empty string, or ranges whose first end lies above the last, yield no characters and count
  // as a failure.
  return !out->empty();
}

}  // namespace

bool parseColor(const std::string& text, Rgba* out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 1, so the six-digit form is opaque. "#ff8000" becomes 1, 128/255 (about 0.5),
  // 0 and 1.
  float channels[4] = {0.f, 0.f, 0.f, 1.f};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    const int hi = hexValue(text[i]), lo = hexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  *out = Rgba{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool addMessageChars(const std::string& json, FontRecipe* recipe, std::string* error) {
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsArray()) {
    *error = "the messages table is not a JSON array";
    return false;
  }
  // The set starts with the recipe's present characters, so the texts can only add to them, and it
  // hands them back sorted and unique.
  std::set<unsigned> chars(recipe->chars.begin(), recipe->chars.end());
  for (const auto& o : doc.GetArray()) {
    if (!o.IsObject()) continue;
    for (const auto& m : o.GetObject()) {
      // Only string members directly inside a row count as text; numbers and nested values are
      // passed over, and so is "id".
      if (!m.value.IsString() || std::string(m.name.GetString()) == "id") continue;
      for (const std::string& ch : splitUtf8(m.value.GetString())) {
        const unsigned cp = firstCodePoint(ch);
        // Control codes such as line breaks and tabs stay out of the font.
        if (cp >= 32) chars.insert(cp);
      }
    }
  }
  recipe->chars.assign(chars.begin(), chars.end());
  return true;
}

bool readFontRecipe(const std::string& json, FontRecipe* out, std::string* error) {
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    *error = "not a JSON object";
    return false;
  }
  // Starts from the defaults in FontRecipe, so an optional key that is absent keeps its default.
  FontRecipe recipe;
  auto fail = [error](const std::string& message) {
    *error = message;
    return false;
  };
  const auto kind = doc.FindMember("kind");
  if (kind == doc.MemberEnd() || !kind->value.IsString()) return fail("\"kind\" missing");
  const std::string kindName = kind->value.GetString();
  if (kindName == "bmfont") recipe.kind = FontKind::BitmapFont;
  else if (kindName == "charmap") recipe.kind = FontKind::CharMap;
  else return fail("unknown kind " + kindName);

  const auto face = doc.FindMember("face");
  if (face == doc.MemberEnd() || !face->value.IsString()) return fail("\"face\" missing");
  recipe.face = face->value.GetString();
  if (doc.HasMember("fallback")) {
    const auto& f = doc["fallback"];
    if (!f.IsObject() || !f.HasMember("face") || !f["face"].IsString()) return fail("bad \"fallback\"");
    recipe.fallbackFace = f["face"].GetString();
    // An index of the wrong type is ignored and leaves 0, whereas a missing or non-text face
    // rejects the whole description.
    if (f.HasMember("index") && f["index"].IsInt()) recipe.fallbackIndex = f["index"].GetInt();
  }
  if (doc.HasMember("charsFromMessages") && doc["charsFromMessages"].IsBool())
    recipe.charsFromMessages = doc["charsFromMessages"].GetBool();
  if (doc.HasMember("size") && doc["size"].IsNumber()) recipe.pixelSize = doc["size"].GetFloat();
  if (recipe.pixelSize < 4.f || recipe.pixelSize > 256.f) return fail("\"size\" out of range");

  if (!doc.HasMember("fill") || !readFill(doc["fill"], &recipe.style.fill)) return fail("bad \"fill\"");
  if (doc.HasMember("outline")) {
    const auto& o = doc["outline"];
    if (!o.IsObject() || !o.HasMember("width") || !o["width"].IsNumber() || !o.HasMember("color") ||
        !o["color"].IsString() || !parseColor(o["color"].GetString(), &recipe.style.outlineColor))
      return fail("bad \"outline\"");
    // A negative width becomes 0, which means no outline. The colour is required even then.
    recipe.style.outlineWidth = std::max(0.f, o["width"].GetFloat());
  }
  // Without this block the default shadow colour keeps alpha 0, which turns the shadow off in
  // GlyphStyler::render. With it, the colour is required and each offset may be left out.
  if (doc.HasMember("shadow")) {
    const auto& s = doc["shadow"];
    if (!s.IsObject() || !s.HasMember("color") || !s["color"].IsString() ||
        !parseColor(s["color"].GetString(), &recipe.style.shadowColor))
      return fail("bad \"shadow\"");
    if (s.HasMember("dx") && s["dx"].IsNumber()) recipe.style.shadowDx = s["dx"].GetFloat();
    if (s.HasMember("dy") && s["dy"].IsNumber()) recipe.style.shadowDy = s["dy"].GetFloat();
  }

  // From here on only the keys of the chosen kind are read, so a "pageWidth" in a character map
  // has no effect.
  if (recipe.kind == FontKind::BitmapFont) {
    if (!doc.HasMember("chars") || !readChars(doc["chars"], &recipe.chars)) return fail("bad \"chars\"");
    if (doc.HasMember("pageWidth") && doc["pageWidth"].IsInt()) recipe.pageWidth = doc["pageWidth"].GetInt();
    if (recipe.pageWidth < 16 || recipe.pageWidth > 2048) return fail("\"pageWidth\" out of range");
    if (doc.HasMember("spacing") && doc["spacing"].IsInt()) recipe.spacing = doc["spacing"].GetInt();
    if (doc.HasMember("drawAs")) {
      const auto& d = doc["drawAs"];
      if (!d.IsObject()) return fail("\"drawAs\" must map characters to characters");
      for (const auto& m : d.GetObject()) {
        const std::vector<std::string> from = splitUtf8(m.name.GetString());
        if (!m.value.IsString()) return fail("\"drawAs\" must map characters to characters");
        const std::vector<std::string> to = splitUtf8(m.value.GetString());
        // Each side must be exactly one character, counted in UTF-8 characters and not in bytes.
        // {"<": "x"} stores 60 -> 120.
        if (from.size() != 1 || to.size() != 1) return fail("\"drawAs\" must map characters to characters");
        recipe.drawAs[firstCodePoint(from[0])] = firstCodePoint(to[0]);
      }
    }
  } else {
    const auto cell = doc.FindMember("cell");
    if (cell == doc.MemberEnd() || !cell->value.IsArray() || cell->value.Size() != 2 ||
        !cell->value[0].IsInt() || !cell->value[1].IsInt())
      return fail("\"cell\" must be [width, height]");
    recipe.cellWidth = cell->value[0].GetInt();
    recipe.cellHeight = cell->value[1].GetInt();
    if (recipe.cellWidth < 4 || recipe.cellHeight < 4 || recipe.cellWidth > 256 || recipe.cellHeight > 256)
      return fail("\"cell\" out of range");
    // Only the first character of the text counts; without a usable "first" the map starts at '0'.
    if (doc.HasMember("first") && doc["first"].IsString()) recipe.firstChar = firstCodePoint(doc["first"].GetString());
    const auto cells = doc.FindMember("cells");
    if (cells == doc.MemberEnd()) return fail("\"cells\" missing");
    if (cells->value.IsString()) {
      // A string gives one cell per character, so "0123" makes four cells. The array form below
      // lets a cell hold several characters: ["1", "10"] makes two.
      recipe.cells = splitUtf8(cells->value.GetString());
    } else if (cells->value.IsArray()) {
      for (const auto& c : cells->value.GetArray()) {
        if (!c.IsString()) return fail("\"cells\" entries must be texts");
        recipe.cells.emplace_back(c.GetString());
      }
    }
    // This also rejects a "cells" value that is neither text nor array, since neither branch above
    // adds anything for it.
    if (recipe.cells.empty()) return fail("\"cells\" is empty");
  }
  *out = recipe;
  return true;
}

}  // namespace fontgen
