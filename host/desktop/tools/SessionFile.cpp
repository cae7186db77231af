/*
 * Turns a session into JSON text and back, strictly enough that a damaged file is refused with a
 * reason instead of being half understood. toText lays the text out by hand around compact values,
 * one event or check to a line. parse goes from the outside in: size, JSON, format, version, the
 * single fields, then the two lists. The frame count has to be read before the lists, because it
 * bounds their frame numbers. load and save add the file access around these two.
 */
#include "host/desktop/tools/SessionFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gex/JsonRead.h"

namespace host {
namespace {

using rapidjson::Value;

// Pairs a kind with its word in the file. kindName and readEvent both go through this table, so
// writing and reading use the same words.
struct KindName {
  SessionFile::Kind kind;
  const char* name;
};
// A kind without a row here would be written as "?" and then refused on reading.
constexpr KindName kKindNames[] = {
    {SessionFile::Kind::Down, "down"},   {SessionFile::Kind::Move, "move"},
    {SessionFile::Kind::Up, "up"},       {SessionFile::Kind::Back, "back"},
    {SessionFile::Kind::Background, "background"}, {SessionFile::Kind::Foreground, "foreground"},
    {SessionFile::Kind::Pay, "pay"},     {SessionFile::Kind::Exit, "exit"},
};

// Decides which events carry touch, x and y. toText and readEvent both ask it, so a field written
// is also a field expected.
bool isTouch(SessionFile::Kind k) {
  return k == SessionFile::Kind::Down || k == SessionFile::Kind::Move || k == SessionFile::Kind::Up;
}
// These kinds carry a value, and Pay a point as well.
bool isAnswer(SessionFile::Kind k) { return k == SessionFile::Kind::Pay || k == SessionFile::Kind::Exit; }

/// Compact JSON of one value.
std::string compact(const Value& v) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  v.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string quoted(const std::string& text) {
  // StringRef borrows the characters without copying, which is enough because the value is written
  // out before this function returns. Passing the length keeps a text with zero bytes whole.
  Value v(rapidjson::StringRef(text.data(), text.size()));
  return compact(v);
}

/// Reads the member `name` of `obj` as an int within lo..hi.
bool readInt(const Value& obj, const char* name, int lo, int hi, int& out, std::string& error) {
  // FindMember needs an object, so callers check IsObject first.
  auto it = obj.FindMember(name);
  // Reading as 64 bits lets a number too large for an int be compared and refused instead of cut
  // short. A number written as 5.0 is refused too, since the parser holds it as a double.
  if (it == obj.MemberEnd() || !it->value.IsInt64() || it->value.GetInt64() < lo || it->value.GetInt64() > hi) {
    error = std::string("\"") + name + "\" missing or not a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  out = static_cast<int>(it->value.GetInt64());
  return true;
}

bool readNumber(const Value& obj, const char* name, double lo, double hi, double& out, std::string& error) {
  auto it = obj.FindMember(name);
  // Whole numbers pass as well, and both bounds are included. On failure `out` keeps its old
  // value.
  if (it == obj.MemberEnd() || !it->value.IsNumber() || !std::isfinite(it->value.GetDouble()) ||
      it->value.GetDouble() < lo || it->value.GetDouble() > hi) {
    error = std::string("\"") + name + "\" missing or not a number in its range";
    return false;
  }
  out = it->value.GetDouble();
  return true;
}

bool readString(const Value& obj, const char* name, std::string& out, std::string& error) {
  auto it = obj.FindMember(name);
  if (it == obj.MemberEnd() || !it->value.IsString()) {
    error = std::string("\"") + name + "\" missing or not a text";
    return false;
  }
  out.assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

/// The top-level number `name` of `text` read from its own digits (correctly
/// rounded), or `parsed` when that fails. The step must come back to the bit,
/// or a replay would step differently from the run it repeats; the parser's
/// quick reading may miss the last bit, and its exact mode is not safe on
/// hostile digits.
double exactNumber(const std::string& text, const char* name, double parsed) {
  // Parses the whole text a second time with numbers kept as strings, which gives back the digits
  // as they were written.
  rapidjson::Document digits;
  if (!gex::json::parse<rapidjson::kParseNumbersAsStringsFlag>(digits, text) || !digits.IsObject()) return parsed;
  auto it = digits.FindMember(name);
  if (it == digits.MemberEnd() || !it->value.IsString()) return parsed;
  const std::string number(it->value.GetString(), it->value.GetStringLength());
  char* end = nullptr;
  const double exact = std::strtod(number.c_str(), &end);
  // The quick reading is off by a bit at most; anything else is not this number.
  const bool same = end == number.c_str() + number.size() && std::isfinite(exact) &&
                    std::fabs(exact - parsed) <= std::fabs(parsed) * 1e-12;
  // For a step of 0.016 the two readings may differ by about 1.6e-14 at most; beyond that the
  // parsed value stays.
  return same ? exact : parsed;
}

/// A name `obj` holds twice, or nullptr: a file that says a thing twice says
/// nothing for sure, so it is refused rather than read one way or the other.
const Value* repeatedKey(const Value& obj) {
  // Each name is compared with those after it. FindMember would return the first match and
  // silently pass over a second one.
  for (auto a = obj.MemberBegin(); a != obj.MemberEnd(); ++a)
    for (auto b = a + 1; b != obj.MemberEnd(); ++b)
      if (a->name == b->name) return &a->name;
  return nullptr;
}
// Returns true when the object is refused, the opposite sense of the read functions around it.
bool refuseRepeatedKey(const Value& obj, std::string& error) {
  const Value* key = repeatedKey(obj);
  if (!key) return false;
  error = "\"" + std::string(key->GetString(), key->GetStringLength()) + "\" given twice";
  return true;
}

bool readEvent(const Value& v, int frames, SessionFile::Event& e, std::string& error) {
  // The comma form used throughout sets the reason and returns false in one statement.
  if (!v.IsObject()) return error = "not an object", false;
  if (refuseRepeatedKey(v, error)) return false;
  std::string kind;
  if (!readString(v, "kind", kind, error)) return false;
  const auto named = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                  [&](const KindName& k) { return kind == k.name; });
  if (named == std::end(kKindNames)) return error = "unknown kind \"" + kind + "\"", false;
  e.kind = named->kind;
  // A session of no frames has no moment for an event.
  if (frames < 1) return error = "\"frame\" in a session of no frames", false;
  if (!readInt(v, "frame", 1, frames, e.frame, error)) return false;
  if (isTouch(e.kind)) {
    double x = 0.0, y = 0.0;
    if (!readInt(v, "touch", 0, 1000000, e.touch, error) ||
        !readNumber(v, "x", -SessionFile::kFarthestPoint, SessionFile::kFarthestPoint, x, error) ||
        !readNumber(v, "y", -SessionFile::kFarthestPoint, SessionFile::kFarthestPoint, y, error))
      return false;
    // Narrowing to float also absorbs a last-bit error of the parser: the double written came from
    // a float, so a neighbouring double rounds back to that same float.
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
  } else if (isAnswer(e.kind)) {
    if (!readInt(v, "value", INT32_MIN, INT32_MAX, e.value, error)) return false;
    if (e.kind == SessionFile::Kind::Pay && !readInt(v, "point", 0, INT32_MAX, e.payPoint, error)) return false;
  }
  return true;
}

bool readCheck(const Value& v, int frames, SessionFile::Check& c, std::string& error) {
  if (!v.IsObject()) return error = "not an object", false;
  if (refuseRepeatedKey(v, error)) return false;
  auto sumIt = v.FindMember("sum");
  // The sum uses all 32 bits, so it is read as unsigned here; readInt would refuse anything above
  // 2147483647.
  if (sumIt == v.MemberEnd() || !sumIt->value.IsUint()) return error = "\"sum\" missing or not a 32-bit whole number", false;
  c.sum = sumIt->value.GetUint();
  if (frames < 1) return error = "\"frame\" in a session of no frames", false;
  // The chain stops at the first bad field, so the reason names that one.
  return readInt(v, "second", 1, INT32_MAX, c.second, error) && readInt(v, "frame", 1, frames, c.frame, error) &&
         readInt(v, "coins", INT32_MIN, INT32_MAX, c.coins, error) &&
         readInt(v, "experience", INT32_MIN, INT32_MAX, c.experience, error) &&
         readInt(v, "level", INT32_MIN, INT32_MAX, c.level, error) &&
         readInt(v, "fish", 0, INT32_MAX, c.fishAlive, error) &&
         readInt(v, "bullets", 0, INT32_MAX, c.bulletsAlive, error);
}

}  // namespace

const char* SessionFile::kindName(Kind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.name;
  return "?";
}

std::string SessionFile::toText() const {
  // Holds only the short format line. The texts of any length are appended to the string and never
  // pass through this buffer.
  char line[256];
  std::string text = "{\n";
  std::snprintf(line, sizeof line, "  \"format\": \"%s\", \"version\": %d,\n", kFormatName, kVersion);
  text += line;
  // This document is never written itself; it only lends its allocator to the values below.
  rapidjson::Document doc;
  auto& alloc = doc.GetAllocator();
  Value head(rapidjson::kObjectType);
  head.AddMember("seed", seed, alloc).AddMember("fixed_dt", fixedDt, alloc).AddMember("width", width, alloc);
  head.AddMember("height", height, alloc).AddMember("frames", frames, alloc);
  std::string fields = compact(head);  // {"seed":...}: the fields without their braces
  text += "  " + fields.substr(1, fields.size() - 2) + ",\n";
  text += "  \"record\": " + quoted(record) + ",\n";
  text += "  \"sdk_data\": " + quoted(sdkData) + ",\n";
  text += "  \"events\": [";
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    Value v(rapidjson::kObjectType);
    // The kind's name is referenced, not copied, which holds because the names are string
    // literals.
    v.AddMember("frame", e.frame, alloc).AddMember("kind", rapidjson::StringRef(kindName(e.kind)), alloc);
    if (isTouch(e.kind)) {
      v.AddMember("touch", e.touch, alloc).AddMember("x", static_cast<double>(e.x), alloc);
      v.AddMember("y", static_cast<double>(e.y), alloc);
    } else if (isAnswer(e.kind)) {
      v.AddMember("value", e.value, alloc);
      if (e.kind == Kind::Pay) v.AddMember("point", e.payPoint, alloc);
    }
    // The separator goes before each entry but the first, so the list never ends in a comma, which
    // JSON forbids.
    text += (i ? ",\n    " : "\n    ") + compact(v);
  }
  // An empty list closes on its own line as "events": [].
  text += events.empty() ? "],\n" : "\n  ],\n";
  text += "  \"checks\": [";
  for (size_t i = 0; i < checks.size(); ++i) {
    const Check& c = checks[i];
    Value v(rapidjson::kObjectType);
    v.AddMember("second", c.second, alloc).AddMember("frame", c.frame, alloc).AddMember("coins", c.coins, alloc);
    v.AddMember("experience", c.experience, alloc).AddMember("level", c.level, alloc);
    v.AddMember("fish", c.fishAlive, alloc).AddMember("bullets", c.bulletsAlive, alloc).AddMember("sum", c.sum, alloc);
    text += (i ? ",\n    " : "\n    ") + compact(v);
  }
  text += checks.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

bool SessionFile::parse(const std::string& text, SessionFile& out, std::string& error) {
  // Starting from a fresh object matters because the lists below are appended to. After a failure
  // `out` may be partly filled, so it is only meaningful when true is returned.
  out = SessionFile();
  if (text.size() > kMostBytes) return error = "larger than a session file can be", false;
  rapidjson::Document doc;
  const gex::json::ParseOutcome parsed = gex::json::parse(doc, text);
  // Tested ahead of the general failure so that depth gets its own message.
  if (parsed.tooDeep)
    return error = "nested deeper than " + std::to_string(gex::json::kMostDepth) + " levels", false;
  if (!parsed) {
    error = std::string("not JSON (") + rapidjson::GetParseError_En(parsed.result.Code()) + " at byte " +
            std::to_string(parsed.result.Offset()) + ")";
    return false;
  }
  if (!doc.IsObject()) return error = "not a JSON object", false;
  if (refuseRepeatedKey(doc, error)) return false;
  std::string format;
  if (!readString(doc, "format", format, error)) return false;
  if (format != kFormatName) return error = "not a session file (format \"" + format + "\")", false;
  int version = 0;
  // Any positive version is accepted at this point, so that a different one gets the clearer
  // message below instead of a range error.
  if (!readInt(doc, "version", 1, INT32_MAX, version, error)) return false;
  if (version != kVersion) return error = "version " + std::to_string(version) + " is not known to this program", false;
  auto seedIt = doc.FindMember("seed");
  if (seedIt == doc.MemberEnd() || !seedIt->value.IsUint()) return error = "\"seed\" missing or not a 32-bit whole number", false;
  out.seed = seedIt->value.GetUint();
  if (!readNumber(doc, "fixed_dt", 1e-4, 1.0, out.fixedDt, error) ||
      !readInt(doc, "width", 1, kMostPixels, out.width, error) ||
      !readInt(doc, "height", 1, kMostPixels, out.height, error) ||
      !readInt(doc, "frames", 0, kMostFrames, out.frames, error) || !readString(doc, "record", out.record, error) ||
      !readString(doc, "sdk_data", out.sdkData, error))
    return false;
  out.fixedDt = exactNumber(text, "fixed_dt", out.fixedDt);
  // The exact reading can differ from the parsed one in the last bit and so fall just outside a
  // bound that the first test passed. Written this way round, the test would also refuse a NaN.
  if (!(out.fixedDt >= 1e-4 && out.fixedDt <= 1.0)) return error = "\"fixed_dt\" not a number in its range", false;

  auto events = doc.FindMember("events");
  if (events == doc.MemberEnd() || !events->value.IsArray()) return error = "\"events\" missing or not a list", false;
  for (const Value& v : events->value.GetArray()) {
    Event e;
    if (!readEvent(v, out.frames, e, error)) {
      // The event is not in the list yet, so with two already accepted the message says "event 3".
      error = "event " + std::to_string(out.events.size() + 1) + ": " + error;
      return false;
    }
    out.events.push_back(e);
  }
  // Events may stand in any order in the file. The stable sort keeps the file's order within a
  // frame, so a down and an up in the same frame are not swapped.
  std::stable_sort(out.events.begin(), out.events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });

