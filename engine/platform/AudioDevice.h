// Platform service: sound out. One music track at a time and any number of
// short effects, each play of an effect on a voice of its own. The engine's
// audio player (audio/AudioEngine.h) reads the files, keeps the handles the
// game sees and the volumes, and asks for the device only when the program
// may make sound. Desktop: SDL2_mixer; Android: AAudio or OpenSL ES with
// the NDK's media decoder; the web: Web Audio (started by the first touch,
// as browsers require).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AudioDevice {
 public:
  /// A decoded effect; 0 is none.
  using SoundId = unsigned int;
  /// One play of an effect, never handed out twice while the device is
  /// open; 0 is none.
  using VoiceId = unsigned int;

  virtual ~AudioDevice() = default;

  /// Opens the sound output; false when there is none (the engine then
  /// never calls again and the game plays silent).
  virtual bool open() = 0;
  /// Stops every sound, frees every loaded one and closes the output.
  virtual void close() = 0;

  // The music track: MP3 (or WAV) bytes, streamed while it plays.
  /// Replaces the loaded track with `bytes` (kept by the device); false
  /// when they do not decode (no track is loaded then).
  virtual bool loadMusic(std::vector<uint8_t> bytes) = 0;
  /// Stops and frees the track.
  virtual void unloadMusic() = 0;
  /// Plays the loaded track from its start, for ever when `loop`.
  virtual void playMusic(bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  /// True while the track sounds: loaded, started, not paused, not stopped or finished.
  virtual bool isMusicPlaying() const = 0;
  /// 0..1.
  virtual void setMusicVolume(float volume) = 0;

  // Effects: WAV or MP3 bytes decoded once, played many times at once.
  /// 0 when the bytes do not decode.
  virtual SoundId loadSound(const std::vector<uint8_t>& bytes) = 0;
  /// Stops every voice of the sound and frees it.
  virtual void unloadSound(SoundId sound) = 0;
  /// Plays the sound at the effects' volume, for ever when `loop`; 0 when
  /// no voice can be had.
  virtual VoiceId play(SoundId sound, bool loop) = 0;
  /// A voice that finished or was stopped is gone: these then do nothing.
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  virtual void stop(VoiceId voice) = 0;
  /// True while the voice sounds (not finished, stopped or paused).
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void stopAll() = 0;
  /// 0..1, for every voice, playing or to come.
  virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
