/*
 * Converts text both ways through code points, replacing what is not a character on the way. The
 * JNI functions only copy UTF-16 units out of or into the VM and leave the conversion to the two
 * plain functions, which need no JNIEnv. Surrogate pairs are joined on the way to UTF-8 and split
 * again on the way back.
 */
#include "JavaText.h"

#include <cstdint>
#include <vector>

#include "engine/render/BMFontConfiguration.h"

namespace android_host {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string utf8FromUtf16(const std::u16string& units) {
  const size_t count = units.size();
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    char32_t u = units[i];
    // The bounds test comes before the read of the next unit, so a high half at the very end
    // counts as unpaired. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(units[i + 1])) {
      u = 0x10000 + ((u - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00);
      ++i;
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      u = kReplacement;
    }
    appendUtf8(out, u);
  }
  return out;
}

std::u16string utf16FromUtf8(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (uint32_t cp : engine::decodeUtf8(text)) {
    // The decoder lets encoded surrogates and numbers past the last plane
    // through; neither is a character.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // 0x1F600 leaves 0xF600 here: its top ten bits, 0x3D, make D83D and its low ten, 0x200, make
      // DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::string utf8FromJava(JNIEnv* env, jstring text) {
  if (!env || !text) return std::string();
  const jsize length = env->GetStringLength(text);
  if (length <= 0) return std::string();
  std::vector<jchar> units(static_cast<size_t>(length));
  env->GetStringRegion(text, 0, length, units.data());
  return utf8FromUtf16(std::u16string(units.begin(), units.end()));
}

jstring javaFromUtf8(JNIEnv* env, const std::string& text) {
  if (!env) return nullptr;
  const std::u16string utf16 = utf16FromUtf8(text);
  const std::vector<jchar> units(utf16.begin(), utf16.end());
  // An empty vector's data() may be null, so a zero-length string is made from a real address
  // instead.
  static const jchar kNone = 0;
  jstring made = env->NewString(units.empty() ? &kNone : units.data(), static_cast<jsize>(units.size()));
  // Most JNI calls are forbidden while an exception is pending, so the null result alone reports
  // the failure.
  if (!made && env->ExceptionCheck()) env->ExceptionClear();
  return made;
}

}  // namespace android_host
