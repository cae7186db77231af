// The few services of the engine and of gex that loading the data touches
// (sprite sheets, sounds, animations, armatures, the store, the host's price
// texts), gathered behind plain functions so Config's logic reads simply.
#pragma once

#include <string>
#include <vector>

#include <rapidjson/fwd.h>

namespace engine {
class SpriteFrame;
}

namespace data {
namespace config_host {

void addSpriteFrames(const std::string& plist);
/// Adds the frames of a sheet over those of the same names, also when the
/// sheet was added before; false when it cannot be read.
bool replaceSpriteFrames(const std::string& plist, const std::string& texture);
void preloadMusic(const std::string& path);
void setMusicVolume(float volume);
void preloadEffect(const std::string& path);
void setEffectVolume(float volume);
/// Applies the two sound switches kept in the user-default store.
void applySoundSwitches(bool music, bool effect);
bool readStoredBool(const char* key, bool fallback);
std::string readStoredText(const char* key);
/// Every value stored under `key`, in the store file's order (a damaged
/// store can hold a key twice); empty when none.
std::vector<std::string> readStoredTexts(const char* key);
/// Writes and flushes one text of the user-default store; false when the
/// store could not be written (the value is kept and goes out with the next
/// write that succeeds).
bool writeStoredText(const char* key, const std::string& value);
/// Whole content of a resource file (through the pack), "" when missing.
std::string readResourceText(const std::string& path);
/// The cached frame, or nullptr when the sheet lacks it.
engine::SpriteFrame* findSpriteFrame(const std::string& name);
/// Registers a frame animation (0.1 s per frame) under `name`.
void addAnimation(const std::string& name, const std::vector<engine::SpriteFrame*>& frames);
void addArmature(const std::string& png, const std::string& plist, const std::string& xml);
/// The host's data block, or nullptr when this build has none.
const rapidjson::Document* payData();
/// A price in hundredths written in whole currency units ("6", "0.99", "1.5").
std::string moneyText(int cents);

}  // namespace config_host
}  // namespace data
