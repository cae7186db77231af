// The game's small persistent key-value store (sound switches, the stored
// player record). Values live in memory and reach the platform's storage
// (engine/platform/KeyValueStorage.h) on flush(), as one XML text written
// whole. A text that does not read is set aside, never destroyed; one that
// reads only in part (a damaged entry, a key held twice) is set aside too and
// the part that reads is stored again at once. Without a platform storage
// the values live in memory only.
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
  /// The store file (the storage's name for it); takes effect at the next getInstance() (a live instance
  /// is flushed and dropped). Empty: getWritablePath() + "UserDefault.xml".
  static void setStorePath(const std::string& path);
  /// A store path that keeps the values in memory only: nothing is read or
  /// written (driven runs that play for hours and need no file).
  static constexpr const char* kMemoryOnly = ":memory:";
  static std::string getStorePath();

  std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
  /// Every value the text held for `key`, in its order (a damaged store can
  /// hold a key twice); after a set, the one value set. Empty when absent.
  std::vector<std::string> getStringsForKey(const std::string& key) const;
  int getIntegerForKey(const std::string& key, int fallback = 0) const;
  bool getBoolForKey(const std::string& key, bool fallback = false) const;
  void setStringForKey(const std::string& key, const std::string& value);
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);

  /// Writes the store if it changed; false when the write failed.
  bool flush();
  /// Why the last flush failed (as the storage says it), or "" when it went
  /// through: the game says nothing, a host may.
  const std::string& lastFlushError() const { return _flushError; }

  using Values = std::map<std::string, std::string>;
  /// Other values of keys a text held more than once, in its order.
  using Repeats = std::map<std::string, std::vector<std::string>>;
  /// How much of a store's text reads as entries.
  enum class Readable { Whole, Part, Nothing };
  /// The store's text -> its values (a key held twice keeps its last value;
  /// the earlier ones go to `repeats`). Part when something in it is not a
  /// plain entry (a damaged element or attribute name, another attribute, a
  /// key held twice, text or elements inside an entry or the root); Nothing
  /// (values unspecified) when the text does not parse or lacks the
  /// userDefault root.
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
