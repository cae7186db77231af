// Reading and writing the resource archive; the layout is in docs/pack-format.md.
#include "engine/platform/ResourcePack.h"

#include <cstring>

#include "engine/crypto/Xxtea.h"

namespace engine {
namespace {

// Four bare characters with no terminating zero, so exactly these bytes are compared and written.
// A name length of 640034342 has the same four bytes and would read as the end.
constexpr char kEndTag[4] = {'&', '&', '&', '&'};
// Three 32-bit numbers come before each name: name length, data offset, data size.
constexpr size_t kHeaderSize = 12;

// Built byte by byte, lowest first, so neither the host's byte order nor the alignment of `p`
// matters: 10 01 00 00 (hex) gives 272.
uint32_t readU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void appendU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<PackEntry> ResourcePack::parseIndex(const uint8_t* data, size_t size, bool* whole) {
  std::vector<PackEntry> entries;
  size_t pos = 0;
  if (whole) *whole = false;
  // The subtraction cannot wrap: `pos` moves on only after the header and then the name were found
  // to fit in what is left.
  while (size - pos >= 4) {
    if (std::memcmp(data + pos, kEndTag, 4) == 0) {
      if (whole) *whole = true;
      return entries;
    }
    if (size - pos < kHeaderSize) return entries;
    const uint64_t nameLength = readU32(data + pos);
    PackEntry entry;
    entry.offset = readU32(data + pos + 4);
    entry.size = readU32(data + pos + 8);
    pos += kHeaderSize;
    // 64-bit sums: offset + size cannot wrap round to a small number.
    if (nameLength > size - pos) return entries;
    if (uint64_t(entry.offset) + entry.size > size) return entries;
    entry.name.assign(reinterpret_cast<const char*>(data + pos), static_cast<size_t>(nameLength));
    pos += static_cast<size_t>(nameLength);
    entries.push_back(std::move(entry));
  }
  // Content without an end tag counts as whole too, and so does empty content, which gives no
  // entries.
  if (whole) *whole = true;  // fewer than 4 bytes left: the end
  return entries;
}

std::optional<std::vector<uint8_t>> ResourcePack::unseal(const std::vector<uint8_t>& stored,
                                                         const std::string& key, uint8_t mask) {
  auto plain = xxtea::decrypt(stored.data(), stored.size(), key);
  if (!plain) return std::nullopt;
  // seal() masks before it enciphers, so the mask comes off after deciphering; the same XOR undoes
  // it.
  for (uint8_t& b : *plain) b ^= mask;
  return plain;
}

std::vector<uint8_t> ResourcePack::seal(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                                        const std::string& key, uint8_t mask) {
  // The 4 is the end tag. Offsets count from the start of the content, so the index size must be
  // known before the first entry is written. Files "a" (3 bytes) and "bc" (5 bytes) give 4 + 13 +
  // 14 = 31, hence offsets 31 and 34.
  size_t indexSize = 4;
  for (const auto& file : files) indexSize += kHeaderSize + file.first.size();
  std::vector<uint8_t> plain;
  size_t offset = indexSize;
  for (const auto& file : files) {
    appendU32(plain, static_cast<uint32_t>(file.first.size()));
    appendU32(plain, static_cast<uint32_t>(offset));
    appendU32(plain, static_cast<uint32_t>(file.second.size()));
    plain.insert(plain.end(), file.first.begin(), file.first.end());
    offset += file.second.size();
  }
  plain.insert(plain.end(), kEndTag, kEndTag + 4);
  // Same order as the index loop, with nothing between the blobs; the offsets written above rely
  // on both.
  for (const auto& file : files) plain.insert(plain.end(), file.second.begin(), file.second.end());
  for (uint8_t& b : plain) b ^= mask;
  return xxtea::encrypt(plain.data(), plain.size(), key);
}

std::shared_ptr<ResourcePack> ResourcePack::fromStored(const std::vector<uint8_t>& stored, const std::string& key,
                                                       uint8_t mask, const NameResolver& resolve) {
  // The explicit copy leaves the caller's bytes untouched and, being a temporary, selects the
  // overload that deciphers in place.
  return fromStored(std::vector<uint8_t>(stored), key, mask, resolve);
}

std::shared_ptr<ResourcePack> ResourcePack::fromStored(std::vector<uint8_t>&& stored, const std::string& key,
                                                       uint8_t mask, const NameResolver& resolve) {
  if (!unsealInPlace(stored, key, mask)) return nullptr;
  return fromContent(std::move(stored), resolve);
}

bool ResourcePack::unsealInPlace(std::vector<uint8_t>& stored, const std::string& key, uint8_t mask) {
  // Rounds up to a multiple of 4: 10 becomes 12, while 12 stays 12.
  stored.resize((stored.size() + 3) / 4 * 4, 0);  // a damaged tail is zero-padded to a whole word
  const std::optional<size_t> length = xxtea::decryptInPlace(stored.data(), stored.size(), key);
  if (!length) return false;
  // Cuts the buffer to the deciphered length before unmasking, so only content bytes reach the
  // index parser.
  stored.resize(*length);
  for (uint8_t& b : stored) b ^= mask;
  return true;
}

std::shared_ptr<ResourcePack> ResourcePack::fromContent(std::vector<uint8_t>&& content, const NameResolver& resolve) {
  auto pack = std::make_shared<ResourcePack>();
  bool whole = false;
  for (const PackEntry& entry : parseIndex(content.data(), content.size(), &whole)) {
    File& file = pack->_files[resolve ? resolve(entry.name) : entry.name];
    file = File{entry.offset, entry.size, false, {}};
  }
  // A damaged index still gives a pack, with the entries read before the damage; callers learn of
  // it through indexDamaged().
  pack->_indexDamaged = !whole;
  // The files stay where they lie: a copy each would hold the pack twice.
  pack->_content = std::move(content);
  return pack;
}

void ResourcePack::add(const std::string& key, std::vector<uint8_t> bytes) {
  File& file = _files[key];
  file.offset = 0;
  // Taken before the move below, which would leave `bytes` empty.
  file.size = bytes.size();
  file.ownBytes = true;
  file.bytes = std::move(bytes);
}

// Returns a view, not a copy. Replacing a key through add() frees the bytes added under it before,
// so views of those end there; ranges in `_content` stay put.
PackedBytes ResourcePack::bytesOf(const File& file) const {
  if (file.ownBytes) return PackedBytes{file.bytes.data(), file.bytes.size()};
  return PackedBytes{_content.data() + file.offset, file.size};
}

std::optional<PackedBytes> ResourcePack::find(const std::string& key) const {
  const auto it = _files.find(key);
  if (it == _files.end()) return std::nullopt;
  return bytesOf(it->second);
}

void ResourcePack::forEachFile(const std::function<void(const std::string&, PackedBytes)>& visit) const {
  for (const auto& [key, file] : _files) visit(key, bytesOf(file));
}

}  // namespace engine
