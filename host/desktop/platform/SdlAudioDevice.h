// The desktop's sound device: SDL2_mixer. The music streams from its bytes,
// kept alive beside the mixer's track; effects are decoded into chunks once
// and played on mixer channels (16 at first, up to 256), each play a voice
// of its own.
#pragma once

#include <map>
#include <vector>

#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace host {

class SdlAudioDevice : public engine::AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override { close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open() override;
  void close() override;

  bool loadMusic(std::vector<uint8_t> bytes) override;
  void unloadMusic() override;
  void playMusic(bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  SoundId loadSound(const std::vector<uint8_t>& bytes) override;
  void unloadSound(SoundId sound) override;
  VoiceId play(SoundId sound, bool loop) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  void setEffectsVolume(float volume) override;

 private:
  /// The channel a voice still sounds on (playing or paused), or -1.
  int channelOfVoice(VoiceId voice) const;
  /// A channel with nothing on it, growing the mixer's channels when all are busy; -1 at the limit.
  int freeChannel();

  bool _open = false;
  bool _subsystemStarted = false;
  std::vector<uint8_t> _musicBytes;  ///< the mixer streams from these while `_music` lives
  Mix_Music* _music = nullptr;
  std::map<SoundId, Mix_Chunk*> _sounds;
  SoundId _nextSound = 1;
  std::vector<VoiceId> _channelVoices;  ///< the voice on each mixer channel (0: none)
  VoiceId _nextVoice = 1;
  float _effectsVolume = 1.f;
};

}  // namespace host
