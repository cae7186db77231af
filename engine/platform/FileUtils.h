// Where the game's files come from: search-path resolution of resource names,
// reads and existence checks (answered by the resource pack first, then the
// platform's files: engine/platform/ResourceFiles.h), and the writable folder.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/SharedInstance.h"

namespace engine {

class ResourcePack;

class FileUtils {
 public:
  static FileUtils* getInstance() { return SharedInstance<FileUtils>::get(); }
  /// Drops the shared instance (its pack and settings); the next
  /// getInstance() starts afresh.
  static void destroyInstance() { SharedInstance<FileUtils>::destroy(); }

  /// Folders tried in order for relative names; "" or "." means the working
  /// folder. A trailing "/" is added when missing.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
  /// An absolute name as it is; a relative one joined to the first search path
  /// under which the pack holds it, else the name itself if the pack holds
  /// that, else the first search path under which the disk holds it; else the
  /// name itself. Packed names cost no disk access. A name once
  /// found is remembered until the search paths or the pack change, so asking
  /// again touches no disk.
  std::string fullPathForFilename(const std::string& name) const;
  /// Empty names do not exist; names held by the pack do.
  bool isFileExist(const std::string& name) const;
  /// The file's bytes, or empty when it is missing or unreadable (see
  /// readFile to tell a missing file from an empty one).
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;
  /// The file's bytes (an empty file gives an empty vector), or nullopt when
  /// it is missing or unreadable.
  std::optional<std::vector<uint8_t>> readFile(const std::string& name) const;
  /// readFile for a name that fullPathForFilename has already resolved: the
  /// search paths are not walked again.
  std::optional<std::vector<uint8_t>> readResolvedFile(const std::string& fullPath) const;
  /// readResolvedFile that lends the bytes instead of copying them: a packed
  /// file is handed over where the pack holds it. `use` runs once when the
  /// file is found (true), not at all when it is missing (false).
  bool withResolvedFile(const std::string& fullPath,
                        const std::function<void(const uint8_t* data, size_t size)>& use) const;
  std::string getStringFromFile(const std::string& name) const;
  /// Called with the full path of every file a read found (in the pack or on
  /// the disk): how a tool learns which resources a run uses. Empty: none.
  void setReadHook(std::function<void(const std::string& fullPath)> hook) { _readHook = std::move(hook); }

  /// Folder for files the game writes, ending in "/" (made on use). Unless
  /// set, the platform storage's folder for the data folder name
  /// (KeyValueStorage::userFolder), or the working folder while no data
  /// folder name is set.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);
  /// Name of the application's own folder under the user's data folder.
  void setDataFolderName(const std::string& name) { _dataFolderName = name; }

  /// The pack consulted before the file system (nullptr: none).
  void setResourcePack(std::shared_ptr<ResourcePack> pack);
  std::shared_ptr<ResourcePack> getResourcePack() const { return _pack; }
  /// What the last initReadRes found: no pack file, a pack that opened, or
  /// a file that is no pack of this game (empty, cut, damaged, or made with
  /// another key or mask). The game goes on from loose files either way; a
  /// host may say so.
  enum class PackState { None, Opened, Unreadable };
  PackState getPackState() const { return _packState; }
  /// Key of the pack read by initReadRes (first 16 bytes used); the
  /// application sets it at launch (empty until then).
  void setPackKey(const std::string& key) { _packKey = key; }
  /// Byte every deciphered pack byte is masked with (0 until set).
  void setPackMask(uint8_t mask) { _packMask = mask; }
  /// Reads the stored pack `path` from the disk (through the search paths),
  /// deciphers it with the pack key and mask and installs it, each entry
  /// under its full path. False when the file is missing or does not
  /// decipher; the pack installed before, if any, then stays in place.
  bool initReadRes(const std::string& path);
  /// Starts reading and deciphering the stored pack at the full path
  /// `fullPath` on a worker thread, with the key and mask set now, so a host
  /// can overlap it with its own start (opening its window). The initReadRes
  /// that resolves to the same file with the same key and mask takes the
  /// result instead of doing the work; any other waits for it and drops it.
  void prepareReadRes(const std::string& fullPath);

 private:
  friend class SharedInstance<FileUtils>;
  FileUtils();
  ~FileUtils();
  /// A stored pack read (or not) and deciphered (or not) off the main thread.
  struct UnsealedPack {
    bool found = false;  ///< the file could be read
    bool empty = true;   ///< it held no bytes
    std::optional<std::vector<uint8_t>> content;  ///< deciphered and unmasked
  };
  struct PreparedPack {
    std::string fullPath;
    std::string key;
    uint8_t mask = 0;
    std::future<UnsealedPack> result;
  };
  /// The prepared pack's result if it is the one asked for (it is given up
  /// either way); nullopt when none was prepared or another was.
  std::optional<UnsealedPack> takePrepared(const std::string& fullPath);
  /// The platform's files (none without a platform).
  bool existsOnDisk(const std::string& path) const;
  /// The first search-path candidate for a relative `name` that the pack (when
  /// `withPack`; or `name` itself if the pack holds it) holds, else the first
  /// the disk holds; nullopt when none does.
  std::optional<std::string> findInSearchPaths(const std::string& name, bool withPack) const;
  /// findInSearchPaths, or `name` itself (also for empty and absolute names).
  std::string resolve(const std::string& name, bool withPack) const;
  std::optional<std::vector<uint8_t>> readFromDisk(const std::string& path) const;

  std::vector<std::string> _searchPaths;
  std::string _writablePath;
  std::string _dataFolderName;
  mutable std::unordered_map<std::string, std::string> _fullPathCache;  ///< names found, by name
  std::string _packKey;
  uint8_t _packMask = 0;
  std::shared_ptr<ResourcePack> _pack;
  PackState _packState = PackState::None;
  std::unique_ptr<PreparedPack> _prepared;
  std::function<void(const std::string&)> _readHook;
};

}  // namespace engine
