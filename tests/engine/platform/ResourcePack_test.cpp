// Resource pack layout: sealing and loading, the end of the index, and packs
// whose entries run past the end.
#include "engine/platform/ResourcePack.h"

#include <gtest/gtest.h>

#include "engine/crypto/Xxtea.h"

namespace {

using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
const std::string kKey = "a pack key of 17c";
constexpr uint8_t kMask = 0x3C;

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

/// Unmasked content built by hand: entries (name, offset, size), then a tail.
struct RawEntry {
  std::string name;
  uint32_t offset;
  uint32_t size;
  uint32_t nameLength;  ///< as written; may differ from name.size()
};

// Each entry is a 12-byte header (name length, offset, size) followed directly by the name, with
// no terminator or padding. No file data is added for the entries, so their offsets simply point
// somewhere into this same content.
std::vector<uint8_t> rawContent(const std::vector<RawEntry>& entries, const std::string& tail) {
  std::vector<uint8_t> out;
  auto put = [&out](uint32_t v) {
    // Least significant byte first: 4000, which is 0x0FA0, is written as A0 0F 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  for (const RawEntry& e : entries) {
    put(e.nameLength);
    put(e.offset);
    put(e.size);
    out.insert(out.end(), e.name.begin(), e.name.end());
  }
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Masks first and enciphers second, the order that fromStored undoes. Unlike seal it takes the
// content as given, so a damaged index can be wrapped in a valid cipher and reach the index walk.
std::vector<uint8_t> sealRaw(std::vector<uint8_t> content) {
  for (uint8_t& b : content) b ^= kMask;
  return engine::xxtea::encrypt(content.data(), content.size(), kKey);
}

TEST(ResourcePack, SealedFilesComeBackWholeIncludingZeroBytesAndEmptyFiles) {
  const Files files = {
      {"gres/dat/fish.dat", bytes("{\"fish\":[]}")},
      {"gres/img/blob.bin", bytes(std::string("\0\1\0\0\xFF\0", 6))},
      {"gres/empty.txt", {}},
  };
  const auto pack = engine::ResourcePack::fromStored(engine::ResourcePack::seal(files, kKey, kMask), kKey, kMask);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->fileCount(), files.size());
  for (const auto& [name, content] : files) {
    const std::optional<engine::PackedBytes> found = pack->find(name);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->toVector(), content) << name;
  }
}

TEST(ResourcePack, EntriesAreStoredUnderTheResolvedNameAndLaterOnesWin) {
  const Files files = {{"a.txt", bytes("first")}, {"b.txt", bytes("other")}, {"a.txt", bytes("second")}};
  // The last argument maps each stored name to the one it is filed under, so "a.txt" becomes
  // "/res/a.txt" and no longer answers to its stored name.
  const auto pack = engine::ResourcePack::fromStored(engine::ResourcePack::seal(files, kKey, kMask), kKey, kMask,
                                                     [](const std::string& name) { return "/res/" + name; });
  ASSERT_NE(pack, nullptr);
  // Three entries were sealed, but the second a.txt replaces the first, which leaves two.
  EXPECT_EQ(pack->fileCount(), 2u);
  EXPECT_FALSE(pack->contains("a.txt"));
  ASSERT_TRUE(pack->find("/res/a.txt"));
  EXPECT_EQ(pack->find("/res/a.txt")->toVector(), bytes("second"));
}

TEST(ResourcePack, WrongKeyOrMaskLoadsNothingUsable) {
  const auto stored = engine::ResourcePack::seal({{"x.txt", bytes("x")}}, kKey, kMask);
  EXPECT_EQ(engine::ResourcePack::fromStored(stored, "another key", kMask), nullptr);
  // One wrong mask bit flips that bit in every byte. The name length of x.txt, stored as 05 00 00
  // 00, reads as 04 01 01 01, or 0x01010104, far past the end, so no entry is found.
  const auto wrongMask = engine::ResourcePack::fromStored(stored, kKey, kMask ^ 1);
  ASSERT_NE(wrongMask, nullptr);  // the mask is not checked; the index then reads as noise
  EXPECT_FALSE(wrongMask->contains("x.txt"));
}

