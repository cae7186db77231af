// The start-up sequence: what "gres/dat/ini.dat" names (sprite sheets, sounds,
// armatures), the sound switches, the shared and per-fish frame animations,
// every table and the player record; the parsed documents are dropped last.
#include <cstdio>

#include "data/Config.h"
#include "data/Language.h"
#include "data/ConfigHost.h"
#include "gex/JsonRead.h"
#include "gex/ConfigMgr.h"

using gex::json::asString;
using gex::json::getArray;
using gex::json::getScaled;
using gex::json::getString;
using rapidjson::Value;

namespace {
/// Most frames a numbered animation may have (two-digit numbering).
constexpr int kMaxAniFrames = 99;

template <typename Fn>
void forEachText(const Value& obj, const char* key, Fn fn) {
  if (const Value* arr = getArray(obj, key))
    for (const Value& v : arr->GetArray()) fn(asString(v));
}

void registerAnimation(const std::string& name, const std::string& framePrefix) {
  data::config_host::addAnimation(name, Config::getAniArray(framePrefix));
}

void loadIni() {
  const Value& ini = gex::ConfigMgr::sharedConfigMgr()->open("gres/dat/ini.dat");
  forEachText(ini, "plists", [](const std::string& p) { data::config_host::addSpriteFrames(p); });
  forEachText(ini, "musics", [](const std::string& p) { data::config_host::preloadMusic(p); });
  data::config_host::setMusicVolume(getScaled(ini, "musicVolume", 10000.f));
  forEachText(ini, "effect", [](const std::string& p) { data::config_host::preloadEffect(p); });
  data::config_host::setEffectVolume(getScaled(ini, "effectVolume", 10000.f));
}

void loadArmatures() {
  const Value& ini = gex::ConfigMgr::sharedConfigMgr()->open("gres/dat/ini.dat");
  forEachText(ini, "arm", [](const std::string& name) {
    const std::string base = "gres/armature/" + name;
    data::config_host::addArmature(base + ".png", base + ".plist", base + ".xml");
  });
}

void registerFishAnimations() {
  // File order, as the fish table lists them.
  const Value& fish = gex::ConfigMgr::sharedConfigMgr()->open("gres/dat/fish.dat");
  if (!fish.IsArray()) return;
  for (const Value& o : fish.GetArray()) {
    // A fish's animation name is also the prefix of its frame names.
    const std::string swim = getString(o, "ani");
    registerAnimation(swim, swim);
    const std::string caught = getString(o, "ani_catch");
    if (!caught.empty()) registerAnimation(caught, caught);
  }
}
}  // namespace

void Config::initLoading() {
  loadIni();
  data::config_host::applySoundSwitches(data::config_host::readStoredBool("isMusic", true),
                                  data::config_host::readStoredBool("isEffect", true));
  registerAnimation("conn_circle", "conn_circle_");
  registerAnimation("conn_line_h", "conn_line_h_");
  loadArmatures();
  // The language first: the messages are read into it.
  Config::setLanguage(data::startLanguage());
  loadTables();
  readUserData();
  registerFishAnimations();
  gex::ConfigMgr::sharedConfigMgr()->purgeAll();
}

std::vector<engine::SpriteFrame*> Config::getAniArray(const std::string& prefix) {
  std::vector<engine::SpriteFrame*> frames;
  for (int i = 1; i <= kMaxAniFrames; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d.png", i);
    engine::SpriteFrame* frame = data::config_host::findSpriteFrame(prefix + number);
    if (!frame) break;
    frames.push_back(frame);
  }
  return frames;
}
