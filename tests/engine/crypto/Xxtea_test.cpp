// XXTEA byte-string convention: a published vector, lengths, keys, the length
// check, and seeded round trips.
#include "engine/crypto/Xxtea.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/crypto/Base64Variant.h"

namespace {

// Turns the cipher bytes into text, so that they can be compared with a printable constant.
const engine::Base64Variant kStandard("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", '=');

TEST(Xxtea, MatchesThePublishedByteStringVector) {
  const std::string text = "Hello World! \xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\xAD\xE5\x9B\xBD"
                           "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3\xEF\xBC\x81";  // "你好，中国🇨🇳！"
  // The text is 39 bytes, which fill ten words. With the length word the cipher is 44 bytes, or 60
  // characters in Base64.
  const std::string cipher = engine::xxtea::encrypt(text, "1234567890");
  EXPECT_EQ(kStandard.encode(cipher), "D4t0rVXUDl3bnWdERhqJmFIanfn/6zAxAY9jD6n9MSMQNoD8TOS4rHHcGuE=");
  EXPECT_EQ(engine::xxtea::decrypt(cipher, "1234567890"), text);
}

TEST(Xxtea, OutputHoldsTheWordsPlusALengthWord) {
  for (size_t size : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 100u}) {
    const std::string cipher = engine::xxtea::encrypt(std::string(size, 'x'), "key");
    // The plain bytes are rounded up to whole words and one word is added: 5 bytes take 2 + 1
    // words, so 12 bytes, and 0 bytes take 4.
    EXPECT_EQ(cipher.size(), 4 * ((size + 3) / 4 + 1)) << "plain size " << size;
  }
}

TEST(Xxtea, OnlyTheFirstSixteenKeyBytesCountAndShortKeysAreZeroPadded) {
  const std::string text = "a record that spans several words";
  const std::string sixteen = "0123456789abcdef";
  EXPECT_EQ(engine::xxtea::encrypt(text, sixteen + "X"), engine::xxtea::encrypt(text, sixteen));
  // The explicit length keeps the three zero bytes in the key; without it the literal would end at
  // "short" and both sides would be the same call.
  EXPECT_EQ(engine::xxtea::encrypt(text, "short"), engine::xxtea::encrypt(text, std::string("short\0\0\0", 8)));
  EXPECT_NE(engine::xxtea::encrypt(text, "short"), engine::xxtea::encrypt(text, "shorT"));
}

TEST(Xxtea, SingleWordIsTheBareLengthWord) {
  // One word is not enciphered, so it must be the length 0 to be valid.
  struct Case {
    std::string bytes;
    bool valid;
  };
  // The word is read low byte first. The second case claims one byte and the third 0x80000000
  // bytes, though no data words come before them; the last has no length word at all.
  const Case cases[] = {
      {std::string("\0\0\0\0", 4), true},
      {std::string("\1\0\0\0", 4), false},
      {std::string("\0\0\0\x80", 4), false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto plain = engine::xxtea::decrypt(c.bytes, "key");
    // The result is optional because an empty text is a valid outcome and has to differ from a
    // refusal.
    EXPECT_EQ(plain.has_value(), c.valid) << "bytes of size " << c.bytes.size();
    if (plain) {
      EXPECT_TRUE(plain->empty());
    }
  }
  EXPECT_EQ(engine::xxtea::encrypt("", "key"), std::string("\0\0\0\0", 4));
}

TEST(Xxtea, WrongKeyOrCutCipherFailsTheLengthCheck) {
  // 57 bytes fill 15 words with three bytes to spare, and the length word makes 64 bytes of
  // cipher.
  const std::string text(57, 'q');
  const std::string cipher = engine::xxtea::encrypt(text, "right key");
  EXPECT_FALSE(engine::xxtea::decrypt(cipher, "wrong key").has_value());
  // Cuts off a whole word, so the size is still a multiple of four and the refusal has to come
  // from the length found after deciphering.
  EXPECT_FALSE(engine::xxtea::decrypt(cipher.substr(0, cipher.size() - 4), "right key").has_value());
  std::string flipped = cipher;
  flipped[0] ^= 1;
  // A changed cipher may be refused or may give other bytes. An optional without a value also
  // differs from the text, so either outcome passes.
  EXPECT_NE(engine::xxtea::decrypt(flipped, "right key"), text);
}

TEST(Xxtea, RandomTextsRoundTrip) {
  const uint32_t seed = 20261222;
  engine::Random random(seed);
  for (int round = 0; round < 200; ++round) {
    std::string text(static_cast<size_t>(random.nextInt(0, 90)), '\0');
    for (char& c : text) c = static_cast<char>(random.nextInt(0, 255));  // zeros included
    // Key lengths from 0 to 20 cover the empty key, padded keys and keys longer than the 16 bytes
    // that count.
    std::string key(static_cast<size_t>(random.nextInt(0, 20)), '\0');
    for (char& c : key) c = static_cast<char>(random.nextInt(33, 126));
    const std::string cipher = engine::xxtea::encrypt(text, key);
    ASSERT_EQ(engine::xxtea::decrypt(cipher, key), text) << "seed " << seed << " round " << round;
  }
}

}  // namespace

namespace {

// The pack is deciphered where it lies: the same plain bytes as decrypt, and
// a buffer that is no whole number of words is refused rather than overrun.
TEST(Xxtea, DecryptInPlaceGivesThePlainBytesAtTheStartOfTheBuffer) {
  const std::string text("pack \0 bytes of any kind", 24);
  std::string cipher = engine::xxtea::encrypt(text, "in place key");
  std::vector<uint8_t> buffer(cipher.begin(), cipher.end());
  const auto length = engine::xxtea::decryptInPlace(buffer.data(), buffer.size(), "in place key");
  ASSERT_TRUE(length.has_value());
  // Only the first 24 bytes are text. The buffer holds 28, as the deciphered length word follows
  // the text.
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(*length)), text);

  // One byte short leaves 27, which is not a whole number of words.
  std::vector<uint8_t> ragged(cipher.begin(), cipher.end() - 1);
  EXPECT_FALSE(engine::xxtea::decryptInPlace(ragged.data(), ragged.size(), "in place key"));
  EXPECT_FALSE(engine::xxtea::decryptInPlace(buffer.data(), 0, "in place key"));
}

}  // namespace
