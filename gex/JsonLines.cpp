// A SAX walk over the text keeps the path of the value being read; when it
// equals the path asked for, the reader's position gives the line.
#include "gex/JsonLines.h"

#include <algorithm>
#include <cctype>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace gex {
namespace json {

namespace {

/// Both parses take the same flags: iterative, so a deeply nested text
/// cannot run the stack out.
constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

/// The text as the readers read it: bounded by its length (a null-terminated
/// stream would let the encoding check read past the end of a text cut in
/// the middle of a character).
using TextStream = rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream>;

/// Walks the text keeping the path; stops (returns false) once the value at
/// `target` has been read.
class PathFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PathFinder> {
 public:
  PathFinder(const Path& target, const TextStream& stream) : _target(target), _stream(stream) {}

  bool Default() { return value(); }
  bool StartObject() { return open(false); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(true); }
  bool EndArray(rapidjson::SizeType) { return close(); }
  bool Key(const char* str, rapidjson::SizeType len, bool) {
    if (!_levels.empty()) _levels.back().key.assign(str, len);
    return true;
  }

  bool found() const { return _found; }
  size_t offset() const { return _offset; }

 private:
  struct Level {
    bool array = false;
    int next = 0;  ///< index the next element of an array gets
    std::string key;
  };

  /// The path of the value that begins now, from the open levels.
  bool atTarget() const {
    if (_levels.size() != _target.size()) return false;
    for (size_t i = 0; i < _levels.size(); ++i) {
      const Level& l = _levels[i];
      const PathStep& s = _target[i];
      if (l.array ? s.index != l.next - 1 : (s.index != -1 || s.key != l.key)) return false;
    }
    return true;
  }
  void beginValue() {
    if (!_levels.empty() && _levels.back().array) ++_levels.back().next;
  }
  bool hit() {
    _found = true;
    _offset = _stream.Tell();
    return false;
  }
  bool value() {
    beginValue();
    return atTarget() ? hit() : true;
  }
  bool open(bool array) {
    beginValue();
    // A container that is the target is pointed at where it starts.
    if (atTarget()) return hit();
    _levels.push_back(Level{array, 0, {}});
    return true;
  }
  bool close() {
    if (!_levels.empty()) _levels.pop_back();
    return true;
  }

  const Path& _target;
  const TextStream& _stream;
  std::vector<Level> _levels;
  bool _found = false;
  size_t _offset = 0;
};

}  // namespace

int lineOfOffset(const std::string& text, size_t offset) {
  const size_t end = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

ParseCheck checkParse(const std::string& text) {
  rapidjson::Reader reader;
  rapidjson::BaseReaderHandler<> ignore;
  rapidjson::MemoryStream memory(text.data(), text.size());
  TextStream stream(memory);
  ParseCheck out;
  // The text may hold a zero byte: RapidJSON stops there, which reads as a
  // document ending early, a mistake worth naming too.
  if (text.find('\0') != std::string::npos) {
    out.ok = false;
    out.line = lineOfOffset(text, text.find('\0'));
    out.message = "a zero byte in the text";
    return out;
  }
  if (reader.Parse<kFlags>(stream, ignore).IsError()) {
    out.ok = false;
    const rapidjson::ParseErrorCode code = reader.GetParseErrorCode();
    size_t at = reader.GetErrorOffset();
    // A missing comma is missed where the next value begins; it belongs
    // after the value before, so the line named is that value's.
    if (code == rapidjson::kParseErrorArrayMissCommaOrSquareBracket ||
        code == rapidjson::kParseErrorObjectMissCommaOrCurlyBracket) {
      while (at > 0 && at <= text.size() && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
      if (at > 0) --at;
    }
    out.line = lineOfOffset(text, at);
    out.message = rapidjson::GetParseError_En(code);
    // RapidJSON's words end with a full stop and start with a capital; a toast reads better without.
    if (!out.message.empty() && out.message.back() == '.') out.message.pop_back();
    if (!out.message.empty()) out.message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out.message[0])));
  }
  return out;
}

int lineOfPath(const std::string& text, const Path& path) {
  if (text.find('\0') != std::string::npos) return 0;
  rapidjson::Reader reader;
  rapidjson::MemoryStream memory(text.data(), text.size());
  TextStream stream(memory);
  PathFinder finder(path, stream);
  if (path.empty()) return 1;
  reader.Parse<kFlags>(stream, finder);
  return finder.found() ? lineOfOffset(text, finder.offset() == 0 ? 0 : finder.offset() - 1) : 0;
}

std::string pathText(const Path& path) {
  std::string out;
  for (const PathStep& s : path) {
    if (s.index >= 0) {
      out += "[" + std::to_string(s.index) + "]";
    } else {
      if (!out.empty()) out += '.';
      out += s.key;
    }
  }
  return out;
}

}  // namespace json
}  // namespace gex
