// The game's small persistent key-value store (sound switches, the stored
// player record). Values live in memory and reach the platform's storage
// (engine/platform/KeyValueStorage.h) on flush(), as one XML text written
// whole; a damaged text is set aside, never destroyed. Without a platform
// storage the values live in memory only.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault* getInstance();
  /// Flushes unsaved changes and drops the shared instance.
  static void destroyInstance();
  /// The store file (the storage's name for it); takes effect at the next getInstance() (a live instance
  /// is flushed and dropped). Empty: getWritablePath() + "UserDefault.xml".
  static void setStorePath(const std::string& path);
  /// A store path that keeps the values in memory only: nothing is read or
  /// written (driven runs that play for hours and need no file).
  static constexpr const char* kMemoryOnly = ":memory:";
  static std::string getStorePath();

  std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
  int getIntegerForKey(const std::string& key, int fallback = 0) const;
  bool getBoolForKey(const std::string& key, bool fallback = false) const;
  void setStringForKey(const std::string& key, const std::string& value);
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);

  /// Writes the store if it changed; false when the write failed.
  bool flush();

  using Values = std::map<std::string, std::string>;
  /// The store file's text -> its values; false (values unspecified) when the
  /// text does not parse or lacks the userDefault root.
  static bool parseStoreText(const std::string& text, Values& values);
  /// The values -> the store file's text, which parseStoreText reads back.
  static std::string storeText(const Values& values);

 private:
  explicit UserDefault(std::string path);
  void load();

  std::string _path;
  Values _values;
  bool _dirty = false;
};

}  // namespace engine
