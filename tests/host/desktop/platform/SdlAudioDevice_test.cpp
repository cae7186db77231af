// The engine's audio player on the desktop's sound device, against SDL's
// dummy audio driver: the mixer really runs (its thread consumes samples),
// so playing, pausing and finishing are the mixer's own state, not
// bookkeeping of ours.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "host/desktop/platform/SdlAudioDevice.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

/// Writes a mono 16-bit PCM sine tone as a RIFF WAVE file.
void writeToneWav(const fs::path& file, int millis, int hz = 440) {
  const int rate = 22050;
  const int samples = rate * millis / 1000;
  std::vector<int16_t> pcm(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i)
    pcm[static_cast<size_t>(i)] =
        static_cast<int16_t>(8000 * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(samples * 2);
  o.write("RIFF", 4);
  u32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, dataBytes);
  o.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

// FLAC files piece by piece: "fLaC", metadata blocks, then frames of a mono
// 16-bit tone at 44.1 kHz.

/// A metadata block: its header (the last-block flag, the type, the 24-bit
/// length of the body) and the body.
std::string flacBlock(int type, const std::string& body, bool last = false) {
  std::string b(1, static_cast<char>((last ? 0x80 : 0) | type));
  const size_t n = body.size();
  b += {static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
  return b + body;
}

constexpr int kFlacBlockSamples = 192;

/// The 34 bytes of a stream information block for `frames` frames.
std::string flacStreamInfo(int frames) {
  std::string f = std::string("\0\xc0\0\xc0", 4);  // blocks of 192 samples
  f += std::string(6, '\0');                        // frame sizes unknown
  // 44100 Hz (20 bits), one channel (3 bits, less one), 16 bits (5 bits, less one), the sample count (36 bits)
  const uint64_t packed = uint64_t{44100} << 44 | uint64_t{15} << 36 | uint64_t(kFlacBlockSamples) * frames;
  for (int b = 7; b >= 0; --b) f += static_cast<char>(packed >> (8 * b));
  return f + std::string(16, '\0');  // no MD5 signature
}

/// A comment block's body: a vendor text, the comment count it claims, then `entries`.
std::string flacComments(uint32_t count, const std::string& entries) {
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  return le32(4) + "test" + le32(count) + entries;
}

/// `frames` frames of 192 samples, each of one constant value.
std::string flacFrames(int frames) {
  auto crc = [](const std::string& bytes, size_t from, int bits, unsigned poly) {
    unsigned c = 0;
    const unsigned top = 1u << (bits - 1), mask = (1u << bits) - 1;
    for (size_t i = from; i < bytes.size(); ++i) {
      c ^= static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << (bits - 8);
      for (int b = 0; b < 8; ++b) c = ((c & top) ? (c << 1) ^ poly : c << 1) & mask;
    }
    return c;
  };
  std::string f;
  for (int n = 0; n < frames; ++n) {
    const size_t start = f.size();
    f += std::string("\xff\xf8\x19\x08", 4);  // sync; 192 samples at 44.1 kHz; mono, 16 bits
    f += static_cast<char>(n);                  // the frame's number (n < 128)
    f += static_cast<char>(crc(f, start, 8, 0x07));
    f += std::string("\0\x10\0", 3);  // a constant subframe: 0x1000
    const unsigned c16 = crc(f, start, 16, 0x8005);
    f += static_cast<char>(c16 >> 8);
    f += static_cast<char>(c16);
  }
  return f;
}

/// Waits (bounded) for the mixer thread to get past a condition.
template <typename Pred>
bool eventually(Pred pred, int maxMillis = 3000) {
  for (int waited = 0; waited < maxMillis; waited += 10) {
    if (pred()) return true;
    SDL_Delay(10);
  }
  return pred();
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Silent and deviceless wherever the tests run.
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    _dir = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
    fs::create_directories(_dir);
    _longTone = (_dir / "long.wav").string();
    _otherTone = (_dir / "other.wav").string();
    _blip = (_dir / "blip.wav").string();
    writeToneWav(_longTone, 2000);
    writeToneWav(_otherTone, 2000, 660);
    writeToneWav(_blip, 40);
    _audio = AudioEngine::getInstance();
    ASSERT_TRUE(_audio->isAudioAvailable()) << "the dummy audio driver should always open";
  }
  void TearDown() override {
    AudioEngine::end();
    fs::remove_all(_dir);
  }

  fs::path _dir;
  std::string _longTone, _otherTone, _blip;
  AudioEngine* _audio = nullptr;
};

TEST_F(AudioEngineTest, BackgroundTrackFollowsPlayPauseResumeStop) {
  EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
  EXPECT_FALSE(_audio->willPlayBackgroundMusic());

  _audio->playBackgroundMusic(_longTone, true);
  EXPECT_TRUE(_audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(Mix_PlayingMusic());

  _audio->pauseBackgroundMusic();
  EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(Mix_PausedMusic());

  _audio->resumeBackgroundMusic();
  EXPECT_TRUE(_audio->isBackgroundMusicPlaying());

  _audio->stopBackgroundMusic(false);
  EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(_audio->willPlayBackgroundMusic()) << "stop without release keeps the track";

  _audio->playBackgroundMusic(_longTone, false);
  EXPECT_TRUE(_audio->isBackgroundMusicPlaying());
  _audio->stopBackgroundMusic(true);
  EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
  EXPECT_FALSE(_audio->willPlayBackgroundMusic()) << "stop with release frees the track";
}

TEST_F(AudioEngineTest, ResumeWithoutPauseDoesNotStartAStoppedTrack) {
  _audio->preloadBackgroundMusic(_longTone);
  EXPECT_TRUE(_audio->willPlayBackgroundMusic());
  EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
  _audio->resumeBackgroundMusic();
  EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PlayingAnotherTrackReplacesTheFirst) {
  _audio->playBackgroundMusic(_longTone, true);
  _audio->playBackgroundMusic(_otherTone, true);
  EXPECT_TRUE(_audio->isBackgroundMusicPlaying());
  _audio->stopBackgroundMusic(false);
  _audio->preloadBackgroundMusic(_longTone);
  EXPECT_TRUE(_audio->willPlayBackgroundMusic());
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesPlayNothing) {
  const std::string broken = (_dir / "broken.wav").string();
  std::ofstream(broken) << "not a sound";
  for (const std::string& path : {std::string(), (_dir / "missing.wav").string(), broken}) {
    SCOPED_TRACE(path);
    _audio->playBackgroundMusic(path, true);
    EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
    EXPECT_EQ(_audio->playEffect(path, false), 0u);
  }
}

TEST_F(AudioEngineTest, PlainlyDamagedWaveFilesAreRefusedAsEffectsAndAsMusic) {
  std::string tone;
  {
    std::ifstream in(_blip, std::ios::binary);
    tone.assign(std::istreambuf_iterator<char>(in), {});
  }
  const uint32_t held = static_cast<uint32_t>(tone.size()) - 44;
  struct Case {
    const char* what;
    size_t offset;  ///< of a little-endian field of the tone's header
    int bytes;
    uint32_t value;
    bool plays;
  };
  const Case cases[] = {
      {"the data length it holds", 40, 4, held, true},
      {"a data length one past the file", 40, 4, held + 1, false},
      {"a stray data length", 40, 4, 0xFFFFFF00u, false},
      {"no channels", 22, 2, 0, false},
      {"a rate of 81 MHz", 24, 4, 81243204u, false},
      {"a rate of 48 kHz", 24, 4, 48000u, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = tone;
    for (int i = 0; i < c.bytes; ++i) bytes[c.offset + static_cast<size_t>(i)] = static_cast<char>(c.value >> (8 * i));
    const std::string path = (_dir / ("damaged" + std::to_string(n++) + ".wav")).string();
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(_audio->playEffect(path, false) != 0u, c.plays);
    _audio->playBackgroundMusic(path, false);
    EXPECT_EQ(_audio->willPlayBackgroundMusic(), c.plays);
    _audio->stopBackgroundMusic(true);
  }
}

// A file that starts right at "WAVE" has no RIFF header to bound its chunks:
// this one's data chunk claims nearly 4 GB, which the loader took before
// reading a byte (found by fuzzing the sound decoder).
TEST_F(AudioEngineTest, AWaveFileWhoseChunkClaimsMoreThanItHoldsIsNoEffect) {
  const unsigned char claims4Gb[] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0x40, 0x1f, 0, 0,
                                     0x80, 0x3e, 0, 0, 2, 0, 8, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0xf1, 0, 0, 0, 0, 0, 0x52};
  const std::string path = (_dir / "claims4gb.wav").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(claims4Gb), sizeof claims4Gb);
  EXPECT_EQ(_audio->playEffect(path, false), 0u);
  EXPECT_NE(_audio->playEffect(_blip, false), 0u) << "a whole file still plays";
}

// The mixer's FLAC decoder makes an audio stream when it reads the stream
// information and keeps the comments' tags; when the metadata then fails to
// read it loses both, and a repeated stream information block loses the
// stream made before (found by fuzzing the sound decoder; the sanitizer run
// reports what is lost). An empty comment crashed it. Files whose metadata
// does not read whole, or holds an empty comment, are refused.
TEST_F(AudioEngineTest, AFlacFileWhoseMetadataDoesNotReadWholeIsRefused) {
  constexpr int kFrames = 20;
  enum { kPadding = 1, kApplication = 2, kSeekTable = 3, kComments = 4 };
  const std::string info = flacStreamInfo(kFrames);
  const std::string title = std::string("\x0a\0\0\0", 4) + "TITLE=tone";
  const std::string tone = flacFrames(kFrames);
  struct Case {
    const char* what;
    std::string file;
    bool plays;
  };
  const Case cases[] = {
      {"the stream information alone", "fLaC" + flacBlock(0, info, true) + tone, true},
      {"with comments, a seek table and padding",
       "fLaC" + flacBlock(0, info) + flacBlock(kComments, flacComments(1, title)) +
           flacBlock(kSeekTable, std::string(18, '\0')) + flacBlock(kPadding, std::string(8, '\0'), true) + tone,
       true},
      {"the stream information twice", "fLaC" + flacBlock(0, info) + flacBlock(0, info, true) + tone, false},
      {"three times", "fLaC" + flacBlock(0, info) + flacBlock(0, info) + flacBlock(0, info, true) + tone, false},
      {"cut after a block not marked last", "fLaC" + flacBlock(0, info) + flacBlock(kComments, flacComments(1, title)),
       false},
      {"cut in the middle of the stream information", ("fLaC" + flacBlock(0, info, true)).substr(0, 20), false},
      {"comments that claim 100,001 entries",
       "fLaC" + flacBlock(0, info) + flacBlock(kComments, flacComments(100001, title), true) + tone, false},
      {"a vendor text longer than its block",
       "fLaC" + flacBlock(0, info) + flacBlock(kComments, std::string("\x40\0\0\0", 4) + "test" + std::string(4, '\0'), true) +
           tone,
       false},
      {"an empty comment (the mixer copied it from a null pointer)",
       "fLaC" + flacBlock(0, info) + flacBlock(kComments, flacComments(2, title + std::string(4, '\0')), true) + tone,
       false},
      {"an application block without its id",
       "fLaC" + flacBlock(0, info) + flacBlock(kApplication, "ab", true) + tone, false},
      {"a second seek table",
       "fLaC" + flacBlock(0, info) + flacBlock(kSeekTable, std::string(18, '\0')) + flacBlock(kSeekTable, "", true) +
           tone,
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (_dir / ("tone" + std::to_string(n++) + ".flac")).string();
    std::ofstream(path, std::ios::binary) << c.file;
    EXPECT_EQ(_audio->playEffect(path, false) != 0u, c.plays);
    _audio->playBackgroundMusic(path, false);
    EXPECT_EQ(_audio->willPlayBackgroundMusic(), c.plays);
    _audio->stopBackgroundMusic(true);
  }
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheMixer) {
  struct Case { float asked, expected; };
  const Case cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.f, 1.f}, {3.f, 1.f}};
  unsigned int h = _audio->playEffect(_longTone, true);
  ASSERT_NE(h, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    _audio->setBackgroundMusicVolume(c.asked);
    _audio->setEffectsVolume(c.asked);
    EXPECT_FLOAT_EQ(_audio->getBackgroundMusicVolume(), c.expected);
    EXPECT_FLOAT_EQ(_audio->getEffectsVolume(), c.expected);
    const int mixerLevel = static_cast<int>(c.expected * MIX_MAX_VOLUME + 0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerLevel);
    EXPECT_EQ(Mix_Volume(0, -1), mixerLevel);
  }
}

