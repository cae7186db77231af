// Texts between the game and Java: characters of every plane cross both
// ways unchanged, and every piece that is not a character (an unpaired
// surrogate, bytes that are not UTF-8) becomes U+FFFD instead.
#include "JavaText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using android_host::utf16FromUtf8;
using android_host::utf8FromUtf16;

// Each pair is checked in both directions, so a conversion that loses something fails even if the
// other direction would hide it.
TEST(JavaTextTest, CharactersOfEveryPlaneCrossBothWays) {
  // Some literals are split, as in "\xC2\xA5" "6", because a hex escape would swallow a following
  // hex digit. The NUL case passes the length 3, since building from a bare literal would stop at
  // the NUL.
  const struct {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"empty", "", u""},
      {"ASCII", "Deep Sea", u"Deep Sea"},
      {"two-byte", "\xC2\xA5" "6", u"\u00a56"},
      {"three-byte", "\xE5\x8D\x81\xE4\xBA\x8C", u"\u5341\u4e8c"},
      {"four-byte: a surrogate pair", "\xF0\x9F\x90\x9F", u"\U0001F41F"},
      {"last character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.what;
  }
}

TEST(JavaTextTest, UnpairedSurrogatesFromJavaBecomeReplacementCharacters) {
  const struct {
    const char* what;
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {"high half alone", u"a\xD83D" u"b", "a\xEF\xBF\xBD" "b"},
      {"low half alone", u"\xDC1F", "\xEF\xBF\xBD"},
      {"halves the wrong way round", u"\xDC1F\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"high half at the end", u"ok\xD800", "ok\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.what;
}

// A sequence cut short gives one replacement per byte: E4 B8 becomes two. A sequence of full
// length with a forbidden value gives one: ED A0 80 decodes to D800 and F4 90 80 80 to 110000. The
// "(" after the lone C3 is kept.
TEST(JavaTextTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const struct {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"lone continuation byte", "a\x80" "b", u"a\uFFFDb"},
      {"lead byte without its continuation", "\xC3(", u"\uFFFD("},
      {"cut off at the end", "ok\xE4\xB8", u"ok\uFFFD\uFFFD"},
      {"encoded surrogate half", "\xED\xA0\x80", u"\uFFFD"},
      {"past the last plane", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"byte that never starts a sequence", "\xFF", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.what;
}

}  // namespace
