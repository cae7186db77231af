// Cache of parsed JSON documents keyed by path: layout files, action files and
// the data tables are each read and parsed once, then served from memory until
// their path is purged. A missing or broken file is cached as a null root.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

namespace engine {
template <typename T>
class SharedInstance;
}  // namespace engine

namespace gex {

class ConfigMgr {
 public:
  static ConfigMgr* sharedConfigMgr();
  /// Destroys the shared instance and every document it holds.
  static void purgeConfigMgr();

  virtual ~ConfigMgr();

  /// Root of the document at `path` (exact text, no normalisation). Valid until
  /// the path is purged; a file that is missing or not JSON gives a null root.
  const rapidjson::Value& open(const std::string& path);
  /// Frees the document of `path`; false when it was not cached.
  bool purge(const std::string& path);
  void purgeAll();
  /// From now on `path` reads as `text` instead of its file (a content file
  /// edited while the game runs); the cached document of `path` is dropped
  /// so the next `open` parses the new text.
  void setText(const std::string& path, std::string text);
  /// Whether `path` reads from a text given by setText.
  bool hasText(const std::string& path) const { return _texts.count(path) != 0; }
  /// Moves on whenever a document is freed (by a purge, or with the shared
  /// instance): while it stays the same, every value `open` handed out is
  /// still where it was, so readers may key what they derive from a document
  /// by the address of its values.
  static unsigned generation();

 private:
  friend class engine::SharedInstance<ConfigMgr>;
  ConfigMgr() = default;

  std::map<std::string, std::unique_ptr<rapidjson::Document>> _docs;
  std::map<std::string, std::string> _texts;  ///< path -> text standing in for its file
};

}  // namespace gex
