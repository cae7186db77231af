// The audio manager's switches over the engine's player on SDL's dummy audio
// driver (the mixer really runs, so "playing" is the mixer's own state).
#include "gex/AudioMgr.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "gex/ExNode.h"

namespace {

namespace fs = std::filesystem;
using gex::AudioMgr;

/// A mono 16-bit tone as a RIFF WAVE file.
void writeTone(const fs::path& file, int millis) {
  const int rate = 22050;
  // 3000 ms gives 66150 samples, or 132300 bytes of data.
  const int samples = rate * millis / 1000;
  std::vector<int16_t> pcm(static_cast<size_t>(samples));
  // The peak of 6000 is well inside the 16-bit range, and 0.12 radians a sample makes a tone of
  // about 421 Hz.
  for (int i = 0; i < samples; ++i) pcm[static_cast<size_t>(i)] = static_cast<int16_t>(6000 * std::sin(i * 0.12));
  const uint32_t bytes = static_cast<uint32_t>(samples * 2);
  std::ofstream o(file, std::ios::binary);
  // Numbers go out in the host's byte order. WAVE wants little-endian, so the file is only right
  // on such a host.
  auto u32 = [&o](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&o](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + bytes);
  o.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes long: plain PCM, one channel, the sample rate, bytes per second,
  // bytes per sample frame, bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  o.write("data", 4);
  u32(bytes);
  o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// Gives each test its own directory of tones, its own preference file and a newly made manager.
// The engine's player is shared by all tests, so checks ask it what really sounds and don't rely
// on the manager's flags.
class AudioMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the audio device is opened. A driver already named in the environment is
    // kept.
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/gex-audio-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    _dir = pattern;
    // Three seconds is long enough that a sound doesn't run out by itself during the quick checks.
    writeTone(_dir / "menu.wav", 3000);
    writeTone(_dir / "sea.wav", 3000);
    writeTone(_dir / "coin.wav", 3000);
    engine::FileUtils::getInstance()->setSearchPaths({_dir.string()});
    engine::UserDefault::setStorePath((_dir / "UserDefault.xml").string());
    AudioMgr::purgeAudioMgr();
    mgr = AudioMgr::sharedAudioMgr();
    // Without a device nothing would ever play, and the checks for silence would pass for the
    // wrong reason.
    ASSERT_TRUE(engine::AudioEngine::getInstance()->isAudioAvailable());
  }
  // The manager and the store go first, while the directory their files live in still exists.
  void TearDown() override {
    AudioMgr::purgeAudioMgr();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStorePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});
    fs::remove_all(_dir);
  }
  static bool musicPlaying() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }

  fs::path _dir;
  AudioMgr* mgr = nullptr;
};

TEST_F(AudioMgrTest, AskingForTheCurrentTrackAgainDoesNotRestartIt) {
  mgr->playBackgroundMusic("sea.wav", true);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(mgr->getCurMusic(), "sea.wav");
  // Pausing makes a restart visible: the track is still the current one but is silent.
  mgr->pauseBackgroundMusic();
  mgr->playBackgroundMusic("sea.wav", true);  // entering the play scene again
  EXPECT_FALSE(musicPlaying()) << "a restart would have made it sound again";
  mgr->resumeBackgroundMusic();
  EXPECT_TRUE(musicPlaying());
  mgr->playBackgroundMusic("menu.wav", true);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(mgr->getCurMusic(), "menu.wav");
}

TEST_F(AudioMgrTest, WithMusicOffTheTrackIsOnlyRememberedUntilSwitchedOn) {
  mgr->setIsPlayMusic(false);
  EXPECT_FALSE(mgr->getIsPlayMusic());
  mgr->playBackgroundMusic("menu.wav", true);
  EXPECT_FALSE(musicPlaying());
  // A later request replaces the remembered one, so only sea.wav may start when music comes back
  // on.
  mgr->playBackgroundMusic("sea.wav", true);
  EXPECT_EQ(mgr->getCurMusic(), "sea.wav");
  mgr->resumeBackgroundMusic();
  EXPECT_FALSE(musicPlaying()) << "resume does nothing while music is off";
  mgr->setIsPlayMusic(true);
  EXPECT_TRUE(musicPlaying()) << "switching on plays the wanted track";
  mgr->setIsPlayMusic(false);
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(mgr->getCurMusic(), "sea.wav") << "switching off keeps the wanted track";
}

TEST_F(AudioMgrTest, StoppingForgetsTheTrack) {
  mgr->playBackgroundMusic("sea.wav", true);
  mgr->stopBackgroundMusic(false);
  EXPECT_FALSE(musicPlaying());
  // An empty name means no current track. Were the name kept, the request below would count as a
  // repeat and stay silent.
  EXPECT_EQ(mgr->getCurMusic(), "");
  mgr->playBackgroundMusic("sea.wav", true);
  EXPECT_TRUE(musicPlaying()) << "the same track plays again after a stop";
}

