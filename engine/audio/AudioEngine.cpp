// The engine's audio player over the platform's sound device
// (engine/platform/AudioDevice.h): files are read through FileUtils (so the
// resource pack works) and checked, effects are decoded once per path, and
// every play of an effect is the device's voice, which is the handle the
// game sees.
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

AudioEngine* s_instance = nullptr;
bool s_deviceAllowed = true;

std::vector<uint8_t> readBytes(const std::string& path) {
  if (path.empty()) return {};
  return FileUtils::getInstance()->getDataFromFile(path);
}

uint32_t readLength(const uint8_t* n, bool littleEndian) {
  return littleEndian ? uint32_t(n[0]) | uint32_t(n[1]) << 8 | uint32_t(n[2]) << 16 | uint32_t(n[3]) << 24
                      : uint32_t(n[3]) | uint32_t(n[2]) << 8 | uint32_t(n[1]) << 16 | uint32_t(n[0]) << 24;
}

/// False for a chunked sound file (RIFF WAVE, or IFF AIFF with big-endian
/// lengths) that is plainly damaged: a chunk longer than the bytes left after
/// its header, or a WAVE format of no channels, more than eight, or a sample
/// rate outside 1 Hz .. 384 kHz. On the first the mixer takes memory for the
/// length the chunk claims (4 GB for a stray one) before it finds the file
/// short; on the second SDL's converter sizes its buffers from a rate that
/// overflows them. Other files are left to the mixer.
bool soundFileFits(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12) return true;
  const bool riff = std::equal(bytes.begin(), bytes.begin() + 4, "RIFF");
  const bool iff = std::equal(bytes.begin(), bytes.begin() + 4, "FORM");
  if (!riff && !iff) return true;
  size_t at = 12;  // past the file's own header and its form type
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = &bytes[at];
    const uint32_t length = readLength(chunk + 4, riff);
    at += 8;
    if (length > bytes.size() - at) return false;
    if (riff && std::equal(chunk, chunk + 4, "fmt ") && length >= 8) {
      const unsigned channels = unsigned(chunk[10]) | unsigned(chunk[11]) << 8;
      const uint32_t rate = readLength(chunk + 12, true);
      if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) return false;
    }
    at += length + (length & 1u);  // chunks are padded to an even length
  }
  return true;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!s_instance) s_instance = new AudioEngine();
  return s_instance;
}

void AudioEngine::end() {
  delete s_instance;
  s_instance = nullptr;
}

AudioEngine::~AudioEngine() {
  if (_device) _device->close();
}

bool AudioEngine::isAudioAvailable() { return openDevice(); }

void AudioEngine::setDeviceAllowed(bool allowed) { s_deviceAllowed = allowed; }

bool AudioEngine::isDeviceAllowed() { return s_deviceAllowed; }

bool AudioEngine::openDevice() {
  if (_deviceTried) return _device != nullptr;
  if (!s_deviceAllowed) return false;
  _deviceTried = true;
  AudioDevice* device = Platform::audio();
  if (!device || !device->open()) return false;
  _device = device;
  _device->setEffectsVolume(_effectsVolume);
  _device->setMusicVolume(_musicVolume);
  return true;
}

// [SECTION] background music

bool AudioEngine::loadMusic(const std::string& path) {
  if (_musicLoaded && _musicPath == path) return true;
  releaseMusic();
  std::vector<uint8_t> bytes = readBytes(path);
  if (bytes.empty() || !soundFileFits(bytes) || !_device->loadMusic(std::move(bytes))) return false;
  _musicPath = path;
  _musicLoaded = true;
  return true;
}

void AudioEngine::releaseMusic() {
  if (!_musicLoaded) return;
  _device->unloadMusic();
  _musicLoaded = false;
  _musicPath.clear();
  _musicPaused = false;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
  if (!openDevice()) return;
  loadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  if (!openDevice() || !loadMusic(path)) return;
  _musicLoop = loop;
  _musicPaused = false;
  _device->setMusicVolume(_musicVolume);
  _device->playMusic(loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (!_device) return;
  _device->stopMusic();
  _musicPaused = false;
  if (releaseData) releaseMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  if (!_device || !_device->isMusicPlaying()) return;
  _device->pauseMusic();
  _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
  if (!_device || !_musicPaused) return;
  _device->resumeMusic();
  _musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic() {
  if (!_device || !_musicLoaded) return;
  _musicPaused = false;
  _device->playMusic(_musicLoop);
}

bool AudioEngine::willPlayBackgroundMusic() const { return _musicLoaded; }

bool AudioEngine::isBackgroundMusicPlaying() const { return _device && _musicLoaded && _device->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.f, 1.f);
  if (_device) _device->setMusicVolume(_musicVolume);
}

// [SECTION] effects

unsigned int AudioEngine::findOrLoadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it != _effects.end()) return it->second;
  const std::vector<uint8_t> bytes = readBytes(path);
  if (bytes.empty() || !soundFileFits(bytes)) return 0;
  const AudioDevice::SoundId sound = _device->loadSound(bytes);
  if (sound) _effects.emplace(path, sound);
  return sound;
}

void AudioEngine::preloadEffect(const std::string& path) {
  if (!openDevice()) return;
  findOrLoadEffect(path);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
  if (!openDevice()) return 0;
  const AudioDevice::SoundId sound = findOrLoadEffect(path);
  return sound ? _device->play(sound, loop) : 0;
}

void AudioEngine::pauseEffect(unsigned int handle) {
  if (_device && handle) _device->pause(handle);
}

void AudioEngine::resumeEffect(unsigned int handle) {
  if (_device && handle) _device->resume(handle);
}

void AudioEngine::stopEffect(unsigned int handle) {
  if (_device && handle) _device->stop(handle);
}

bool AudioEngine::isEffectPlaying(unsigned int handle) const { return _device && handle && _device->isPlaying(handle); }

void AudioEngine::pauseAllEffects() {
  if (_device) _device->pauseAll();
}

void AudioEngine::resumeAllEffects() {
  if (_device) _device->resumeAll();
}

void AudioEngine::stopAllEffects() {
  if (_device) _device->stopAll();
}

void AudioEngine::unloadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it == _effects.end()) return;
  _device->unloadSound(it->second);
  _effects.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = std::clamp(volume, 0.f, 1.f);
  if (_device) _device->setEffectsVolume(_effectsVolume);
}

}  // namespace engine
