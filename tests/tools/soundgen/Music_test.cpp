// Background tracks: long enough, stereo, the same on every build, and a
// loop whose last sample runs into its first as smoothly as any other pair.
#include "tools/soundgen/Music.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/DecodedSound.h"
#include "tools/soundgen/Synth.h"

namespace {

TEST(Music, TracksAreSeamlessStereoLoopsOfAMinuteAndAHalfOrMore) {
  for (const std::string& name : soundgen::musicNames()) {
    SCOPED_TRACE(name);
    std::vector<float> s;
    size_t frames = 0;
    ASSERT_TRUE(soundgen::renderMusic(name, &s, &frames));
    ASSERT_EQ(s.size(), frames * 2);
    EXPECT_GE(static_cast<double>(frames) / soundgen::kSampleRate, 90.0) << "a loop that comes round too often";
    std::vector<float> left(frames), right(frames);
    double difference = 0.0;
    for (size_t i = 0; i < frames; ++i) {
      left[i] = s[2 * i];
      right[i] = s[2 * i + 1];
      difference += std::fabs(left[i] - right[i]);
      ASSERT_LE(std::fabs(s[2 * i]), 1.f);
    }
    EXPECT_GT(difference / frames, 0.005) << "the voices are panned apart";
    EXPECT_LT(seamJumpRatio(left), 2.f);
    EXPECT_LT(seamJumpRatio(right), 2.f);
    // Sections: the level over eight-second stretches rises and falls, as
    // parts come and go, instead of one wall of sound from end to end.
    const size_t stretch = 8 * soundgen::kSampleRate;
    double quietest = 1e9, loudest = 0.0;
    for (size_t at = 0; at + stretch <= frames; at += stretch / 2) {
      double energy = 0.0;
      for (size_t i = at; i < at + stretch; ++i) energy += static_cast<double>(left[i]) * left[i];
      const double rms = std::sqrt(energy / static_cast<double>(stretch));
      quietest = std::min(quietest, rms);
      loudest = std::max(loudest, rms);
    }
    EXPECT_GT(20.0 * std::log10(loudest / quietest), 3.0) << "the parts of the track sound alike";
  }
}

TEST(Music, RenderingTwiceGivesTheSameSamples) {
  std::vector<float> a, b;
  size_t fa = 0, fb = 0;
  ASSERT_TRUE(soundgen::renderMusic("bgm_scene2", &a, &fa));
  ASSERT_TRUE(soundgen::renderMusic("bgm_scene2", &b, &fb));
  EXPECT_EQ(a, b);
}

TEST(Music, UnknownTrackGivesNothing) {
  std::vector<float> s;
  size_t frames = 0;
  EXPECT_FALSE(soundgen::renderMusic("bgm_none", &s, &frames));
}

}  // namespace
