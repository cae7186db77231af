// Where the game's files come from: search-path resolution of resource names,
// reads and existence checks (answered by the resource pack first, then the
// file system), the writable folder, and a crash-safe file write.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ResourcePack.h"

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();
  /// Drops the shared instance (its pack and settings); the next
  /// getInstance() starts afresh.
  static void destroyInstance();

  /// Folders tried in order for relative names; "" or "." means the working
  /// folder. A trailing "/" is added when missing.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
  /// An absolute name as it is; a relative one joined to the first search path
  /// under which it exists (pack or disk); else the name itself.
  std::string fullPathForFilename(const std::string& name) const;
  /// Empty names do not exist; names held by the pack do.
  bool isFileExist(const std::string& name) const;
  /// The file's bytes, or empty when it is missing or unreadable.
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;
  std::string getStringFromFile(const std::string& name) const;

  /// Folder for files the game writes, ending in "/". Default:
  /// $XDG_DATA_HOME/fishgame/ or ~/.local/share/fishgame/ (created on use).
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  /// Writes all of `data` to `path` so that a crash at any moment leaves
  /// either the old file or the new one: temp file "<path>.tmp", write,
  /// flush and fsync, rename over `path`, fsync the folder.
  static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
  bool writeToFile(const std::string& path, const std::string& text) const {
    return writeFileAtomically(path, text.data(), text.size());
  }

  /// The pack consulted before the file system (nullptr: none).
  void setResourcePack(std::shared_ptr<ResourcePack> pack) { _pack = std::move(pack); }
  std::shared_ptr<ResourcePack> getResourcePack() const { return _pack; }
  /// Key of the pack read by initReadRes (first 16 bytes used); starts as
  /// the build's pack key.
  void setPackKey(const std::string& key) { _packKey = key; }
  /// Reads the stored pack `path` through the ordinary read, deciphers it
  /// with the pack key and the build's mask byte and installs it, each entry
  /// under its full path. False (and nothing installed) when the file is
  /// missing or does not decipher: the game then runs from loose files.
  bool initReadRes(const std::string& path);

 private:
  FileUtils();
  bool existsOnDisk(const std::string& path) const;
  std::vector<uint8_t> readFromDisk(const std::string& path) const;

  std::vector<std::string> _searchPaths;
  std::string _writablePath;
  std::string _packKey;
  std::shared_ptr<ResourcePack> _pack;
};

}  // namespace engine
