// Audio switches over the engine's audio player.
#include "gex/AudioMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/SharedInstance.h"

namespace gex {

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

AudioMgr* AudioMgr::sharedAudioMgr() { return engine::SharedInstance<AudioMgr>::get(); }

void AudioMgr::purgeAudioMgr() { engine::SharedInstance<AudioMgr>::destroy(); }

AudioMgr::~AudioMgr() { engine::AudioEngine::end(); }

void AudioMgr::playBackgroundMusic(const std::string& path, bool loop) {
  if (path == _curMusic) return;
  _curMusic = path;
  if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic(false);
  if (_isPlayMusic) audio()->playBackgroundMusic(path, loop);
}

void AudioMgr::stopBackgroundMusic(bool releaseData) {
  audio()->stopBackgroundMusic(releaseData);
  // Forgetting the track lets a later request for the same path start it again;
  // playBackgroundMusic would otherwise return at its comparison.
  _curMusic.clear();
}

void AudioMgr::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void AudioMgr::resumeBackgroundMusic() {
  if (_isPlayMusic) audio()->resumeBackgroundMusic();
}

void AudioMgr::preloadBackgroundMusic(const std::string& path) { audio()->preloadBackgroundMusic(path); }

void AudioMgr::preloadEffect(const std::string& path) { audio()->preloadEffect(path); }

void AudioMgr::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

void AudioMgr::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }

unsigned int AudioMgr::playEffect(const std::string& path, bool loop) {
  if (!_isPlayEffect) return 0;
  return audio()->playEffect(path, loop);
}

void AudioMgr::stopEffect(unsigned int handle) { audio()->stopEffect(handle); }

void AudioMgr::stopAllEffects() { audio()->stopAllEffects(); }

void AudioMgr::setIsPlayMusic(bool on) {
  if (on == _isPlayMusic) return;
  _isPlayMusic = on;
  if (on) {
    // No track was asked for, or stopBackgroundMusic forgot it. The switch is already on, so the
    // next playBackgroundMusic call is heard.
    if (_curMusic.empty()) return;
    audio()->preloadBackgroundMusic(_curMusic);
    // The loop argument of the original request is not stored, so a track first asked for with
    // loop false repeats from here on.
    audio()->playBackgroundMusic(_curMusic, true);
  } else if (audio()->isBackgroundMusicPlaying()) {
    // Calls the player directly because this class's own stopBackgroundMusic would clear
    // _curMusic, and switching back on would have nothing to play.
    audio()->stopBackgroundMusic(true);
  }
}

void AudioMgr::setIsPlayEffect(bool on) {
  if (on == _isPlayEffect) return;
  _isPlayEffect = on;
  // Switching on again restarts nothing; a stopped effect, looping ones included, needs a new
  // playEffect call.
  if (!on) audio()->stopAllEffects();
}

}  // namespace gex
