// The engine's audio player in the browser: Web Audio through js/audio.js.
// Sounds are read through FileUtils (the pack) and handed to the browser
// once per path; it decodes them (MP3, WAV) and plays them. Without an
// audio context (or with the device not allowed) every call is a quiet no-op.
#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

extern "C" {
int web_audio_available();
void web_audio_load(int sound, const uint8_t* bytes, size_t length);
void web_audio_unload(int sound);
void web_audio_effect_play(int sound, unsigned int handle, int loop);
void web_audio_effect_stop(unsigned int handle);
void web_audio_effect_pause(unsigned int handle, int paused);
int web_audio_effect_playing(unsigned int handle);
void web_audio_effects_volume(float volume);
void web_audio_music_play(int sound, int loop);
void web_audio_music_stop();
void web_audio_music_pause(int paused);
int web_audio_music_playing();
void web_audio_music_volume(float volume);
}

namespace engine {
namespace {

AudioEngine* s_instance = nullptr;
bool s_deviceAllowed = true;
int s_nextSound = 1;

/// Hands the sound file `path` to the browser; 0 when it cannot be read.
int loadSound(const std::string& path) {
  if (path.empty()) return 0;
  const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
  if (bytes.empty()) return 0;
  const int sound = s_nextSound++;
  web_audio_load(sound, bytes.data(), bytes.size());
  return sound;
}

}  // namespace

struct AudioEngine::Music {
  std::string path;
  int sound = 0;
  bool loop = false;
  ~Music() { web_audio_unload(sound); }
};

struct AudioEngine::Effect {
  int sound = 0;
  std::vector<unsigned int> handles;  ///< plays of this sound not yet stopped
  ~Effect() { web_audio_unload(sound); }
};

AudioEngine* AudioEngine::getInstance() {
  if (!s_instance) s_instance = new AudioEngine();
  return s_instance;
}

void AudioEngine::end() {
  delete s_instance;
  s_instance = nullptr;
}

AudioEngine::~AudioEngine() {
  if (!_deviceOpen) return;
  stopAllEffects();
  web_audio_music_stop();
}

bool AudioEngine::isAudioAvailable() { return openDevice(); }
void AudioEngine::setDeviceAllowed(bool allowed) { s_deviceAllowed = allowed; }
bool AudioEngine::isDeviceAllowed() { return s_deviceAllowed; }

bool AudioEngine::openDevice() {
  if (_deviceTried) return _deviceOpen;
  _deviceTried = true;
  _deviceOpen = s_deviceAllowed && web_audio_available();
  return _deviceOpen;
}

// [SECTION] music

bool AudioEngine::loadMusic(const std::string& path) {
  if (_music && _music->path == path) return _music->sound != 0;
  releaseMusic();
  if (!openDevice()) return false;
  _music = std::make_unique<Music>();
  _music->path = path;
  _music->sound = loadSound(path);
  return _music->sound != 0;
}

void AudioEngine::releaseMusic() {
  if (_music) web_audio_music_stop();
  _music.reset();
  _musicPaused = false;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { loadMusic(path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  if (!loadMusic(path)) return;
  _music->loop = loop;
  _musicPaused = false;
  web_audio_music_play(_music->sound, loop ? 1 : 0);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (!_deviceOpen) return;
  web_audio_music_stop();
  _musicPaused = false;
  if (releaseData) releaseMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  if (!_deviceOpen || !web_audio_music_playing()) return;
  web_audio_music_pause(1);
  _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
  if (!_deviceOpen || !_musicPaused) return;
  web_audio_music_pause(0);
  _musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic() {
  if (_music && _music->sound) playBackgroundMusic(_music->path, _music->loop);
}

bool AudioEngine::willPlayBackgroundMusic() const { return _music && _music->sound; }

bool AudioEngine::isBackgroundMusicPlaying() const { return _deviceOpen && web_audio_music_playing(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.f, 1.f);
  if (openDevice()) web_audio_music_volume(_musicVolume);
}

// [SECTION] effects

AudioEngine::Effect* AudioEngine::findOrLoadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it != _effects.end()) return it->second.get();
  if (!openDevice()) return nullptr;
  const int sound = loadSound(path);
  if (!sound) return nullptr;
  auto effect = std::make_unique<Effect>();
  effect->sound = sound;
  return _effects.emplace(path, std::move(effect)).first->second.get();
}

void AudioEngine::preloadEffect(const std::string& path) { findOrLoadEffect(path); }

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
  Effect* effect = findOrLoadEffect(path);
  if (!effect) return 0;
  const unsigned int handle = _nextHandle++;
  // Plays that have ended are forgotten here, so the list stays short.
  auto& handles = effect->handles;
  handles.erase(std::remove_if(handles.begin(), handles.end(),
                               [](unsigned int h) { return !web_audio_effect_playing(h); }),
                handles.end());
  handles.push_back(handle);
  web_audio_effect_play(effect->sound, handle, loop ? 1 : 0);
  return handle;
}

void AudioEngine::pauseEffect(unsigned int handle) {
  if (_deviceOpen) web_audio_effect_pause(handle, 1);
}

void AudioEngine::resumeEffect(unsigned int handle) {
  if (_deviceOpen) web_audio_effect_pause(handle, 0);
}

void AudioEngine::stopEffect(unsigned int handle) {
  if (_deviceOpen) web_audio_effect_stop(handle);
}

bool AudioEngine::isEffectPlaying(unsigned int handle) const {
  return _deviceOpen && handle != 0 && web_audio_effect_playing(handle);
}

void AudioEngine::pauseAllEffects() {
  for (auto& [path, effect] : _effects)
    for (unsigned int handle : effect->handles) pauseEffect(handle);
}

void AudioEngine::resumeAllEffects() {
  for (auto& [path, effect] : _effects)
    for (unsigned int handle : effect->handles) resumeEffect(handle);
}

void AudioEngine::stopAllEffects() {
  for (auto& [path, effect] : _effects) {
    for (unsigned int handle : effect->handles) stopEffect(handle);
    effect->handles.clear();
  }
}

void AudioEngine::unloadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it == _effects.end()) return;
  for (unsigned int handle : it->second->handles) stopEffect(handle);
  _effects.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = std::clamp(volume, 0.f, 1.f);
  if (openDevice()) web_audio_effects_volume(_effectsVolume);
}

}  // namespace engine
