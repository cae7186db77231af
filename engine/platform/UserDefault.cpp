// UserDefault: the values and their conversions. Where they are kept between
// runs is the store backend's: an XML file on the desktop (UserDefaultFile.cpp),
// the browser's storage in the browser build.
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/platform/FileUtils.h"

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

}  // namespace engine