TEST(ResourcePack, IndexEndsAtTheTagOrWhenFewerThanFourBytesRemain) {
  struct Case {
    const char* what;
    std::vector<uint8_t> content;
    std::vector<std::string> names;
  };
  // Three stray "&" are too few for a tag or a header, so the index still ends whole. Whatever
  // follows a complete tag is not looked at, even where 05 00 00 00 could pass for a name length.
  const std::vector<Case> cases = {
      {"empty content", {}, {}},
      {"only the end tag", rawContent({}, "&&&&"), {}},
      {"end tag then noise", rawContent({}, "&&&&\x05\0\0\0zzzz"), {}},
      {"three stray bytes", rawContent({}, "&&&"), {}},
      {"one entry, no tag, nothing after", rawContent({{"ab", 0, 2, 2}}, ""), {"ab"}},
      {"one entry, then three bytes", rawContent({{"ab", 0, 2, 2}}, "xyz"), {"ab"}},
      {"two entries and the tag", rawContent({{"ab", 0, 3, 2}, {"cde", 4, 0, 3}}, "&&&&"), {"ab", "cde"}},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a parser that left it unset would fail the
    // check.
    bool whole = false;
    const auto entries = engine::ResourcePack::parseIndex(c.content.data(), c.content.size(), &whole);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_TRUE(whole) << c.what << ": an index that ends as it should";
  }
}

TEST(ResourcePack, DamagedEntryStopsTheIndexAndKeepsTheEntriesBeforeIt) {
  // Every case: a good entry "ok" (bytes 0..2 of the content), then a bad one,
  // then a good-looking entry that must not be reached.
  struct Case {
    const char* what;
    RawEntry bad;
  };
  // In the wrapping case 0xFFFFFFF0 + 0x20 is 0x100000010, which 32 bits cut down to 16, a
  // position inside the content. A check on the cut sum alone would accept it. An offset past the
  // end is refused even for a size of 0.
  const Case cases[] = {
      {"name runs past the end", {"nm", 0, 1, 4000}},
      {"data runs past the end", {"nm", 10, 5000, 2}},
      {"offset past the end", {"nm", 900000, 0, 2}},
      {"offset plus size wraps 32 bits", {"nm", 0xFFFFFFF0u, 0x20, 2}},
      {"huge name length", {"nm", 0, 1, 0xFFFFFFFFu}},
  };
  for (const Case& c : cases) {
    std::vector<RawEntry> entries = {{"ok", 0, 2, 2}, c.bad};
    // With a name length past the end the walk stops before the last entry
    // could even be looked at; otherwise it would be reached right here.
    if (c.bad.nameLength == c.bad.name.size()) entries.push_back({"late", 0, 1, 4});
    const std::vector<uint8_t> content = rawContent(entries, "&&&&");
    bool whole = true;
    const auto index = engine::ResourcePack::parseIndex(content.data(), content.size(), &whole);
    ASSERT_EQ(index.size(), 1u) << c.what;
    EXPECT_EQ(index[0].name, "ok") << c.what;
    EXPECT_FALSE(whole) << c.what;

    const auto pack = engine::ResourcePack::fromStored(sealRaw(content), kKey, kMask);
    // Damage in the index does not refuse the pack: the entries before it stay usable, and callers
    // have to ask indexDamaged to learn that some are lost.
    ASSERT_NE(pack, nullptr) << c.what;
    EXPECT_EQ(pack->fileCount(), 1u) << c.what;
    EXPECT_TRUE(pack->indexDamaged()) << c.what << ": the pack says it is not whole";
  }
}

TEST(ResourcePack, HeaderCutShortStopsTheIndex) {
  std::vector<uint8_t> content = rawContent({{"ok", 0, 1, 2}}, "");
  // Seven bytes are enough to be compared with the end tag, which they are not, and too few for a
  // header. The index therefore counts as damaged, while up to three leftover bytes would count as
  // a normal end.
  const uint8_t partial[] = {3, 0, 0, 0, 0, 0, 0};  // 7 of the 12 header bytes
  content.insert(content.end(), std::begin(partial), std::end(partial));
  bool whole = true;
  const auto index = engine::ResourcePack::parseIndex(content.data(), content.size(), &whole);
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].name, "ok");
  EXPECT_FALSE(whole);
}

}  // namespace
