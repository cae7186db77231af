// Forwards Config's loading needs to the engine caches, the sound manager,
// the user-default store and the host bridge.
#include "data/ConfigHost.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "gex/AudioMgr.h"
#include "gex/Geometry.h"
#include "gex/PayInfo.h"

namespace data {
namespace config_host {

namespace {
/// Seconds per frame of every animation built at start-up.
constexpr float kAniFrameDelay = 0.1f;
}  // namespace

void addSpriteFrames(const std::string& plist) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}
// Config::setLanguage records the new picture language only on true, so after a false the next
// call with that language tries the sheet again.
bool replaceSpriteFrames(const std::string& plist, const std::string& texture) {
  // Checked first so that a language without a sheet of its own leaves the cached frames
  // untouched.
  if (!engine::FileUtils::getInstance()->isFileExist(plist)) return false;
  return engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
}

void preloadMusic(const std::string& path) { gex::AudioMgr::sharedAudioMgr()->preloadBackgroundMusic(path); }
void setMusicVolume(float v) { gex::AudioMgr::sharedAudioMgr()->setBackgroundMusicVolume(v); }
void preloadEffect(const std::string& path) { gex::AudioMgr::sharedAudioMgr()->preloadEffect(path); }
void setEffectVolume(float v) { gex::AudioMgr::sharedAudioMgr()->setEffectsVolume(v); }
// The switches come from the caller; nothing is read from the store here.
void applySoundSwitches(bool music, bool effect) {
  gex::AudioMgr::sharedAudioMgr()->setIsPlayMusic(music);
  gex::AudioMgr::sharedAudioMgr()->setIsPlayEffect(effect);
}

bool readStoredBool(const char* key, bool fallback) {
  return engine::UserDefault::getInstance()->getBoolForKey(key, fallback);
}
// A missing key and a stored empty text both give "", which is how keepDamaged recognises a free
// key.
std::string readStoredText(const char* key) {
  return engine::UserDefault::getInstance()->getStringForKey(key, "");
}
std::vector<std::string> readStoredTexts(const char* key) {
  return engine::UserDefault::getInstance()->getStringsForKey(key);
}
// The value is set before the flush, and the result is the flush's alone. Config::saveUserData
// relies on a false to keep the record marked and to lengthen its wait.
bool writeStoredText(const char* key, const std::string& value) {
  engine::UserDefault::getInstance()->setStringForKey(key, value);
  return engine::UserDefault::getInstance()->flush();
}
std::string readResourceText(const std::string& path) {
  return engine::FileUtils::getInstance()->getStringFromFile(path);
}

engine::SpriteFrame* findSpriteFrame(const std::string& name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// At 0.1 s a frame, five frames run for 0.5 s. When create gives null, nothing is registered under
// the name.
void addAnimation(const std::string& name, const std::vector<engine::SpriteFrame*>& frames) {
  if (engine::Animation* anim = engine::Animation::create(frames, kAniFrameDelay))
    engine::AnimationCache::getInstance()->addAnimation(anim, name);
}

void addArmature(const std::string& png, const std::string& plist, const std::string& xml) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(png, plist, xml);
}

// Points at gex's own static document rather than a copy, so callers see its current content and
// must not free it.
const rapidjson::Document* payData() { return &gex::PayInfo::_sdkData; }

// The amount is in hundredths: 600 reads "6" and 150 reads "1.5".
std::string moneyText(int cents) { return gex::getMoneyMess("%d", cents); }

}  // namespace config_host
}  // namespace data
