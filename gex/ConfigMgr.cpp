// Parses each JSON file once and keeps the document under its path.
#include "gex/ConfigMgr.h"

#include <vector>

#include "engine/base/SharedInstance.h"
#include "engine/platform/FileUtils.h"
#include "gex/JsonRead.h"

namespace gex {

namespace {
unsigned s_generation = 0;
}  // namespace

unsigned ConfigMgr::generation() { return s_generation; }

ConfigMgr* ConfigMgr::sharedConfigMgr() { return engine::SharedInstance<ConfigMgr>::get(); }

void ConfigMgr::purgeConfigMgr() { engine::SharedInstance<ConfigMgr>::destroy(); }

ConfigMgr::~ConfigMgr() { purgeAll(); }

const rapidjson::Value& ConfigMgr::open(const std::string& path) {
  auto found = _docs.find(path);
  if (found != _docs.end()) return *found->second;

  std::string text;
  if (auto given = _texts.find(path); given != _texts.end()) {
    text = given->second;
  } else {
    // The read buffer goes away before parsing; only the text copy is parsed.
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    text.assign(bytes.begin(), bytes.end());
  }
  auto doc = std::make_unique<rapidjson::Document>();
  // A failed parse (or one nested too deep) keeps its null root: every
  // reader sees nothing to read.
  json::parse(*doc, text);
  const rapidjson::Value& root = *doc;
  _docs.emplace(path, std::move(doc));
  return root;
}

void ConfigMgr::setText(const std::string& path, std::string text) {
  _texts[path] = std::move(text);
  purge(path);
}

bool ConfigMgr::purge(const std::string& path) {
  if (_docs.erase(path) == 0) return false;
  ++s_generation;
  return true;
}

void ConfigMgr::purgeAll() {
  if (_docs.empty()) return;
  _docs.clear();
  ++s_generation;
}

}  // namespace gex
