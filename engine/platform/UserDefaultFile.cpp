// UserDefault's store on the desktop: an XML file of <entry key="..."
// value="..."/> elements under a <userDefault> root, written atomically. A
// file that does not read is set aside, never destroyed; one that reads only
// in part (a damaged entry, a key held twice) is copied aside first.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace engine {
namespace {

/// Most set-aside copies of one store ("<path>.damaged-1" ...).
constexpr int kMostDamagedCopies = 10000;

bool readWhole(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  text.clear();
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

/// Sets the file aside as "<path>.damaged-<n>", n the first free number, so a
/// bad write or a disk fault never costs the old data: moved when nothing in
/// it could be read (the store starts empty), copied when part of it was
/// (that part is in use, and the file stays until the next save replaces
/// it). A copy the same as the last one set aside is not made again.
void setAside(const std::string& path, const std::string& text, bool move) {
  for (int n = 1; n <= kMostDamagedCopies; ++n) {
    const std::string target = path + ".damaged-" + std::to_string(n);
    if (exists(target)) continue;
    if (move) {
      std::rename(path.c_str(), target.c_str());
      return;
    }
    std::string last;
    if (n > 1 && readWhole(path + ".damaged-" + std::to_string(n - 1), last) && last == text) return;
    FileUtils::writeFileAtomically(target, text.data(), text.size());
    return;
  }
}

/// Whether `element` is a plain entry: no children, and key and value its
/// only attributes.
bool isPlainEntry(const pugi::xml_node& element) {
  if (std::strcmp(element.name(), "entry") != 0 || element.first_child()) return false;
  int attributes = 0;
  for (const pugi::xml_attribute a : element.attributes()) {
    if (std::strcmp(a.name(), "key") != 0 && std::strcmp(a.name(), "value") != 0) return false;
    ++attributes;
  }
  return attributes == 2 && element.attribute("key") && element.attribute("value");
}

}  // namespace

void UserDefault::load() {
  if (_path == kMemoryOnly) return;
  // Only a plain file is a store: a folder or a device in its place is left
  // as it is (reading it gives nothing, and the saves are refused).
  struct stat st;
  if (::stat(_path.c_str(), &st) != 0) return;  // first run: an empty store
  if (!S_ISREG(st.st_mode)) return;
  std::string text;
  if (!readWhole(_path, text)) return;

  switch (readStoreText(text, _values, &_repeats)) {
    case Readable::Whole:
      return;
    case Readable::Part:
      setAside(_path, text, /*move=*/false);
      return;
    case Readable::Nothing:
      _values.clear();
      _repeats.clear();
      setAside(_path, text, /*move=*/true);
      return;
  }
}

UserDefault::Readable UserDefault::readStoreText(const std::string& text, Values& values, Repeats* repeats) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  const pugi::xml_node root = doc.child("userDefault");
  if (!parsed || !root) return Readable::Nothing;
  bool whole = !root.first_attribute();
  for (pugi::xml_node top : doc.children())
    if (top != root) whole = false;  // a second root or text beside it
  for (pugi::xml_node node : root.children()) {
    if (node.type() != pugi::node_element || !isPlainEntry(node)) {
      // Kept out of the values, but the copy set aside holds it.
      whole = false;
      if (node.type() != pugi::node_element) continue;
    }
    const pugi::xml_attribute key = node.attribute("key");
    if (!key || std::strcmp(node.name(), "entry") != 0) continue;
    auto [it, fresh] = values.try_emplace(key.value(), node.attribute("value").value());
    if (!fresh) {
      whole = false;
      if (repeats) (*repeats)[key.value()].push_back(it->second);
      it->second = node.attribute("value").value();
    }
  }
  return whole ? Readable::Whole : Readable::Part;
}

bool UserDefault::parseStoreText(const std::string& text, Values& values) {
  return readStoreText(text, values) == Readable::Whole;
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
  if (!FileUtils::writeFileAtomically(_path, text.data(), text.size(), &_flushError)) return false;
  _flushError.clear();
  _dirty = false;
  return true;
}

}  // namespace engine
