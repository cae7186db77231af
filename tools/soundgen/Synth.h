// Small building blocks for synthesised game sounds: a seeded noise source,
// band-limited oscillators, envelopes and filters. Every sound is rendered
// offline into float buffers at one sample rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;

/// Deterministic noise and choices, so every build writes the same sounds.
/// At most one draw goes into one call's arguments: the order in which a
/// call's arguments are worked out is the compiler's own.
class Rng {
 public:
  explicit Rng(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
  }
  /// Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 8) / 16777216.f; }
  /// Uniform in [-1, 1).
  float bipolar() { return unit() * 2.f - 1.f; }
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

 private:
  uint32_t _state;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

/// A phase-accumulating oscillator; saw and square edges are smoothed
/// (polyBLEP) so high notes do not alias into hiss.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float phase = 0.f) : _wave(wave), _phase(phase) {}
  /// One sample at `hz`, then advances the phase.
  float tick(float hz);

 private:
  Wave _wave;
  float _phase;
};

/// Attack, hold-decay-to-sustain and release times in seconds; `gateTime` is
/// when the release starts.
struct Adsr {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
  float level(float t, float gateTime) const;
  float length(float gateTime) const { return gateTime + release; }
};

/// exp(-t / tau) with a short linear attack so the start never clicks.
float decayEnvelope(float t, float tau, float attack = 0.002f);

/// Topology-preserving state-variable filter (low, band and high pass at once).
class StateVariableFilter {
 public:
  struct Out {
    float low, band, high;
  };
  /// `q` about 0.5 (soft) .. 10 (ringing).
  Out tick(float input, float cutoffHz, float q);

 private:
  float _ic1 = 0.f, _ic2 = 0.f;
  /// Coefficients of the last cutoff and q; recomputed only when either moves
  /// by more than a fraction of a percent (sweeps change them every sample).
  float _fc = -1.f, _q = -1.f, _a1 = 0.f, _a2 = 0.f, _a3 = 0.f, _k = 0.f;
};

/// One-pole smoothing low pass (for noise colouring).
class OnePole {
 public:
  float lowpass(float input, float cutoffHz);
  float highpass(float input, float cutoffHz) { return input - lowpass(input, cutoffHz); }

 private:
  float _z = 0.f;
};

/// First-order high pass at about 10 Hz: takes out any constant offset a
/// mix builds up while leaving the lowest notes alone.
class DcBlocker {
 public:
  float tick(float input);

 private:
  static constexpr float kPole = 0.9986f;
  float _previousIn = 0.f, _previousOut = 0.f;
};

/// Loudness as the ear hears an effect: the RMS of its loudest stretch of
/// `window` samples (the whole sound when it is shorter).
float loudestWindowRms(const std::vector<float>& samples, size_t window);
constexpr size_t kLoudnessWindow = kSampleRate * 3 / 10;  // 300 ms
/// Every effect is levelled to this loudness (dBFS), unless its peak would
/// pass the ceiling first; music sits well below it.
constexpr float kEffectLoudnessDb = -14.f;
/// Average level (RMS, dBFS) of a music loop.
constexpr float kMusicLoudnessDb = -20.f;
float dbToGain(float db);

float midiToHz(float note);
/// Smooth saturation for summed voices.
float softClip(float x);

/// A mono sound under construction.
struct MonoBuffer {
  std::vector<float> samples;
  explicit MonoBuffer(float seconds) : samples(static_cast<size_t>(seconds * kSampleRate + 0.5f), 0.f) {}
  /// Removes any offset, levels the sound to the effect loudness without
  /// letting a sample pass `peak`, and fades the last few milliseconds to
  /// zero so the sound never ends on a step.
  void finish(float peak);
};

}  // namespace soundgen
