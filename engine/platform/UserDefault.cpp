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
  // A text that does not parse is kept aside, never destroyed: a bad write
  // or a disk fault must not cost the old data.
  if (!parseStoreText(*text, _values)) {
    _values.clear();
    storage->setAside(_path);
  }
}

bool UserDefault::parseStoreText(const std::string& text, Values& values) {
  const std::optional<XmlElement> root = parseXmlDocument(text.data(), text.size());
  if (!root || root->name != "userDefault") return false;
  for (const XmlElement& entry : root->children) {
    if (entry.name != "entry") continue;
    const std::string* key = entry.attribute("key");
    const std::string* value = entry.attribute("value");
    if (key) values[*key] = value ? *value : std::string();
  }
  return true;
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

int UserDefault::getIntegerForKey(const std::string& key, int fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(it->second.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (it->second == "true") return true;
  if (it->second == "false") return false;
  return fallback;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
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
  if (!storage || !storage->save(_path, storeText(_values))) return false;
  _dirty = false;
  return true;
}

}  // namespace engine
