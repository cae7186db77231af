// Decodes a sound file the way the game's audio player does (SDL2_mixer,
// 44.1 kHz stereo 16-bit, on whatever driver SDL_AUDIODRIVER names) into
// plain samples for checks on length, level and loop seams.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

/// Opens the mixer once for the test program.
inline bool openTestMixer() {
  static const bool open = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }();
  return open;
}

struct DecodedSound {
  std::vector<float> left, right;  ///< -1..1
  size_t frames() const { return left.size(); }
  double seconds() const { return static_cast<double>(left.size()) / 44100.0; }
  float peak() const {
    float p = 0.f;
    for (size_t i = 0; i < left.size(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
    return p;
  }
  /// Root mean square of the left channel over [from, from + count).
  float rms(size_t from, size_t count) const {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < std::min(left.size(), from + count); ++i, ++n) sum += left[i] * left[i];
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
  }
};

/// Empty when the bytes do not decode.
inline DecodedSound decodeSound(const std::vector<uint8_t>& bytes) {
  DecodedSound out;
  if (!openTestMixer() || bytes.empty()) return out;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) return out;
  const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
  const size_t frames = chunk->alen / 4;
  out.left.resize(frames);
  out.right.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    out.left[i] = s[2 * i] / 32768.f;
    out.right[i] = s[2 * i + 1] / 32768.f;
  }
  Mix_FreeChunk(chunk);
  return out;
}

/// How far the wrap from the last sample to the first stands out against the
/// sample-to-sample steps inside the sound: about 1 for a seamless loop,
/// large for a click or a gap.
inline float seamJumpRatio(const std::vector<float>& s) {
  if (s.size() < 2) return 0.f;
  std::vector<float> steps(s.size() - 1);
  for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  const float typical = std::max(steps[steps.size() * 99 / 100], 1e-6f);
  return std::fabs(s.front() - s.back()) / typical;
}

/// The step across the loop's seam against the steps right beside it (eight
/// on each side): about 1 when the end flows into the start, well above
/// when the wave jumps or turns sharply at the seam.
inline float localSeamRatio(const std::vector<float>& s) {
  if (s.size() < 20) return 0.f;
  float around = 0.f;
  for (size_t i = 1; i <= 8; ++i)
    around += std::fabs(s[i] - s[i - 1]) + std::fabs(s[s.size() - i] - s[s.size() - i - 1]);
  return std::fabs(s.front() - s.back()) / std::max(around / 16.f, 1e-6f);
}
