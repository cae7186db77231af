// The key-value store's medium in the browser: the store's whole text in the
// page's localStorage under the store's name, written in one assignment at
// each flush (so a reload finds the last flushed record whole). A text that
// does not parse is set aside under "<name>.damaged", as a damaged file is
// on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "WebHost.h"
#include "engine/platform/KeyValueStorage.h"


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

EM_JS(void, web_store_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

namespace host::web {
namespace {

std::string storageKey(const std::string& name) { return "deepseahunter:" + name; }

class WebStorage : public engine::KeyValueStorage {
 public:
  std::optional<std::string> load(const std::string& name) override {
    std::unique_ptr<char, void (*)(void*)> text(web_store_read(storageKey(name).c_str()), std::free);
    if (!text) return std::nullopt;  // first visit: an empty store
    return std::string(text.get());
  }
  bool save(const std::string& name, const std::string& text) override {
    return web_store_write(storageKey(name).c_str(), text.c_str()) != 0;
  }
  void setAside(const std::string& name) override {
    const std::string key = storageKey(name);
    std::unique_ptr<char, void (*)(void*)> text(web_store_read(key.c_str()), std::free);
    if (text) web_store_write((key + ".damaged").c_str(), text.get());
    web_store_remove(key.c_str());
  }
  /// Names are keys of the page's storage, not paths.
  std::string userFolder(const std::string&) override { return ""; }
  void makeFolder(const std::string&) override {}
};

}  // namespace

engine::KeyValueStorage& storage() {
  static WebStorage storage;
  return storage;
}

}  // namespace host::web
