// Base64 variant: standard vectors through the standard alphabet, group
// sizes with "?" padding, decoding limits and alphabet checks.
#include "engine/crypto/Base64Variant.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

const char* kStandardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
/// A scrambled alphabet of the kind a game brings for its own records.
const char* kOwnAlphabet = "Qw3-eRt5yUi7oPa9sDf1gHj2kLz4xCv6bNm8qWE0rTYuIOpAS+dFGhJKlZXcVBnM";

TEST(Base64Variant, StandardAlphabetGivesTheUsualEncoding) {
  const engine::Base64Variant codec(kStandardAlphabet, '=');
  // Lengths from 0 to 6 meet each remainder of three at least twice. "foob" is one full group and
  // one byte over, which makes two symbols and two pads.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(codec.encode(plain), encoded);
    EXPECT_EQ(codec.decode(encoded), plain);
  }
}

TEST(Base64Variant, FinalGroupsPadWithQuestionMarks) {
  const engine::Base64Variant codec(kOwnAlphabet, '?');
  ASSERT_TRUE(codec.isValid());
  const std::string alphabet = kOwnAlphabet;
  // bytes -> expected symbols and pads
  struct Case {
    size_t bytes;
    size_t symbols;
    size_t pads;
  };
  // Each started group of three bytes gives four characters: 4 bytes make 6 symbols and 2 pads, 5
  // bytes make 7 and 1.
  for (const Case c : {Case{1, 2, 2}, Case{2, 3, 1}, Case{3, 4, 0}, Case{4, 6, 2}, Case{5, 7, 1}}) {
    const std::string out = codec.encode(std::string(c.bytes, '\xA5'));
    // The first pad has to sit right after the last symbol. Three bytes need no pad, so the search
    // finds none and the whole length is compared instead.
    const size_t firstPad = out.find('?');
    EXPECT_EQ(out.size(), c.symbols + c.pads) << c.bytes << " bytes";
    EXPECT_EQ(firstPad == std::string::npos ? out.size() : firstPad, c.symbols) << c.bytes << " bytes";
    EXPECT_EQ(out.find_first_not_of(alphabet + "?"), std::string::npos);
  }
  // Bit layout is standard: the first symbol carries the top six bits.
  EXPECT_EQ(codec.encode(std::string("\xFC\0\0", 3)), std::string(1, alphabet[63]) + std::string(3, alphabet[0]));
}

TEST(Base64Variant, DecodingStopsAtThePadOrAForeignCharacter) {
  const engine::Base64Variant codec(kStandardAlphabet, '?');
  EXPECT_EQ(codec.decode("Zm9v?Zm9v"), "foo");
  EXPECT_EQ(codec.decode("Zm9v\nZm9v"), "foo");
  // The pad may be left out: three symbols carry 18 bits, which is two bytes with two bits left
  // over.
  EXPECT_EQ(codec.decode("Zm8"), "fo");
  EXPECT_EQ(codec.decode("Zm9vY"), "foo");  // one lone symbol holds no byte
}

TEST(Base64Variant, RandomBytesRoundTripWithAnOwnAlphabet) {
  const uint32_t seed = 77;
  engine::Random random(seed);
  const engine::Base64Variant codec(kOwnAlphabet, '?');
  for (int round = 0; round < 200; ++round) {
    // Lengths from 0 to 50 take in the empty string and each kind of final group.
    std::string bytes(static_cast<size_t>(random.nextInt(0, 50)), '\0');
    for (char& c : bytes) c = static_cast<char>(random.nextInt(0, 255));
    ASSERT_EQ(codec.decode(codec.encode(bytes)), bytes) << "seed " << seed << " round " << round;
  }
}

TEST(Base64Variant, RejectsUnusableAlphabets) {
  const std::string good = kStandardAlphabet;
  // The last two alphabets do have 64 characters, so they are refused for their content and not
  // for their length.
  const std::pair<std::string, const char*> cases[] = {
      {good.substr(1), "63 characters"},
      {good + "!", "65 characters"},
      {"A" + good.substr(1, 62) + "A", "a repeated character"},
      {good.substr(0, 63) + "?", "the pad inside"},
  };
  for (const auto& [alphabet, why] : cases) {
    const engine::Base64Variant codec(alphabet, '?');
    EXPECT_FALSE(codec.isValid()) << why;
    // An unusable codec gives an empty string, the same result as encoding no bytes, so isValid is
    // what tells the two apart.
    EXPECT_EQ(codec.encode("abc"), "") << why;
  }
}

}  // namespace
