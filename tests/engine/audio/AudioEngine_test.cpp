// The audio player's own rules over a sound device that only notes what it
// is asked: the files it hands over (read through FileUtils, checked first),
// the handles the game sees, and silence when there is no device.
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "support/MemoryFiles.h"

namespace {

using engine::AudioDevice;
using engine::AudioEngine;

/// Files by path, in memory.
using test_support::MemoryFiles;

/// Any bytes but "bad" decode; voices play until stopped.
class NotingDevice : public AudioDevice {
 public:
  // When false, open() fails, but the attempt is still counted in `opened`.
  bool opens = true;
  int opened = 0, closed = 0, decoded = 0;
  std::vector<uint8_t> music;
  // Pausing and stopping both just clear musicSounding, so this double can't tell one from the
  // other; musicLoaded is what shows that a track was let go.
  bool musicLoaded = false, musicSounding = false;
  std::map<VoiceId, bool> voices;  ///< sounding voices -> paused
  // These start at -1 so that a volume really handed over, such as the 1 left after clamping 1.5,
  // can't be mistaken for the initial value.
  float effectsVolume = -1.f, musicVolume = -1.f;

  // The comma counts the attempt first and then returns the configured answer.
  bool open() override { return ++opened, opens; }
  void close() override { ++closed; }
  // A refused track clears musicLoaded but leaves the earlier bytes in `music`, so look at the
  // flag before the bytes.
  bool loadMusic(std::vector<uint8_t> bytes) override {
    musicLoaded = bytes != badBytes();
    if (musicLoaded) music = std::move(bytes);
    return musicLoaded;
  }
  void unloadMusic() override { musicLoaded = musicSounding = false; }
  void playMusic(bool) override { musicSounding = musicLoaded; }
  void stopMusic() override { musicSounding = false; }
  void pauseMusic() override { musicSounding = false; }
  void resumeMusic() override { musicSounding = musicLoaded; }
  bool isMusicPlaying() const override { return musicSounding; }
  void setMusicVolume(float v) override { musicVolume = v; }
  // Returns 0 for refused bytes, otherwise the running count as the id: 1, then 2. Loading the
  // same bytes twice would count twice, which is how a test sees whether the player reuses a
  // decoded sound.
  SoundId loadSound(const std::vector<uint8_t>& bytes) override {
    if (bytes == badBytes()) return 0;
    ++decoded;
    return static_cast<SoundId>(decoded);
  }
  void unloadSound(SoundId) override { voices.clear(); }
  VoiceId play(SoundId, bool) override {
    // Ids count up from 101 and are not reused, so a stopped voice's id stays unknown to the map.
    voices[++_lastVoice] = false;
    return _lastVoice;
  }
  void pause(VoiceId v) override {
    // Without the count check, operator[] would insert an entry for a voice that was already
    // stopped, and a later resume would make it sound again.
    if (voices.count(v)) voices[v] = true;
  }
  void resume(VoiceId v) override {
    if (voices.count(v)) voices[v] = false;
  }
  void stop(VoiceId v) override { voices.erase(v); }
  bool isPlaying(VoiceId v) const override {
    auto it = voices.find(v);
    // A paused voice stays in the map but does not count as playing; only stopping erases it.
    return it != voices.end() && !it->second;
  }
  void pauseAll() override {
    for (auto& [v, paused] : voices) paused = true;
  }
  void resumeAll() override {
    for (auto& [v, paused] : voices) paused = false;
  }
  void stopAll() override { voices.clear(); }
  void setEffectsVolume(float v) override { effectsVolume = v; }

  static std::vector<uint8_t> badBytes() { return {'b', 'a', 'd'}; }

 private:
  VoiceId _lastVoice = 100;
};

/// A RIFF WAVE whose data chunk claims more bytes than the file holds.
std::vector<uint8_t> cutWave() {
  // The chunk size bytes FF FF 00 00 read little-endian as 65535, yet the file ends right after
  // them, at 20 bytes.
  std::vector<uint8_t> w = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0xFF, 0xFF, 0, 0};
  return w;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both singletons outlive a single test, so they are dropped before and after each one;
    // otherwise a player or file cache from another test could carry over.
    AudioEngine::end();
    engine::FileUtils::destroyInstance();
    _files.files["/snd/shot.wav"] = {'o', 'k'};
    _files.files["/snd/bgm.mp3"] = {'m', 'p', '3'};
    _files.files["/snd/bad.wav"] = NotingDevice::badBytes();
    _files.files["/snd/cut.wav"] = cutWave();
  }
  void TearDown() override {
    AudioEngine::end();
    engine::FileUtils::destroyInstance();
  }
  // Sets only files and sound; the other services keep their defaults. A null device stands for a
  // platform without sound.
  engine::Platform::Services services(AudioDevice* device) {
    engine::Platform::Services s;
    s.files = &_files;
    s.audio = device;
    return s;
  }

  // Services holds plain pointers to these two. As fixture members they outlive the ScopedPlatform
  // local to each test, and also the end() call in TearDown.
  MemoryFiles _files;
  NotingDevice _device;
};