TEST_F(AudioMgrTest, SwitchingEffectsOffStopsThemAndPlaysNoMore) {
  // Looped, so that only the switch can end it. Handle 0 stands for no sound played.
  const unsigned handle = mgr->playEffect("coin.wav", true);
  ASSERT_NE(handle, 0u);
  EXPECT_TRUE(engine::AudioEngine::getInstance()->isEffectPlaying(handle));
  mgr->setIsPlayEffect(false);
  EXPECT_FALSE(mgr->getIsPlayEffect());
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isEffectPlaying(handle));
  EXPECT_EQ(mgr->playEffect("coin.wav", false), 0u);
  mgr->setIsPlayEffect(true);
  EXPECT_NE(mgr->playEffect("coin.wav", false), 0u);
}

// The switches live in the user-default store; the start-up code reads them
// back as the loader does and the manager follows.
TEST_F(AudioMgrTest, SwitchesRestoredFromTheStore) {
  engine::UserDefault::getInstance()->setBoolForKey("isMusic", false);
  engine::UserDefault::getInstance()->setBoolForKey("isEffect", false);
  // Flushing writes the values to the file, and dropping the instance discards the copy in memory,
  // so the reads below must come from disk.
  engine::UserDefault::getInstance()->flush();
  engine::UserDefault::destroyInstance();
  AudioMgr::purgeAudioMgr();
  mgr = AudioMgr::sharedAudioMgr();
  EXPECT_TRUE(mgr->getIsPlayMusic()) << "a new manager starts with both on";
  // The fallback is true, so a false here can only have come from the file.
  mgr->setIsPlayMusic(engine::UserDefault::getInstance()->getBoolForKey("isMusic", true));
  mgr->setIsPlayEffect(engine::UserDefault::getInstance()->getBoolForKey("isEffect", true));
  mgr->playBackgroundMusic("menu.wav", true);
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(mgr->playEffect("coin.wav", false), 0u);
}

// A button's click plays its own sound, else the shared click sound, through
// the manager's effect player (so the effects switch silences it too). Each
// effect play takes the next handle; unloading a file stops only its plays,
// which tells which file the click played.
TEST_F(AudioMgrTest, ButtonClickPlaysItsOwnSoundElseTheSharedOne) {
  writeTone(_dir / "own.wav", 3000);
  writeTone(_dir / "shared.wav", 3000);
  struct Case {
    const char* what;
    const char* own;
    const char* shared;
    bool effectsOn;
    const char* played;  ///< "" when the click is silent
  } cases[] = {
      {"no sound anywhere", "", "", true, ""},
      {"the shared sound", "", "shared.wav", true, "shared.wav"},
      {"its own sound first", "own.wav", "shared.wav", true, "own.wav"},
      {"its own sound without a shared one", "own.wav", "", true, "own.wav"},
      {"effects off: silent", "own.wav", "shared.wav", false, ""},
  };
  engine::AudioEngine* engineAudio = engine::AudioEngine::getInstance();
  engine::AutoreleasePool pool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This sound belongs to the class, not to one button, so each case sets it anew and the test
    // clears it at the end.
    gex::ExNode::_clikAudio = c.shared;
    mgr->setIsPlayEffect(c.effectsOn);
    engine::RefPtr<gex::ExNode> button(gex::ExNode::createInst());  // no back: still sounds
    button->setClickAudio(c.own);
    // A probe to learn the current handle: if it gets 7, the click must get 8. It goes straight to
    // the engine because the manager would refuse it in the case with effects off.
    const unsigned before = engineAudio->playEffect("coin.wav", false);
    ASSERT_NE(before, 0u);
    engineAudio->stopEffect(before);
    engine::RefPtr<engine::Touch> t(engine::Touch::create());
    t->setLocation(1, engine::Vec2(10, 10));
    // Began and ended at the same point, which makes the touch a click.
    button->onTouchBegan(t.get(), nullptr);
    button->onTouchEnded(t.get(), nullptr);
    const unsigned click = before + 1;
    if (c.played[0] == '\0') {
      EXPECT_FALSE(engineAudio->isEffectPlaying(click));
      continue;
    }
    ASSERT_TRUE(engineAudio->isEffectPlaying(click));
    // The other file is unloaded first and must leave the click sounding; only then is the
    // expected one unloaded, which must silence it. Together the two steps rule out a wrong file.
    const std::string other = std::string(c.played) == "own.wav" ? "shared.wav" : "own.wav";
    engineAudio->unloadEffect(other);
    EXPECT_TRUE(engineAudio->isEffectPlaying(click)) << "not " << other;
    engineAudio->unloadEffect(c.played);
    EXPECT_FALSE(engineAudio->isEffectPlaying(click)) << "it was " << c.played;
  }
  gex::ExNode::_clikAudio.clear();
}

}  // namespace
