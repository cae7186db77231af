#include "host/desktop/platform/SdlAudioDevice.h"

#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace host {
namespace {

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

int mixerVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

bool SdlAudioDevice::open() {
  if (_open) return true;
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
  _open = true;
  Mix_AllocateChannels(kStartChannels);
  _channelVoices.assign(kStartChannels, 0);
  Mix_Volume(-1, mixerVolume(_effectsVolume));
  return true;
}

void SdlAudioDevice::close() {
  if (_open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (const auto& [id, chunk] : _sounds) Mix_FreeChunk(chunk);
  _sounds.clear();
  unloadMusic();
  _channelVoices.clear();
  if (_open) {
    Mix_CloseAudio();
    Mix_Quit();
    _open = false;
  }
  if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystemStarted = false;
}

// [SECTION] what the mixer is handed

namespace {
/// Whether every chunk of a WAVE file fits in its bytes. The mixer hands a
/// file that starts with "RIFF" or "WAVE" to SDL's WAV loader, which takes the
/// room a chunk claims before it reads it when no RIFF header bounds it (a
/// file that starts right at "WAVE"): a damaged file whose data chunk claims
/// gigabytes would cost gigabytes. Such a file is left unloaded, as one that
/// does not decode. Other formats pass.
bool waveChunksFit(const std::vector<uint8_t>& bytes) {
  size_t pos = 0;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    pos = 12;
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0)
    pos = 4;
  else
    return true;
  while (bytes.size() - pos >= 8) {
    const uint64_t length = static_cast<uint64_t>(bytes[pos + 4]) | static_cast<uint64_t>(bytes[pos + 5]) << 8 |
                            static_cast<uint64_t>(bytes[pos + 6]) << 16 | static_cast<uint64_t>(bytes[pos + 7]) << 24;
    if (length > bytes.size() - pos - 8) return false;
    pos += 8 + static_cast<size_t>(length) + static_cast<size_t>(length & 1);
    if (pos >= bytes.size()) break;
  }
  return true;
}

uint32_t bigEndian24(const uint8_t* p) { return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]; }
uint32_t littleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

constexpr uint32_t kMostFlacComments = 100000;

/// Whether the mixer can take the comments libFLAC reads from a comment block
/// (`body`, `length` bytes: a vendor text, a count, then each comment after
/// its length): libFLAC fails the metadata on a count past 100,000 and on a
/// vendor text longer than the block (it then skips the block but the count's
/// four bytes are left over), and it hands an empty comment as a null
/// pointer, which the mixer copies as a C string (a crash). The walk stops
/// where libFLAC stops reading comments.
bool flacCommentsTakeable(const uint8_t* body, size_t length) {
  if (length < 8) return true;
  size_t rest = length - 8;
  const uint32_t vendor = littleEndian32(body);
  if (vendor > rest) return false;
  rest -= vendor;
  const uint8_t* p = body + 4 + vendor;
  const uint32_t count = littleEndian32(p);
  if (count > kMostFlacComments) return false;
  p += 4;
  for (uint32_t i = 0; i < count && rest >= 4; ++i) {
    const uint32_t n = littleEndian32(p);
    rest -= 4;
    p += 4;
    if (n == 0) return false;
    if (n > rest) break;  // libFLAC keeps the comments before it
    rest -= n;
    p += n;
  }
  return true;
}

/// Whether the mixer's FLAC decoder reads the metadata of these bytes to its
/// end. The mixer hands a file that starts with "fLaC" to libFLAC and makes an
/// audio stream when the stream information block is read and keeps the tags
/// of a comment block; when the metadata then fails to read, it returns
/// without freeing either, and a second stream information block replaces the
/// first stream without freeing it (some 9 KB lost for good each time, as an
/// effect and as music). The walk follows libFLAC's metadata reader and refuses
/// whatever makes it fail: a block that runs past the end of the file or no
/// block marked last, a stream information block shorter than its 34 bytes or
/// held twice, an application block without its 4-byte id, a second seek
/// table, comments the mixer cannot take (see above). Such a file is left
/// unloaded, as one that does not decode. Other formats pass.
bool flacMetadataReadsWhole(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "fLaC", 4) != 0) return true;
  enum : uint8_t { kStreamInfo = 0, kApplication = 2, kSeekTable = 3, kComments = 4 };
  constexpr size_t kStreamInfoBytes = 34, kApplicationIdBytes = 4;
  int streamInfos = 0, seekTables = 0;
  size_t pos = 4;
  for (;;) {
    if (bytes.size() - pos < 4) return false;
    const uint8_t header = bytes[pos];
    const size_t length = bigEndian24(&bytes[pos + 1]);
    pos += 4;
    if (length > bytes.size() - pos) return false;
    switch (header & 0x7f) {
      case kStreamInfo:
        if (++streamInfos > 1 || length < kStreamInfoBytes) return false;
        break;
      case kApplication:
        if (length < kApplicationIdBytes) return false;
        break;
      case kSeekTable:
        if (++seekTables > 1) return false;
        break;
      case kComments:
        if (!flacCommentsTakeable(&bytes[pos], length)) return false;
        break;
      default:
        break;
    }
    pos += length;
    if (header & 0x80) return true;  // the last metadata block
  }
}