  auto checks = doc.FindMember("checks");
  if (checks == doc.MemberEnd() || !checks->value.IsArray()) return error = "\"checks\" missing or not a list", false;
  for (const Value& v : checks->value.GetArray()) {
    Check c;
    const std::string which = "check " + std::to_string(out.checks.size() + 1) + ": ";
    if (!readCheck(v, out.frames, c, error)) return error = which + error, false;
    // Unlike events, checks are not sorted: both second and frame must grow. Second 3 at frame 180
    // followed by second 4 at frame 180 is refused.
    if (!out.checks.empty() && (c.second <= out.checks.back().second || c.frame <= out.checks.back().frame))
      return error = which + "not after the check before it", false;
    out.checks.push_back(c);
  }
  return true;
}

bool SessionFile::load(const std::string& path, SessionFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot be read", false;
  std::string text;
  char chunk[65536];
  // The last read usually comes up short and fails, yet gcount still tells how much arrived. A
  // file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    // Checked after each chunk, so an oversized file is given up early instead of being read to
    // its end.
    if (text.size() > kMostBytes) return error = "larger than a session file can be", false;
  }
  // Reaching the end sets the end and fail bits but not the bad bit, so this catches only a real
  // read error.
  if (in.bad()) return error = "cannot be read", false;
  return parse(text, out, error);
}

bool SessionFile::save(const std::string& path, std::string& error) const {
  const std::string text = toText();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The flush brings a write error out here, while it can still be reported; the stream's
  // destructor would swallow it.
  if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
    error = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace host
