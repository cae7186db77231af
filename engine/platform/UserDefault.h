// The game's small persistent key-value store (sound switches, the stored
// player record). Values live in memory and reach the disk on flush(), as an
// XML file written atomically. A file that does not read is set aside, never
// destroyed; one that reads only in part (a damaged entry, a key held twice)
// is copied aside before anything can overwrite it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class UserDefault {
 public:
  static UserDefault* getInstance();
  /// Flushes unsaved changes and drops the shared instance.
  static void destroyInstance();
  /// The store file; takes effect at the next getInstance() (a live instance
  /// is flushed and dropped). Empty: getWritablePath() + "UserDefault.xml".
  static void setStorePath(const std::string& path);
  /// A store path that keeps the values in memory only: nothing is read or
  /// written (driven runs that play for hours and need no file).
  static constexpr const char* kMemoryOnly = ":memory:";
  static std::string getStorePath();

  std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
  /// Every value the file held for `key`, in file order (a damaged file can
  /// hold a key twice); after a set, the one value set. Empty when absent.
  std::vector<std::string> getStringsForKey(const std::string& key) const;
  int getIntegerForKey(const std::string& key, int fallback = 0) const;
  bool getBoolForKey(const std::string& key, bool fallback = false) const;
  void setStringForKey(const std::string& key, const std::string& value);
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);

  /// Writes the store if it changed; false when the write failed.
  bool flush();
  /// Why the last flush failed (the step and the system's reason), or ""
  /// when it went through: the game says nothing, a host may.
  const std::string& lastFlushError() const { return _flushError; }

  using Values = std::map<std::string, std::string>;
  /// Other values of keys a file held more than once, in file order.
  using Repeats = std::map<std::string, std::vector<std::string>>;
  /// How much of a store file's text reads as entries.
  enum class Readable { Whole, Part, Nothing };
  /// The store file's text -> its values (a key held twice keeps its last
  /// value; the earlier ones go to `repeats`). Part when something in it is
  /// not a plain entry (a damaged element or attribute name, a key held
  /// twice, stray content); Nothing (values unspecified) when the text does
  /// not parse or lacks the userDefault root.
  static Readable readStoreText(const std::string& text, Values& values, Repeats* repeats = nullptr);
  /// readStoreText() that asks for the whole text: false unless every part of it reads.
  static bool parseStoreText(const std::string& text, Values& values);
  /// The values -> the store file's text, which parseStoreText reads back.
  static std::string storeText(const Values& values);

 private:
  explicit UserDefault(std::string path);
  void load();

  std::string _path;
  Values _values;
  Repeats _repeats;
  std::string _flushError;
  bool _dirty = false;
};

}  // namespace engine
