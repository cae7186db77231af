// The browser's sound device: Web Audio through js/audio.js. The engine's
// audio player reads the sounds (the pack) and hands each to the browser
// once; the browser decodes them (MP3, WAV) as it can and plays them (from
// the first touch on, as browsers require). Without an audio context the
// device does not open and the game plays silent.
#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "WebHost.h"
#include "engine/platform/AudioDevice.h"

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

namespace host::web {
namespace {

class WebAudioDevice : public engine::AudioDevice {
 public:
  bool open() override { return web_audio_available() != 0; }

  void close() override {
    stopAll();
    unloadMusic();
    for (const SoundId sound : _sounds) web_audio_unload(static_cast<int>(sound));
    _sounds.clear();
  }

  // The track is one of the browser's sounds like the effects.
  bool loadMusic(std::vector<uint8_t> bytes) override {
    unloadMusic();
    _music = _nextSound++;
    web_audio_load(static_cast<int>(_music), bytes.data(), bytes.size());
    return true;
  }
  void unloadMusic() override {
    if (!_music) return;
    web_audio_music_stop();
    web_audio_unload(static_cast<int>(_music));
    _music = 0;
  }
  void playMusic(bool loop) override {
    if (_music) web_audio_music_play(static_cast<int>(_music), loop ? 1 : 0);
  }
  void stopMusic() override { web_audio_music_stop(); }
  void pauseMusic() override { web_audio_music_pause(1); }
  void resumeMusic() override { web_audio_music_pause(0); }
  bool isMusicPlaying() const override { return _music && web_audio_music_playing(); }
  void setMusicVolume(float volume) override { web_audio_music_volume(volume); }

  SoundId loadSound(const std::vector<uint8_t>& bytes) override {
    const SoundId sound = _nextSound++;
    web_audio_load(static_cast<int>(sound), bytes.data(), bytes.size());
    _sounds.push_back(sound);
    return sound;
  }
  void unloadSound(SoundId sound) override {
    for (auto it = _voices.begin(); it != _voices.end();) {
      if (it->second == sound) {
        web_audio_effect_stop(it->first);
        it = _voices.erase(it);
      } else {
        ++it;
      }
    }
    web_audio_unload(static_cast<int>(sound));
    _sounds.erase(std::remove(_sounds.begin(), _sounds.end(), sound), _sounds.end());
  }
  VoiceId play(SoundId sound, bool loop) override {
    // Plays that have ended are forgotten here, so the list stays short.
    for (auto it = _voices.begin(); it != _voices.end();)
      it = web_audio_effect_playing(it->first) ? std::next(it) : _voices.erase(it);
    const VoiceId voice = _nextVoice++;
    if (_nextVoice == 0) _nextVoice = 1;
    _voices[voice] = sound;
    web_audio_effect_play(static_cast<int>(sound), voice, loop ? 1 : 0);
    return voice;
  }
  void pause(VoiceId voice) override { web_audio_effect_pause(voice, 1); }
  void resume(VoiceId voice) override { web_audio_effect_pause(voice, 0); }
  void stop(VoiceId voice) override {
    web_audio_effect_stop(voice);
    _voices.erase(voice);
  }
  bool isPlaying(VoiceId voice) const override { return web_audio_effect_playing(voice) != 0; }
  void pauseAll() override {
    for (const auto& [voice, sound] : _voices) pause(voice);
  }
  void resumeAll() override {
    for (const auto& [voice, sound] : _voices) resume(voice);
  }
  void stopAll() override {
    for (const auto& [voice, sound] : _voices) web_audio_effect_stop(voice);
    _voices.clear();
  }
  void setEffectsVolume(float volume) override { web_audio_effects_volume(volume); }

 private:
  SoundId _nextSound = 1;
  SoundId _music = 0;
  std::vector<SoundId> _sounds;
  std::map<VoiceId, SoundId> _voices;  ///< plays not yet known to have ended, with their sound
  VoiceId _nextVoice = 1;
};

}  // namespace

engine::AudioDevice& audioDevice() {
  static WebAudioDevice device;
  return device;
}

}  // namespace host::web
