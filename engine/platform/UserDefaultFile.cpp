// UserDefault's store on the desktop: an XML file of <entry key="..."
// value="..."/> elements under a <userDefault> root, written atomically.
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace engine {
namespace {

/// Moves a file that does not parse to "<path>.damaged-<n>", n the first
/// free number, so a bad write or a disk fault never costs the old data.
void setAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    const std::string target = path + ".damaged-" + std::to_string(n);
    if (std::FILE* f = std::fopen(target.c_str(), "rb")) {
      std::fclose(f);
      continue;
    }
    std::rename(path.c_str(), target.c_str());
    return;
  }
}

}  // namespace

void UserDefault::load() {
  if (_path == kMemoryOnly) return;
  std::FILE* file = std::fopen(_path.c_str(), "rb");
  if (!file) return;  // first run: an empty store
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);

  if (!parseStoreText(text, _values)) {
    _values.clear();
    setAside(_path);
  }
}

bool UserDefault::parseStoreText(const std::string& text, Values& values) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  const pugi::xml_node root = doc.child("userDefault");
  if (!parsed || !root) return false;
  for (pugi::xml_node entry : root.children("entry")) {
    const pugi::xml_attribute key = entry.attribute("key");
    if (key) values[key.value()] = entry.attribute("value").value();
  }
  return true;
}

std::string UserDefault::storeText(const Values& values) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("userDefault");
  for (const auto& [key, value] : values) {
    pugi::xml_node entry = root.append_child("entry");
    entry.append_attribute("key") = key.c_str();
    entry.append_attribute("value") = value.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

bool UserDefault::flush() {
  if (!_dirty || _path == kMemoryOnly) return true;
  const std::string text = storeText(_values);
  if (!FileUtils::writeFileAtomically(_path, text.data(), text.size())) return false;
  _dirty = false;
  return true;
}

}  // namespace engine