TEST_F(AudioEngineTest, EachEffectPlayHasItsOwnHandle) {
  unsigned int a = _audio->playEffect(_longTone, true);
  unsigned int b = _audio->playEffect(_longTone, true);
  unsigned int c = _audio->playEffect(_otherTone, false);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(c, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);

  _audio->stopEffect(b);
  EXPECT_TRUE(_audio->isEffectPlaying(a));
  EXPECT_FALSE(_audio->isEffectPlaying(b));
  EXPECT_TRUE(_audio->isEffectPlaying(c));

  _audio->pauseAllEffects();
  EXPECT_FALSE(_audio->isEffectPlaying(a));
  EXPECT_FALSE(_audio->isEffectPlaying(c));
  _audio->resumeAllEffects();
  EXPECT_TRUE(_audio->isEffectPlaying(a));
  EXPECT_TRUE(_audio->isEffectPlaying(c));

  _audio->pauseEffect(a);
  EXPECT_FALSE(_audio->isEffectPlaying(a));
  EXPECT_TRUE(_audio->isEffectPlaying(c));
  _audio->resumeEffect(a);
  EXPECT_TRUE(_audio->isEffectPlaying(a));

  _audio->stopAllEffects();
  EXPECT_FALSE(_audio->isEffectPlaying(a));
  EXPECT_FALSE(_audio->isEffectPlaying(c));
}