TEST_F(AudioEngineTest, EachPlayIsAVoiceOfTheDeviceAndEachFileIsDecodedOnce) {
  engine::ScopedPlatform platform(services(&_device));
  AudioEngine* audio = AudioEngine::getInstance();
  // Set before the first sound is played; the device check further down shows that the clamped
  // value reached it.
  audio->setEffectsVolume(1.5f);
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.f) << "volumes are clamped";
  const unsigned first = audio->playEffect("/snd/shot.wav");
  const unsigned second = audio->playEffect("/snd/shot.wav", true);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  // Two plays with one decode: the second play starts a new voice of the sound already loaded.
  EXPECT_EQ(_device.decoded, 1);
  EXPECT_FLOAT_EQ(_device.effectsVolume, 1.f);

  audio->pauseEffect(first);
  EXPECT_FALSE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(second));
  EXPECT_EQ(audio->playEffect(""), 0u);
  EXPECT_EQ(audio->playEffect("/snd/missing.wav"), 0u);
  EXPECT_EQ(_device.opened, 1) << "the device opens once";
  AudioEngine::end();
  EXPECT_EQ(_device.closed, 1);
}

TEST_F(AudioEngineTest, UndecodableOrPlainlyDamagedFilesPlayNothing) {
  engine::ScopedPlatform platform(services(&_device));
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_EQ(audio->playEffect("/snd/bad.wav"), 0u);
  EXPECT_EQ(audio->playEffect("/snd/cut.wav"), 0u);
  // The device refuses only the bytes "bad" and would accept the cut wave, so a count of zero
  // shows that the player itself turned the wave away.
  EXPECT_EQ(_device.decoded, 0) << "a damaged wave never reaches the decoder";
  audio->playBackgroundMusic("/snd/cut.wav", true);
  EXPECT_FALSE(audio->willPlayBackgroundMusic());
  EXPECT_FALSE(_device.musicLoaded);
}

TEST_F(AudioEngineTest, TheTrackPausesAndResumesOnTheDevice) {
  engine::ScopedPlatform platform(services(&_device));
  AudioEngine* audio = AudioEngine::getInstance();
  audio->resumeBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "nothing to resume";
  audio->playBackgroundMusic("/snd/bgm.mp3", true);
  EXPECT_EQ(_device.music, (std::vector<uint8_t>{'m', 'p', '3'}));
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  // The true argument also releases the track: stopMusic() alone leaves musicLoaded set in this
  // device, and the last check expects it cleared.
  audio->stopBackgroundMusic(true);
  EXPECT_FALSE(audio->willPlayBackgroundMusic());
  EXPECT_FALSE(_device.musicLoaded);
}

TEST_F(AudioEngineTest, WithoutADeviceThatOpensTheGamePlaysSilent) {
  // A device of its own, so that `_device` is handed over in the last case only and its `opened`
  // count speaks for that case alone.
  NotingDevice refusing;
  refusing.opens = false;
  struct Case {
    const char* what;
    AudioDevice* device;
    bool allowed;
  };
  const Case cases[] = {{"no device", nullptr, true}, {"a device that does not open", &refusing, true},
                        {"a run that may make no sound", &_device, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScopedPlatform platform(services(c.device));
    // Set before getInstance(), so that the player is created under this case's setting.
    AudioEngine::setDeviceAllowed(c.allowed);
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isAudioAvailable());
    EXPECT_EQ(audio->playEffect("/snd/shot.wav"), 0u);
    audio->playBackgroundMusic("/snd/bgm.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopAllEffects();
    AudioEngine::end();
    // The switch is static and outlives the player, so it is put back for the next case and for
    // later tests.
    AudioEngine::setDeviceAllowed(true);
  }
  EXPECT_EQ(_device.opened, 0) << "a run that may make no sound never opens the device";
}

}  // namespace
