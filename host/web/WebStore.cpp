// The key-value store in the browser: the whole store is one JSON object of
// text values in the page's localStorage, under the store's path, written in
// one assignment at each flush (so a reload finds the last flushed record
// whole). A stored text that does not parse is set aside under
// "<key>.damaged" and the store starts empty, as a damaged file is on the desktop.
#include <emscripten.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/UserDefault.h"

// [SECTION] the page's storage

// Each returns what localStorage did; storage that the browser refuses
// (private modes, a full quota) reads as empty and fails to write.
EM_JS(char*, web_store_read, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    return text === null ? 0 : allocateUTF8(text);
  } catch (e) {
    return 0;
  }
});

EM_JS(int, web_store_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace engine {
namespace {

std::string storageKey(const std::string& path) { return "deepseahunter:" + path; }

bool parseValues(const char* text, UserDefault::Values& values) {
  rapidjson::Document doc;
  doc.Parse(text);
  if (doc.HasParseError() || !doc.IsObject()) return false;
  for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
    if (it->value.IsString())
      values[std::string(it->name.GetString(), it->name.GetStringLength())] =
          std::string(it->value.GetString(), it->value.GetStringLength());
  }
  return true;
}

std::string valuesText(const UserDefault::Values& values) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [key, value] : values) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// [SECTION] UserDefault's store

void UserDefault::load() {
  if (_path == kMemoryOnly) return;
  const std::string key = storageKey(_path);
  std::unique_ptr<char, void (*)(void*)> text(web_store_read(key.c_str()), std::free);
  if (!text) return;  // first visit: an empty store
  if (!parseValues(text.get(), _values)) {
    _values.clear();
    web_store_write((key + ".damaged").c_str(), text.get());
  }
}

bool UserDefault::flush() {
  if (!_dirty || _path == kMemoryOnly) return true;
  if (!web_store_write(storageKey(_path).c_str(), valuesText(_values).c_str())) return false;
  _dirty = false;
  return true;
}

}  // namespace engine
