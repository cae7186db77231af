// Sound effect recipes: each one sounds, starts and ends without a click,
// and the cannon shots grow deeper and longer with the cannon.
#include "tools/soundgen/Effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Synth.h"

namespace {

float peakOf(const std::vector<float>& s) {
  float p = 0.f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

/// Share of the energy below about 150 Hz.
float lowShare(const std::vector<float>& s) {
  soundgen::OnePole a, b;
  double low = 0.0, all = 0.0;
  for (float v : s) {
    const float l = b.lowpass(a.lowpass(v, 150.f), 150.f);
    low += l * l;
    all += v * v;
  }
  return all > 0.0 ? static_cast<float>(low / all) : 0.f;
}

TEST(Effects, EveryRecipeSoundsAndNeitherStartsNorEndsOnAStep) {
  const std::vector<std::string> names = soundgen::effectNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<float> s;
    ASSERT_TRUE(soundgen::renderEffect(name, &s));
    ASSERT_GT(s.size(), static_cast<size_t>(soundgen::kSampleRate / 20));
    const float peak = peakOf(s);
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.f);
    EXPECT_LT(std::fabs(s.front()), 0.05f);
    EXPECT_EQ(s.back(), 0.f);
  }
}

TEST(Effects, BiggerCannonsSoundDeeperAndLonger) {
  std::vector<float> previous;
  ASSERT_TRUE(soundgen::renderEffect("sfx_shot_1", &previous));
  for (int n = 2; n <= 7; ++n) {
    std::vector<float> s;
    ASSERT_TRUE(soundgen::renderEffect("sfx_shot_" + std::to_string(n), &s));
    EXPECT_GT(s.size(), previous.size()) << n;
    EXPECT_GT(lowShare(s), lowShare(previous)) << n;
    previous = s;
  }
}

/// Centre of the power spectrum (Hz) of the first 4096 samples, up to 8 kHz:
/// where the ear places the shot's pitch.
double spectralCentre(const std::vector<float>& s) {
  const size_t n = std::min<size_t>(4096, s.size());
  double weighted = 0.0, total = 0.0;
  for (size_t k = 1; k * soundgen::kSampleRate / n < 8000; ++k) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
      const double a = 2 * M_PI * static_cast<double>(k * i) / n;
      re += hann * s[i] * std::cos(a);
      im -= hann * s[i] * std::sin(a);
    }
    const double power = re * re + im * im;
    weighted += power * k * soundgen::kSampleRate / n;
    total += power;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

TEST(Effects, EveryCannonTierHasItsOwnPitch) {
  double previous = 0.0;
  for (int n = 1; n <= 7; ++n) {
    std::vector<float> s;
    ASSERT_TRUE(soundgen::renderEffect("sfx_shot_" + std::to_string(n), &s));
    const double centre = spectralCentre(s);
    // At least about a semitone lower than the tier before.
    if (n > 1) {
      EXPECT_LT(centre, previous * 0.94) << "sfx_shot_" << n << " at " << centre << " Hz";
    }
    previous = centre;
  }
}

TEST(Effects, UnknownNameGivesNothing) {
  std::vector<float> s;
  EXPECT_FALSE(soundgen::renderEffect("sfx_nothing", &s));
  EXPECT_TRUE(s.empty());
}

}  // namespace
