// Every sound of the game goes through here: a music switch and an effects
// switch over the engine's audio player, the track the current screen wants
// (so switching music back on plays the right one), and no restart of a track
// that is already the current one.
#pragma once

#include <string>

namespace engine {
template <typename T>
class SharedInstance;
}  // namespace engine

namespace gex {

class AudioMgr {
 public:
  static AudioMgr* sharedAudioMgr();
  /// Destroys the instance, which shuts the engine's audio player down.
  static void purgeAudioMgr();

  virtual ~AudioMgr();
  AudioMgr(const AudioMgr&) = delete;
  AudioMgr& operator=(const AudioMgr&) = delete;

  /// Remembers `path` as the wanted track and plays it when music is on;
  /// asking again for the current track does nothing.
  void playBackgroundMusic(const std::string& path, bool loop);
  /// Stops the music and forgets the wanted track.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  /// Resumes only while music is on.
  void resumeBackgroundMusic();
  void preloadBackgroundMusic(const std::string& path);
  void preloadEffect(const std::string& path);
  /// 0..1.
  void setBackgroundMusicVolume(float volume);
  void setEffectsVolume(float volume);
  /// The effect's handle, or 0 (nothing played) while effects are off.
  unsigned int playEffect(const std::string& path, bool loop = false);
  void stopEffect(unsigned int handle);
  void stopAllEffects();

  virtual bool getIsPlayMusic() const { return _isPlayMusic; }
  /// On: plays the wanted track from the start, looping. Off: stops the music.
  void setIsPlayMusic(bool on);
  virtual bool getIsPlayEffect() const { return _isPlayEffect; }
  /// Off also stops the effects that are playing.
  void setIsPlayEffect(bool on);
  const std::string& getCurMusic() const { return _curMusic; }

 private:
  friend class engine::SharedInstance<AudioMgr>;
  AudioMgr() = default;

  bool _isPlayMusic = true;
  bool _isPlayEffect = true;
  std::string _curMusic;  ///< the track the game last asked for
};

}  // namespace gex
