// Forwards Config's loading needs to the engine caches, the sound manager,
// the user-default store and the host bridge.
#include "data/ConfigHost.h"

#include <cstdio>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#if __has_include("gex/AudioMgr.h")
#include "gex/AudioMgr.h"
#define CONFIG_HAVE_AUDIOMGR 1
#else
#include "engine/audio/AudioEngine.h"
#endif

namespace config_host {

namespace {
/// Seconds per frame of every animation built at start-up.
constexpr float kAniFrameDelay = 0.1f;
}  // namespace

void addSpriteFrames(const std::string& plist) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

#ifdef CONFIG_HAVE_AUDIOMGR
void preloadMusic(const std::string& path) { gex::AudioMgr::sharedAudioMgr()->preloadBackgroundMusic(path); }
void setMusicVolume(float v) { gex::AudioMgr::sharedAudioMgr()->setBackgroundMusicVolume(v); }
void preloadEffect(const std::string& path) { gex::AudioMgr::sharedAudioMgr()->preloadEffect(path); }
void setEffectVolume(float v) { gex::AudioMgr::sharedAudioMgr()->setEffectsVolume(v); }
void applySoundSwitches(bool music, bool effect) {
  gex::AudioMgr::sharedAudioMgr()->setIsPlayMusic(music);
  gex::AudioMgr::sharedAudioMgr()->setIsPlayEffect(effect);
}
#else
void preloadMusic(const std::string& path) { engine::AudioEngine::getInstance()->preloadBackgroundMusic(path); }
void setMusicVolume(float v) { engine::AudioEngine::getInstance()->setBackgroundMusicVolume(v); }
void preloadEffect(const std::string& path) { engine::AudioEngine::getInstance()->preloadEffect(path); }
void setEffectVolume(float v) { engine::AudioEngine::getInstance()->setEffectsVolume(v); }
void applySoundSwitches(bool, bool) {}
#endif

bool readStoredBool(const char* key, bool fallback) {
  return engine::UserDefault::getInstance()->getBoolForKey(key, fallback);
}
std::string readStoredText(const char* key) {
  return engine::UserDefault::getInstance()->getStringForKey(key, "");
}
void writeStoredText(const char* key, const std::string& value) {
  engine::UserDefault::getInstance()->setStringForKey(key, value);
  engine::UserDefault::getInstance()->flush();
}
std::string readResourceText(const std::string& path) {
  return engine::FileUtils::getInstance()->getStringFromFile(path);
}

engine::SpriteFrame* findSpriteFrame(const std::string& name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

void addAnimation(const std::string& name, const std::vector<engine::SpriteFrame*>& frames) {
  if (engine::Animation* anim = engine::Animation::create(frames, kAniFrameDelay))
    engine::AnimationCache::getInstance()->addAnimation(anim, name);
}

void addArmature(const std::string& png, const std::string& plist, const std::string& xml) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(png, plist, xml);
}

const rapidjson::Document* payData() { return nullptr; }

std::string moneyText(int cents) {
  char buf[32];
  if (cents % 100 == 0)
    std::snprintf(buf, sizeof buf, "%d", cents / 100);
  else if (cents % 10 == 0)
    std::snprintf(buf, sizeof buf, "%.1f", cents / 100.0);
  else
    std::snprintf(buf, sizeof buf, "%.2f", cents / 100.0);
  return buf;
}

}  // namespace config_host