/// Whether the mixer may be handed these bytes, as an effect or as music.
bool mixerMayLoad(const std::vector<uint8_t>& bytes) { return waveChunksFit(bytes) && flacMetadataReadsWhole(bytes); }
}  // namespace

// [SECTION] music

bool SdlAudioDevice::loadMusic(std::vector<uint8_t> bytes) {
  unloadMusic();
  if (!_open || bytes.empty() || !mixerMayLoad(bytes)) return false;
  _musicBytes = std::move(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(_musicBytes.data(), static_cast<int>(_musicBytes.size()));
  _music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!_music) _musicBytes.clear();
  return _music != nullptr;
}

void SdlAudioDevice::unloadMusic() {
  if (!_music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(_music);
  _music = nullptr;
  _musicBytes.clear();
}

void SdlAudioDevice::playMusic(bool loop) {
  if (_music) Mix_PlayMusic(_music, loop ? -1 : 1);
}

void SdlAudioDevice::stopMusic() {
  if (_open) Mix_HaltMusic();
}

void SdlAudioDevice::pauseMusic() {
  if (_open && Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
  if (_open) Mix_ResumeMusic();
}

bool SdlAudioDevice::isMusicPlaying() const { return _open && _music && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioDevice::setMusicVolume(float volume) {
  if (_open) Mix_VolumeMusic(mixerVolume(volume));
}

// [SECTION] effects

engine::AudioDevice::SoundId SdlAudioDevice::loadSound(const std::vector<uint8_t>& bytes) {
  if (!_open || bytes.empty() || !mixerMayLoad(bytes)) return 0;
  // The chunk is decoded in full here, so the bytes may go right after.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return 0;
  // Closed here rather than by the mixer: on data it cannot decode, the
  // mixer returns without closing the stream even when asked to.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  if (!chunk) return 0;
  const SoundId id = _nextSound++;
  _sounds.emplace(id, chunk);
  return id;
}

void SdlAudioDevice::unloadSound(SoundId sound) {
  auto it = _sounds.find(sound);
  if (it == _sounds.end()) return;
  for (size_t ch = 0; ch < _channelVoices.size(); ++ch) {
    if (Mix_GetChunk(static_cast<int>(ch)) == it->second) {
      Mix_HaltChannel(static_cast<int>(ch));
      _channelVoices[ch] = 0;
    }
  }
  Mix_FreeChunk(it->second);
  _sounds.erase(it);
}

int SdlAudioDevice::freeChannel() {
  const int count = static_cast<int>(_channelVoices.size());
  for (int ch = 0; ch < count; ++ch) {
    if (!Mix_Playing(ch)) return ch;
  }
  if (count >= kMaxChannels) return -1;
  const int grown = std::min(count * 2, kMaxChannels);
  Mix_AllocateChannels(grown);
  _channelVoices.resize(static_cast<size_t>(grown), 0);
  for (int ch = count; ch < grown; ++ch) Mix_Volume(ch, mixerVolume(_effectsVolume));
  return count;
}

engine::AudioDevice::VoiceId SdlAudioDevice::play(SoundId sound, bool loop) {
  auto it = _sounds.find(sound);
  if (!_open || it == _sounds.end()) return 0;
  const int ch = freeChannel();
  if (ch < 0) return 0;
  Mix_Volume(ch, mixerVolume(_effectsVolume));
  if (Mix_PlayChannel(ch, it->second, loop ? -1 : 0) < 0) return 0;
  const VoiceId voice = _nextVoice++;
  if (_nextVoice == 0) _nextVoice = 1;
  _channelVoices[static_cast<size_t>(ch)] = voice;
  return voice;
}

int SdlAudioDevice::channelOfVoice(VoiceId voice) const {
  if (!_open || voice == 0) return -1;
  for (size_t ch = 0; ch < _channelVoices.size(); ++ch) {
    // A finished play leaves its voice behind; a channel that has gone quiet
    // no longer belongs to it.
    if (_channelVoices[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  }
  return -1;
}

void SdlAudioDevice::pause(VoiceId voice) {
  const int ch = channelOfVoice(voice);
  if (ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::resume(VoiceId voice) {
  const int ch = channelOfVoice(voice);
  if (ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::stop(VoiceId voice) {
  const int ch = channelOfVoice(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  _channelVoices[static_cast<size_t>(ch)] = 0;
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
  const int ch = channelOfVoice(voice);
  return ch >= 0 && !Mix_Paused(ch);
}

void SdlAudioDevice::pauseAll() {
  if (_open) Mix_Pause(-1);
}

void SdlAudioDevice::resumeAll() {
  if (_open) Mix_Resume(-1);
}

void SdlAudioDevice::stopAll() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  std::fill(_channelVoices.begin(), _channelVoices.end(), 0u);
}

void SdlAudioDevice::setEffectsVolume(float volume) {
  _effectsVolume = volume;
  if (_open) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace host
