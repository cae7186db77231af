// Reader of the AngelCode text font format. Each line is a tag followed by
// key=value pairs; values may be quoted (file names, face names with spaces).
#include "engine/render/BMFontConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/render/ResourceData.h"

namespace engine {

namespace {

// Built on first use. The references held here keep each cached font alive until purgeCachedFonts
// clears the map.
std::map<std::string, RefPtr<BMFontConfiguration>>& fontCache() {
  static std::map<std::string, RefPtr<BMFontConfiguration>> cache;
  return cache;
}

/// The key=value pairs of one line, as views into the line: a font has
/// thousands of lines, and their keys and values need not be copied.
class Fields {
 public:
  void clear() { _pairs.clear(); }
  void add(std::string_view key, std::string_view value) { _pairs.emplace_back(key, value); }
  /// The last value given for `key` (later pairs win), or nullopt.
  std::optional<std::string_view> find(std::string_view key) const {
    for (auto it = _pairs.rbegin(); it != _pairs.rend(); ++it)
      if (it->first == key) return it->second;
    return std::nullopt;
  }
  std::string text(std::string_view key) const { return std::string(find(key).value_or("")); }

 private:
  // These views point into the text given to parse, so they must not outlive it; whatever parse
  // keeps is copied or converted first.
  std::vector<std::pair<std::string_view, std::string_view>> _pairs;
};

/// Splits one line into its tag and its key=value pairs.
void splitLine(std::string_view line, std::string_view& tag, Fields& values) {
  // For example, `char id=65 x=10` gives the tag "char" and the pairs id/65 and x/10.
  size_t i = 0;
  const size_t n = line.size();
  auto skipSpace = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
  skipSpace();
  size_t start = i;
  while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  tag = line.substr(start, i - start);
  while (i < n) {
    skipSpace();
    start = i;
    while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    const std::string_view key = line.substr(start, i - start);
    // A word without '=' is dropped and the scan goes on after it.
    if (i >= n || line[i] != '=') { if (start == i) ++i; continue; }
    ++i;  // '='
    std::string_view value;
    if (i < n && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      // With no closing quote the value runs to the end of the line, and i then becomes n + 1,
      // which ends the outer loop.
      if (close == std::string_view::npos) close = n;
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      start = i;
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      // Stopping at '\r' as well keeps the carriage return of a CRLF line out of the last value.
      value = line.substr(start, i - start);
    }
    if (!key.empty()) values.add(key, value);
  }
}

/// A number of a damaged file is kept finite and within a sane range.
float number(const Fields& values, const char* key) {
  const std::optional<std::string_view> text = values.find(key);
  if (!text) return 0.f;
  const std::string value(*text);  // strtod reads up to a terminator
  // Reads the leading number and ignores the rest: "12px" gives 12, and text with no number gives
  // 0.
  const double v = std::strtod(value.c_str(), nullptr);
  // Tested before the clamp, because NaN fails both of its comparisons and would pass through
  // unchanged.
  if (!(v == v)) return 0.f;  // NaN
  // The bounds also keep the later casts to int in range; an infinite value becomes 1e6 or -1e6.
  return static_cast<float>(std::clamp(v, -1e6, 1e6));
}

/// A character code, or 0xFFFFFFFF (never a text character) when out of range.
uint32_t codePoint(const Fields& values, const char* key) {
  const float v = number(values, key);
  // An id of -1 maps to 0xFFFFFFFF, while a missing key reads as 0 and so gives character 0.
  return v >= 0.f && v <= 0x10FFFF ? static_cast<uint32_t>(v) : 0xFFFFFFFFu;
}

std::string directoryOf(const std::string& path) {
  // Keeps the slash so a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
  // "a.fnt" gives an empty string.
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  // Each pass of the loop uses at least one byte per code point, so the byte count is an upper
  // bound.
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    // The lead byte's high bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte such as 0x80 matches no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text, so the loop below never
    // reads past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = s[i + static_cast<size_t>(k)];
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a good character after it survives: C3 41 yields U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
  if (fntFile.empty()) return nullptr;
  auto& cache = fontCache();
  auto it = cache.find(fntFile);
  if (it != cache.end()) return it->second.get();
  std::vector<uint8_t> bytes = readResourceData(fntFile);
  if (bytes.empty()) return nullptr;
  std::string text(bytes.begin(), bytes.end());
  BMFontConfiguration* font = createWithText(text, directoryOf(fntFile));
  // Only successful loads are stored, so a file that was missing or had no characters is read
  // again on the next request.
  if (font) cache[fntFile] = font;
  return font;
}

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text,
                                                         const std::string& directory) {
  return makeAutoreleased(new BMFontConfiguration(), [&](BMFontConfiguration& font) {
    // parse's result decides whether creation succeeds, so text without any character gives
    // nullptr.
    return font.parse(text, directory);
  });
}

// Drops only the cache's references; code that uses a font beyond this point must hold its own.
void BMFontConfiguration::purgeCachedFonts() { fontCache().clear(); }

bool BMFontConfiguration::parse(const std::string& text, const std::string& directory) {
  Fields values;
  std::string_view tag;
  for (size_t pos = 0; pos < text.size();) {
    size_t newline = text.find('\n', pos);
    if (newline == std::string::npos) newline = text.size();
    const std::string_view line(text.data() + pos, newline - pos);
    // Advanced before the line is handled, so a `continue` below moves on to the next line. After
    // the last line pos exceeds text.size() and the loop ends.
    pos = newline + 1;
    // Without this, a key missing from this line would be answered with a value from an earlier
    // one.
    values.clear();
    splitLine(line, tag, values);
    if (tag == "common") {
      _lineHeight = number(values, "lineHeight");
      _base = number(values, "base");
    } else if (tag == "page") {
      int id = static_cast<int>(number(values, "id"));
      // The upper limit stops a damaged id from growing _pages to a huge size.
      if (id < 0 || id > 255) continue;
      // Pages may come in any order; ids not yet seen hold empty strings. If page 2 comes first,
      // the vector gets three entries.
      if (static_cast<size_t>(id) >= _pages.size()) _pages.resize(static_cast<size_t>(id) + 1);
      _pages[static_cast<size_t>(id)] = directory + values.text("file");
    } else if (tag == "char") {
      BMFontGlyph g;
      g.rect = Rect(number(values, "x"), number(values, "y"), number(values, "width"),
                    number(values, "height"));
      g.xOffset = number(values, "xoffset");
      g.yOffset = number(values, "yoffset");
      g.xAdvance = number(values, "xadvance");
      g.page = static_cast<int>(number(values, "page"));
      // A repeated id replaces the earlier glyph.
      _glyphs[codePoint(values, "id")] = g;
    } else if (tag == "kerning") {
      // The pair is ordered, so an amount listed for "AV" does not apply to "VA".
      _kernings[{codePoint(values, "first"), codePoint(values, "second")}] = number(values, "amount");
    }
  }
  // Only characters are required; without a "common" line the line metrics simply stay 0.
  return !_glyphs.empty();
}

const BMFontGlyph* BMFontConfiguration::glyph(uint32_t codePoint) const {
  auto it = _glyphs.find(codePoint);
  // Points into the font's own map, so the pointer is good only while the font is alive.
  return it == _glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
  auto it = _kernings.find({first, second});
  return it == _kernings.end() ? 0.f : it->second;
}

}  // namespace engine
