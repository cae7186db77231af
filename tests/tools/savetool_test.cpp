// savetool on the command line: decode and encode through stdin, options,
// and a clear failure for values that do not decode.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "ToolRun.h"
#include "data/SaveCodec.h"
#include "engine/platform/UserDefault.h"

namespace {

// One line of compact JSON, compared byte for byte below, so a tool that reformatted or reordered
// the fields would fail these tests.
const std::string kRecord = "{\"lv\":5,\"coin\":1200,\"newbie\":true,\"fishs\":[{\"id\":3,\"state\":1}]}";

class SavetoolTest : public ::testing::Test {
 protected:
  // Each call rewrites the same stdin.txt, so a test can run the tool repeatedly, but only the
  // latest input stays on disk.
  ToolResult savetool(const std::string& args, const std::string& input) {
    return runTool("savetool", args, dir.write("stdin.txt", input), dir.path());
  }
  // GoogleTest builds a new fixture for each test, so files written here are not shared between
  // tests.
  TempDir dir;
};

TEST_F(SavetoolTest, DecodesWhatTheGameStores) {
  const ToolResult r = savetool("decode", encodeSaveText(kRecord) + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kRecord + "\n");
}

TEST_F(SavetoolTest, EncodesWhatTheGameReads) {
  const ToolResult r = savetool("encode", kRecord + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  // Drops the newline that ends the output before decoding; the check above keeps size() - 1 from
  // wrapping round on empty output.
  EXPECT_EQ(decodeSaveText(r.out.substr(0, r.out.size() - 1)), kRecord);
}

TEST_F(SavetoolTest, KeyAndAlphabetOptionsRoundTrip) {
  // The alphabet has 64 distinct characters: letters and digits run backwards, while + and / stay
  // last.
  const std::string opts = "--key OtherSaveKey1234 --alphabet "
                           "ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlkjihgfedcba9876543210+/";
  const ToolResult encoded = savetool("encode " + opts, kRecord);
  ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
  const ToolResult decoded = savetool("decode " + opts, encoded.out);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(decoded.out, kRecord + "\n");
  // Without the options the same text must fail, which shows that they really changed the
  // encoding.
  EXPECT_EQ(savetool("decode", encoded.out).exitCode, 1);
}

TEST_F(SavetoolTest, ValuesThatDoNotDecodeFailWithAMessage) {
  const std::string stored = encodeSaveText(kRecord);
  // Nothing, plain words, a value cut to 10 characters, and a bare record, which must be refused
  // rather than passed through.
  const std::string inputs[] = {"", "not a stored value", stored.substr(0, 10), kRecord};
  for (const std::string& input : inputs) {
    const ToolResult r = savetool("decode", input);
    EXPECT_EQ(r.exitCode, 1) << input;
    EXPECT_TRUE(r.out.empty()) << input;
    EXPECT_NE(r.err.find("does not decode"), std::string::npos) << input;
  }
}

TEST_F(SavetoolTest, TextThatIsNotARecordIsNotEncoded) {
  // The last two are valid JSON but not objects; "{\"lv\":5" lacks its closing brace.
  for (const std::string input : {"", "not json", "{\"lv\":5", "[1,2]", "42"}) {
    const ToolResult r = savetool("encode", input);
    EXPECT_EQ(r.exitCode, 1) << input;
    EXPECT_TRUE(r.out.empty()) << input;
    EXPECT_NE(r.err.find("not a JSON object"), std::string::npos) << input;
  }
}

TEST_F(SavetoolTest, DecodesTheRecordOfAStoreFile) {
  const std::string store = dir.write(
      "UserDefault.xml", engine::UserDefault::storeText({{"isMusic", "true"}, {"res", encodeSaveText(kRecord)}}));
  // Stdin is empty here, so the record can only come from the store file.
  const ToolResult r = savetool("decode --store '" + store + "'", "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kRecord + "\n");

  const std::string empty = dir.write("empty.xml", engine::UserDefault::storeText({{"isMusic", "true"}}));
  const ToolResult none = savetool("decode --store '" + empty + "'", "");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("no \"res\" entry"), std::string::npos) << none.err;
  EXPECT_EQ(savetool("decode --store '" + dir.path("missing.xml") + "'", "").exitCode, 1);
  // Exit 2 marks a wrong command line, here --store with encode; exit 1 above marks input that
  // gives no record.
  EXPECT_EQ(savetool("encode --store '" + store + "'", kRecord).exitCode, 2);
}

TEST_F(SavetoolTest, BadCommandLinesFail) {
  // In order: no command, two commands, an option without its value, an unknown word, and an
  // alphabet of five characters.
  for (const char* line : {"", "decode encode", "decode --key", "bogus", "decode --alphabet short"}) {
    const ToolResult r = savetool(line, "x");
    EXPECT_EQ(r.exitCode, 2) << line;
    EXPECT_FALSE(r.err.empty()) << line;
  }
}

}  // namespace
