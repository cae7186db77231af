// The MP3 writer gives back, through the game's decoder, exactly the samples
// it was given: same count, no shift, and music loops that wrap seamlessly.
#include "tools/soundgen/Mp3Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tools/DecodedSound.h"
#include "tools/soundgen/Synth.h"

namespace {

/// A rich loop: two tones that both complete whole cycles over `frames`.
std::vector<float> loopSignal(size_t frames, int channels) {
  std::vector<float> s(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(frames);
    const float v = static_cast<float>(0.4 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 1250 * t));
    for (int c = 0; c < channels; ++c) s[i * channels + c] = v;
  }
  return s;
}

struct Case {
  const char* what;
  int channels;
  bool seamless;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Mp3WriterRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(Mp3WriterRoundTrip, DecodesToTheSamplesThatWentIn) {
  const Case c = GetParam();
  const size_t frames = 44100;  // one second, 220 and 1250 cycles
  const std::vector<float> in = loopSignal(frames, c.channels);
  soundgen::Mp3Options options;
  options.channels = c.channels;
  options.kbps = c.channels == 2 ? 128 : 96;
  options.seamlessLoop = c.seamless;
  std::string error;
  const std::vector<uint8_t> mp3 = soundgen::encodeMp3(in, options, &error);
  ASSERT_FALSE(mp3.empty()) << error;

  const soundgen::LameTagFields tag = soundgen::readLameTag(mp3);
  ASSERT_TRUE(tag.found);
  EXPECT_TRUE(tag.crcValid);

  const DecodedSound out = decodeSound(mp3);
  ASSERT_EQ(out.frames(), frames) << c.what;
  // No shift: the decoded wave follows the input closely from the first
  // sample to the last (a delay of even a few samples breaks this at 1250 Hz).
  double err = 0.0, power = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    const float expected = in[i * c.channels];
    err += (out.left[i] - expected) * (out.left[i] - expected);
    power += expected * expected;
  }
  EXPECT_LT(err / power, 0.01) << c.what;
  if (c.seamless) {
    EXPECT_LT(seamJumpRatio(out.left), 2.f) << c.what;
    // The seam context keeps the edges as accurate as the middle.
    EXPECT_NEAR(out.left.front(), in.front(), 0.05f);
    EXPECT_NEAR(out.left.back(), in[(frames - 1) * c.channels], 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Mp3WriterRoundTrip,
                         ::testing::Values(Case{"mono effect", 1, false}, Case{"stereo loop", 2, true},
                                           Case{"mono loop", 1, true}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           std::string name = param.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST(Mp3Writer, RefusesNoSamples) {
  std::string error;
  EXPECT_TRUE(soundgen::encodeMp3({}, soundgen::Mp3Options{}, &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(Mp3Writer, TagReaderFindsNothingInOtherBytes) {
  EXPECT_FALSE(soundgen::readLameTag(std::vector<uint8_t>(400, 0x55)).found);
  EXPECT_FALSE(soundgen::readLameTag({}).found);
}

}  // namespace
