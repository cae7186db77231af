// Stored record codec: round trips under the build settings, the size of the
// empty record, and values that must not decode.
#include "data/SaveCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/crypto/Xxtea.h"

namespace {

// Checks the codec that turns the player record into the text kept in the store, with no store
// involved. Encoding enciphers the text with XXTEA under a key, then writes the bytes in Base64
// with the build's own alphabet and "?" as padding; decoding goes back the same way and yields no
// value when a step fails. The xxtea_ and base64_ functions used by the game must agree with this
// pair, except that xxtea_decrypt reports failure as a text.
const std::string kRecord =
    "{\"lv\":12,\"exp\":340,\"coin\":98765,\"newbie\":false,\"pers\":[{\"id\":1,\"lock\":true}],"
    "\"items\":[{\"id\":\"pause\",\"lock\":false}]}";

TEST(SaveCodec, RecordRoundTripsAndStaysInTheAlphabet) {
  const std::string stored = encodeSaveText(kRecord);
  EXPECT_EQ(stored.find_first_not_of(std::string(build_settings::kBase64Alphabet) + "?"), std::string::npos);
  EXPECT_EQ(decodeSaveText(stored), kRecord);
}

TEST(SaveCodec, EmptyRecordIsSixSymbolsAndTwoPads) {
  const std::string stored = encodeSaveText("");
  // Four bytes are 32 bits, which take six symbols of 6 bits; two pads fill the group up to eight.
  ASSERT_EQ(stored.size(), 8u);
  EXPECT_EQ(stored.substr(6), "??");
  EXPECT_EQ(stored.substr(0, 6).find('?'), std::string::npos);
  EXPECT_EQ(decodeSaveText(stored), "");
  // Before the Base64 step it is the bare length word 0.
  EXPECT_EQ(base64_decode(stored), std::string(4, '\0'));
  EXPECT_EQ(xxtea_encrypt("", xxtee_key), stored);
}

TEST(SaveCodec, TextCountsUpToItsFirstZeroByte) {
  // The length 7 is spelled out, two braces, the zero byte and "tail", because a plain literal
  // would stop at the zero and test nothing.
  EXPECT_EQ(encodeSaveText(std::string("{}\0tail", 7)), encodeSaveText("{}"));
}

TEST(SaveCodec, ValuesThatDoNotDecode) {
  const std::string stored = encodeSaveText(kRecord);
  // Holds the same 64 symbols, so each character of the stored text is still valid and only its
  // value is wrong.
  std::string reversedAlphabet(build_settings::kBase64Alphabet);
  std::reverse(reversedAlphabet.begin(), reversedAlphabet.end());
  struct Case {
    const char* what;
    // Tells a failure apart from an empty record, which decodes to "" as shown above.
    std::optional<std::string> decoded;
  };
  const Case cases[] = {
      {"empty value", decodeSaveText("")},
      {"cut value", decodeSaveText(stored.substr(0, stored.size() / 2))},
      {"wrong key", decodeSaveText(stored, "0123456789abcdef")},
      {"wrong alphabet", decodeSaveText(stored, build_settings::kSaveKey, reversedAlphabet)},
      {"unusable alphabet", decodeSaveText(stored, build_settings::kSaveKey, "abc")},
      {"plain JSON", decodeSaveText(kRecord)},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.decoded.has_value()) << c.what;
  // The game's form reads every such value as the text "false_false".
  for (const std::string& value : {std::string(), stored.substr(0, stored.size() / 2), kRecord})
    EXPECT_EQ(xxtea_decrypt(value, xxtee_key), "false_false") << value;
  // A wrong key gives the same text as a cut value, so the caller learns that decoding failed but
  // not why.
  EXPECT_EQ(xxtea_decrypt(stored, "0123456789abcdef"), "false_false");
}

TEST(SaveCodec, GameFormsAreXxteaUnderTheKeyThenTheGameBase64) {
  // Builds the value by hand, one layer at a time, so a change in the order of the layers shows
  // even if the round trip still works.
  const std::string cipher = engine::xxtea::encrypt(kRecord, xxtee_key);
  const std::string stored = xxtea_encrypt(kRecord, xxtee_key);
  EXPECT_EQ(stored, encodeSaveText(kRecord));
  EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<unsigned>(cipher.size())),
            stored);
  EXPECT_EQ(base64_decode(stored), cipher);
  EXPECT_EQ(xxtea_decrypt(stored, xxtee_key), kRecord);
  // Text and key both count up to their first zero byte.
  const std::string keyWithTail("a save key\0tail", 15);
  // The key literal is 10 characters, a zero byte and "tail", 15 in all; only the first 10 may
  // count.
  EXPECT_EQ(xxtea_encrypt(std::string("{}\0tail", 7), keyWithTail), xxtea_encrypt("{}", "a save key"));
  EXPECT_EQ(xxtea_decrypt(xxtea_encrypt(kRecord, "a save key"), keyWithTail), kRecord);
}

TEST(SaveCodec, OtherKeyAndAlphabetRoundTrip) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const std::string stored = encodeSaveText(kRecord, "another save key", alphabet);
  // Without this, a codec that ignored both arguments would still pass the round trip.
  EXPECT_NE(stored, encodeSaveText(kRecord));
  EXPECT_EQ(decodeSaveText(stored, "another save key", alphabet), kRecord);
}

}  // namespace
