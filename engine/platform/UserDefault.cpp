// UserDefault: an XML text of <entry key="..." value="..."/> elements under
// a <userDefault> root, kept by the platform's storage.
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "engine/base/XmlTree.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStorage.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself, so getInstance() and destroyInstance() can both
// replace it.
UserDefault*& instanceSlot() {
  static UserDefault* instance = nullptr;
  return instance;
}

std::string& storePathSetting() {
  static std::string path;
  return path;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
  UserDefault*& slot = instanceSlot();
  // The store path is read only here, at creation, so a later path change needs a new instance.
  if (!slot) slot = new UserDefault(getStorePath());
  return slot;
}

void UserDefault::destroyInstance() {
  UserDefault*& slot = instanceSlot();
  if (slot) slot->flush();
  delete slot;
  slot = nullptr;
}

void UserDefault::setStorePath(const std::string& path) {
  // The live instance holds its own copy of the old path, so its unsaved values are flushed to the
  // old file before the setting changes.
  destroyInstance();
  storePathSetting() = path;
}

std::string UserDefault::getStorePath() {
  const std::string& path = storePathSetting();
  return path.empty() ? FileUtils::getInstance()->getWritablePath() + "UserDefault.xml" : path;
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) { load(); }

void UserDefault::load() {
  KeyValueStorage* storage = Platform::storage();
  if (_path == kMemoryOnly || !storage) return;
  const std::optional<std::string> text = storage->load(_path);
  if (!text) return;  // first run: an empty store
  // A text that does not read whole is kept aside, never destroyed: a bad
  // write or a disk fault must not cost the old data. What did read is
  // stored again at once, so the store stays where the game looks for it.
  switch (readStoreText(*text, _values, &_repeats)) {
    case Readable::Whole:
      return;
    case Readable::Part:
      storage->setAside(_path);
      _dirty = true;
      flush();
      return;
    case Readable::Nothing:
      _values.clear();
      _repeats.clear();
      storage->setAside(_path);
      return;
  }
}

namespace {
/// Whether `entry` is a plain entry: key and value its only attributes,
/// nothing inside it.
bool isPlainEntry(const XmlElement& entry) {
  if (entry.name != "entry" || !entry.children.empty() || !entry.text.empty()) return false;
  if (entry.attributes.size() != 2) return false;
  return entry.attribute("key") && entry.attribute("value");
}
}  // namespace

UserDefault::Readable UserDefault::readStoreText(const std::string& text, Values& values, Repeats* repeats) {
  const std::optional<XmlElement> root = parseXmlDocument(text.data(), text.size());
  if (!root || root->name != "userDefault") return Readable::Nothing;
  bool whole = root->attributes.empty() && root->text.empty();
  for (const XmlElement& entry : root->children) {
    // Anything else than a plain entry is kept out of the values (or read
    // as far as it goes), and the text set aside holds it.
    if (!isPlainEntry(entry)) whole = false;
    if (entry.name != "entry") continue;
    const std::string* key = entry.attribute("key");
    if (!key) continue;
    const std::string* value = entry.attribute("value");
    auto [it, fresh] = values.try_emplace(*key, value ? *value : std::string());
    if (!fresh) {
      whole = false;
      if (repeats) (*repeats)[*key].push_back(it->second);
      it->second = value ? *value : std::string();
    }
  }
  return whole ? Readable::Whole : Readable::Part;
}

bool UserDefault::parseStoreText(const std::string& text, Values& values) {
  return readStoreText(text, values) == Readable::Whole;
}

namespace {

/// `text` as an XML attribute value: the five special characters and the
/// white space a parser would turn into plain spaces are written as references.
void appendAttribute(std::string& out, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::string UserDefault::storeText(const Values& values) {
  std::string out = "<?xml version=\"1.0\"?>\n<userDefault>\n";
  for (const auto& [key, value] : values) {
    out += "  <entry key=\"";
    appendAttribute(out, key);
    out += "\" value=\"";
    appendAttribute(out, value);
    out += "\" />\n";
  }
  out += "</userDefault>\n";
  return out;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
  const auto it = _values.find(key);
  return it == _values.end() ? fallback : it->second;
}

std::vector<std::string> UserDefault::getStringsForKey(const std::string& key) const {
  std::vector<std::string> all;
  if (const auto repeated = _repeats.find(key); repeated != _repeats.end()) all = repeated->second;
  if (const auto it = _values.find(key); it != _values.end()) all.push_back(it->second);
  return all;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) const {
  const auto it = _values.find(key);
  // An empty string must be caught here: strtol would stop at its terminator and return 0, which
  // would pass the checks below as a real number.
  if (it == _values.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good value.
  errno = 0;
  const long value = std::strtol(it->second.c_str(), &end, 10);
  // The whole string must be a number that fits an int: "12a" stops at 'a' and gives the fallback,
  // as does "3000000000", which a 64-bit long can hold but an int cannot.
  if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (it->second == "true") return true;
  if (it->second == "false") return false;
  // Only the exact words written by setBoolForKey count, so "1" or "TRUE" gives the fallback.
  return fallback;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  // One value from now on: the earlier ones of a repeated key are gone.
  _repeats.erase(key);
  auto it = _values.find(key);
  if (it != _values.end() && it->second == value) return;
  _values[key] = value;
  _dirty = true;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { setStringForKey(key, std::to_string(value)); }

void UserDefault::setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

bool UserDefault::flush() {
  if (!_dirty || _path == kMemoryOnly) return true;
  KeyValueStorage* storage = Platform::storage();
  if (!storage) return false;
  if (!storage->save(_path, storeText(_values))) {
    _flushError = storage->lastSaveError();
    if (_flushError.empty()) _flushError = "the storage refused it";
    return false;
  }
  _flushError.clear();
  _dirty = false;
  return true;
}

}  // namespace engine
