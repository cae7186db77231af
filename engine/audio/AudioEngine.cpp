// SDL2_mixer behind the engine's audio player. Music streams from bytes kept
// alive next to the Mix_Music; effects are decoded into chunks once and
// played on mixer channels, each play identified by a handle of its own.
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

AudioEngine* s_instance = nullptr;
bool s_deviceAllowed = true;

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

int mixerVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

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

struct AudioEngine::Music {
  std::string path;
  std::vector<uint8_t> bytes;  ///< the mixer streams from these; they live as long as `music`
  Mix_Music* music = nullptr;
  bool loop = false;
  ~Music() {
    if (music) Mix_FreeMusic(music);
  }
};

struct AudioEngine::Effect {
  Mix_Chunk* chunk = nullptr;
  ~Effect() {
    if (chunk) Mix_FreeChunk(chunk);
  }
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
  if (_deviceOpen) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  _effects.clear();
  _music.reset();
  if (_deviceOpen) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::isAudioAvailable() { return openDevice(); }

void AudioEngine::setDeviceAllowed(bool allowed) { s_deviceAllowed = allowed; }

bool AudioEngine::isDeviceAllowed() { return s_deviceAllowed; }

bool AudioEngine::openDevice() {
  if (_deviceTried) return _deviceOpen;
  if (!s_deviceAllowed) return false;
  _deviceTried = true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    _subsystemStarted = true;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Mix_Quit();
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemStarted = false;
    return false;
  }
  _deviceOpen = true;
  Mix_AllocateChannels(kStartChannels);
  _channelHandles.assign(kStartChannels, 0);
  Mix_Volume(-1, mixerVolume(_effectsVolume));
  Mix_VolumeMusic(mixerVolume(_musicVolume));
  return true;
}

// [SECTION] background music

bool AudioEngine::loadMusic(const std::string& path) {
  if (_music && _music->path == path) return _music->music != nullptr;
  releaseMusic();
  auto m = std::make_unique<Music>();
  m->path = path;
  m->bytes = readBytes(path);
  if (m->bytes.empty() || !soundFileFits(m->bytes)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(m->bytes.data(), static_cast<int>(m->bytes.size()));
  if (!rw) return false;
  m->music = Mix_LoadMUS_RW(rw, 1);
  if (!m->music) return false;
  _music = std::move(m);
  return true;
}

void AudioEngine::releaseMusic() {
  if (!_music) return;
  Mix_HaltMusic();
  _music.reset();
  _musicPaused = false;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
  if (!openDevice()) return;
  loadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  if (!openDevice() || !loadMusic(path)) return;
  _music->loop = loop;
  _musicPaused = false;
  Mix_VolumeMusic(mixerVolume(_musicVolume));
  Mix_PlayMusic(_music->music, loop ? -1 : 1);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (!_deviceOpen) return;
  Mix_HaltMusic();
  _musicPaused = false;
  if (releaseData) releaseMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  if (!_deviceOpen || !Mix_PlayingMusic()) return;
  Mix_PauseMusic();
  _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
  if (!_deviceOpen || !_musicPaused) return;
  Mix_ResumeMusic();
  _musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic() {
  if (!_deviceOpen || !_music) return;
  _musicPaused = false;
  Mix_PlayMusic(_music->music, _music->loop ? -1 : 1);
}

bool AudioEngine::willPlayBackgroundMusic() const { return _music && _music->music; }

bool AudioEngine::isBackgroundMusicPlaying() const {
  return _deviceOpen && _music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.f, 1.f);
  if (_deviceOpen) Mix_VolumeMusic(mixerVolume(_musicVolume));
}

// [SECTION] effects

AudioEngine::Effect* AudioEngine::findOrLoadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it != _effects.end()) return it->second.get();
  std::vector<uint8_t> bytes = readBytes(path);
  if (bytes.empty() || !soundFileFits(bytes)) return nullptr;
  // The chunk is decoded in full here, so the bytes may go right after.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // Closed here rather than by the mixer: on data it cannot decode, the
  // mixer returns without closing the stream even when asked to.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  if (!chunk) return nullptr;
  auto e = std::make_unique<Effect>();
  e->chunk = chunk;
  Effect* raw = e.get();
  _effects.emplace(path, std::move(e));
  return raw;
}

void AudioEngine::preloadEffect(const std::string& path) {
  if (!openDevice()) return;
  findOrLoadEffect(path);
}

int AudioEngine::freeChannel() {
  int count = static_cast<int>(_channelHandles.size());
  for (int ch = 0; ch < count; ++ch) {
    if (!Mix_Playing(ch)) return ch;
  }
  if (count >= kMaxChannels) return -1;
  int grown = std::min(count * 2, kMaxChannels);
  Mix_AllocateChannels(grown);
  _channelHandles.resize(static_cast<size_t>(grown), 0);
  for (int ch = count; ch < grown; ++ch) Mix_Volume(ch, mixerVolume(_effectsVolume));
  return count;
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
  if (!openDevice()) return 0;
  Effect* e = findOrLoadEffect(path);
  if (!e) return 0;
  int ch = freeChannel();
  if (ch < 0) return 0;
  Mix_Volume(ch, mixerVolume(_effectsVolume));
  if (Mix_PlayChannel(ch, e->chunk, loop ? -1 : 0) < 0) return 0;
  unsigned int handle = _nextHandle++;
  if (_nextHandle == 0) _nextHandle = 1;
  _channelHandles[static_cast<size_t>(ch)] = handle;
  return handle;
}

int AudioEngine::channelOfHandle(unsigned int handle) const {
  if (!_deviceOpen || handle == 0) return -1;
  for (size_t ch = 0; ch < _channelHandles.size(); ++ch) {
    // A finished play leaves its handle behind; a channel that has gone quiet
    // no longer belongs to it.
    if (_channelHandles[ch] == handle) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  }
  return -1;
}

void AudioEngine::pauseEffect(unsigned int handle) {
  int ch = channelOfHandle(handle);
  if (ch >= 0) Mix_Pause(ch);
}

void AudioEngine::resumeEffect(unsigned int handle) {
  int ch = channelOfHandle(handle);
  if (ch >= 0) Mix_Resume(ch);
}

void AudioEngine::stopEffect(unsigned int handle) {
  int ch = channelOfHandle(handle);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  _channelHandles[static_cast<size_t>(ch)] = 0;
}

bool AudioEngine::isEffectPlaying(unsigned int handle) const {
  int ch = channelOfHandle(handle);
  return ch >= 0 && !Mix_Paused(ch);
}

void AudioEngine::pauseAllEffects() {
  if (_deviceOpen) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
  if (_deviceOpen) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects() {
  if (!_deviceOpen) return;
  Mix_HaltChannel(-1);
  std::fill(_channelHandles.begin(), _channelHandles.end(), 0u);
}

void AudioEngine::unloadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it == _effects.end()) return;
  for (size_t ch = 0; ch < _channelHandles.size(); ++ch) {
    if (Mix_GetChunk(static_cast<int>(ch)) == it->second->chunk) {
      Mix_HaltChannel(static_cast<int>(ch));
      _channelHandles[ch] = 0;
    }
  }
  _effects.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = std::clamp(volume, 0.f, 1.f);
  if (_deviceOpen) Mix_Volume(-1, mixerVolume(_effectsVolume));
}

}  // namespace engine
