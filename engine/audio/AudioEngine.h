// The engine's simple audio player: one background music track and any number
// of short sound effects, over the platform's sound device
// (engine/platform/AudioDevice.h). Every file is read through FileUtils (so
// the resource pack works); when no audio device can be opened every call
// is a quiet no-op and the game plays on in silence.
#pragma once

#include <map>
#include <string>

namespace engine {

class AudioDevice;

class AudioEngine {
 public:
  /// The one player, created on first use. The audio device opens lazily on
  /// the first call that needs it.
  static AudioEngine* getInstance();
  /// Stops everything, frees all sounds and closes the audio device; the next
  /// getInstance() starts afresh (on the platform's device of that time).
  static void end();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Background music: one track at a time.
  /// Loads the track so that playing it later starts at once. A different
  /// track already loaded is stopped and released first.
  void preloadBackgroundMusic(const std::string& path);
  /// Plays `path` from the start (loading it if needed); `loop` repeats for ever.
  void playBackgroundMusic(const std::string& path, bool loop = false);
  /// Stops the track; `releaseData` also frees the decoded track and its bytes.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  /// Restarts the current track from its beginning.
  void rewindBackgroundMusic();
  /// True when a track is loaded and could be played.
  bool willPlayBackgroundMusic() const;
  /// True while the track is sounding (a paused or stopped track is not playing).
  bool isBackgroundMusicPlaying() const;
  /// Volume 0..1 (clamped).
  float getBackgroundMusicVolume() const { return _musicVolume; }
  void setBackgroundMusicVolume(float volume);

  // Effects: many at once, each play gets its own handle.
  void preloadEffect(const std::string& path);
  /// Plays `path` (loading it if needed) and returns its handle, or 0 when it
  /// could not be played (missing file, no audio device).
  unsigned int playEffect(const std::string& path, bool loop = false);
  void pauseEffect(unsigned int handle);
  void resumeEffect(unsigned int handle);
  void stopEffect(unsigned int handle);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  /// True while the effect of `handle` is still sounding (not finished, stopped or paused).
  bool isEffectPlaying(unsigned int handle) const;
  /// Stops every play of `path` and frees its decoded sound.
  void unloadEffect(const std::string& path);
  /// Volume 0..1 (clamped) for every effect, playing or to come.
  float getEffectsVolume() const { return _effectsVolume; }
  void setEffectsVolume(float volume);

  /// True when the audio device is open (false with no device: calls do nothing).
  bool isAudioAvailable();

  /// Whether the player may open the audio device at all (default true). A
  /// program nobody listens to (a headless run) turns it off before the
  /// first call: no device is opened, sounds are neither decoded nor played.
  static void setDeviceAllowed(bool allowed);
  static bool isDeviceAllowed();

 private:
  AudioEngine() = default;
  ~AudioEngine();

  bool openDevice();
  bool loadMusic(const std::string& path);
  void releaseMusic();
  /// The decoded sound of `path`, loaded on first use; 0 when it cannot be.
  unsigned int findOrLoadEffect(const std::string& path);

  bool _deviceTried = false;
  AudioDevice* _device = nullptr;  ///< the platform's device, once it opened
  std::string _musicPath;          ///< the loaded track's path
  bool _musicLoaded = false;
  bool _musicLoop = false;
  bool _musicPaused = false;
  float _musicVolume = 1.f;
  float _effectsVolume = 1.f;
  std::map<std::string, unsigned int> _effects;  ///< the device's decoded sounds by path
};

}  // namespace engine