TEST_F(AudioEngineTest, AFinishedHandleCannotStopTheNextPlayOnItsChannel) {
  unsigned int blip = _audio->playEffect(_blip, false);
  ASSERT_NE(blip, 0u);
  ASSERT_TRUE(eventually([&] { return !_audio->isEffectPlaying(blip); }));

  unsigned int next = _audio->playEffect(_longTone, true);
  ASSERT_NE(next, 0u);
  _audio->stopEffect(blip);
  EXPECT_TRUE(_audio->isEffectPlaying(next));
}

TEST_F(AudioEngineTest, MoreEffectsThanStartingChannelsAllPlay) {
  std::vector<unsigned int> handles;
  for (int i = 0; i < 40; ++i) handles.push_back(_audio->playEffect(_longTone, true));
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(handles[i], 0u);
    EXPECT_TRUE(_audio->isEffectPlaying(handles[i]));
  }
}

TEST_F(AudioEngineTest, UnloadingAnEffectStopsOnlyItsPlays) {
  unsigned int a = _audio->playEffect(_longTone, true);
  unsigned int b = _audio->playEffect(_otherTone, true);
  _audio->unloadEffect(_longTone);
  EXPECT_FALSE(_audio->isEffectPlaying(a));
  EXPECT_TRUE(_audio->isEffectPlaying(b));
  EXPECT_NE(_audio->playEffect(_longTone, false), 0u) << "an unloaded effect loads again on demand";
}

TEST_F(AudioEngineTest, Mp3FilesPlayAsMusicAndAsEffects) {
  const std::string mp3 = std::string(GAME_SOURCE_DIR) + "/tests/engine/audio/fixtures/tone.mp3";
  _audio->playBackgroundMusic(mp3, true);
  EXPECT_TRUE(_audio->isBackgroundMusicPlaying());
  unsigned int h = _audio->playEffect(mp3, true);
  EXPECT_NE(h, 0u);
  EXPECT_TRUE(_audio->isEffectPlaying(h));
}

}  // namespace
