// The game's resource archive held in memory: file name -> bytes. Reads and
// existence checks of FileUtils consult it before the file system. Also the
// one place that knows the archive's byte layout (reading and writing), so the
// pack builder tool and the game always agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One index entry of an unmasked pack: where a file's bytes lie.
struct PackEntry {
  std::string name;
  uint32_t offset = 0;  ///< absolute offset in the unmasked content
  uint32_t size = 0;
};

/// A packed file's bytes where the pack holds them (valid while the pack lives).
struct PackedBytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
  std::vector<uint8_t> toVector() const { return std::vector<uint8_t>(data, data + size); }
};

class ResourcePack {
 public:
  /// Maps an entry name to the key it is stored under (a full path).
  using NameResolver = std::function<std::string(const std::string&)>;

  /// Walks the index of unmasked content. Stops at "&&&&", when fewer than 4
  /// bytes remain, or at the first entry whose header, name or data range runs
  /// past the end; the entries before a damaged one are kept. `whole`, when
  /// given, says whether the index ended as it should (not at damage).
  static std::vector<PackEntry> parseIndex(const uint8_t* data, size_t size, bool* whole = nullptr);

  /// Deciphers and unmasks a stored pack; nullopt when deciphering fails.
  static std::optional<std::vector<uint8_t>> unseal(const std::vector<uint8_t>& stored,
                                                    const std::string& key, uint8_t mask);
  /// Builds a stored pack from files (index in the given order, end tag,
  /// then the blobs), masked and enciphered.
  static std::vector<uint8_t> seal(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                                   const std::string& key, uint8_t mask);

  /// Loads a stored pack: each entry goes in under resolve(name) (identity
  /// when empty); a later entry with the same key replaces an earlier one.
  /// nullptr when the pack does not decipher.
  static std::shared_ptr<ResourcePack> fromStored(const std::vector<uint8_t>& stored, const std::string& key,
                                                  uint8_t mask, const NameResolver& resolve = {});
  /// fromStored that deciphers `stored` where it lies and keeps that one
  /// buffer: the files are places in it, not copies, so loading never holds
  /// more than the pack's own size.
  static std::shared_ptr<ResourcePack> fromStored(std::vector<uint8_t>&& stored, const std::string& key,
                                                  uint8_t mask, const NameResolver& resolve = {});

  /// The two halves of fromStored, for a caller that deciphers elsewhere
  /// (on a worker thread): deciphers and unmasks `stored` where it lies
  /// (false when it does not decipher), and makes the pack of such content.
  static bool unsealInPlace(std::vector<uint8_t>& stored, const std::string& key, uint8_t mask);
  static std::shared_ptr<ResourcePack> fromContent(std::vector<uint8_t>&& content,
                                                   const NameResolver& resolve = {});

  /// Holds `bytes` under `key` (replacing what was there).
  void add(const std::string& key, std::vector<uint8_t> bytes);
  bool contains(const std::string& key) const { return _files.count(key) != 0; }
  /// The bytes stored under `key`, or nullopt.
  std::optional<PackedBytes> find(const std::string& key) const;
  size_t fileCount() const { return _files.size(); }
  /// Calls `visit` with every file's key and bytes, in key order.
  void forEachFile(const std::function<void(const std::string&, PackedBytes)>& visit) const;
  /// Whether the stored pack's index stopped at a damaged entry (the files
  /// before it are held).
  bool indexDamaged() const { return _indexDamaged; }

 private:
  /// A file is either a range of the deciphered content or bytes of its own
  /// (added one by one, as tools and tests do).
  struct File {
    size_t offset = 0;
    size_t size = 0;
    bool ownBytes = false;
    std::vector<uint8_t> bytes;
  };
  PackedBytes bytesOf(const File& file) const;

  std::vector<uint8_t> _content;  ///< the deciphered, unmasked pack the ranges lie in
  std::map<std::string, File> _files;
  bool _indexDamaged = false;
};

}  // namespace engine
