// Oscillators, envelopes and filters for the sound generator.
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

/// The polyBLEP correction around a discontinuity at phase 0 (`dt` = phase step).
float polyBlep(float t, float dt) {
  // The correction spans one sample on each side of an edge and is sized for a step of 2. Here it
  // climbs from -1 at the edge to 0 one step later, so a rising square at phase 0 gives 1 - 1 = 0,
  // the middle of the jump. With dt at 0 neither branch is taken, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

}  // namespace

float Oscillator::tick(float hz) {
  // Capping the step at half a cycle also means the single subtraction after the phase advance is
  // enough to wrap it.
  const float dt = std::clamp(hz / kSampleRate, 0.f, 0.5f);
  float v = 0.f;
  switch (_wave) {
    case Wave::Sine: v = std::sin(2.f * kPi * _phase); break;
    case Wave::Triangle: v = 1.f - 4.f * std::fabs(_phase - 0.5f); break;
    case Wave::Saw: v = 2.f * _phase - 1.f - polyBlep(_phase, dt); break;
    case Wave::Square:
    case Wave::Pulse25: {
      const float width = _wave == Wave::Square ? 0.5f : 0.25f;
      v = _phase < width ? 1.f : -1.f;
      v += polyBlep(_phase, dt);
      // Phase measured from the falling edge, wrapped back into 0..1: at width 0.25, phase 0.1
      // becomes 0.85.
      float shifted = _phase - width;
      if (shifted < 0.f) shifted += 1.f;
      v -= polyBlep(shifted, dt);
      // A narrow pulse spends most of its time low; lifting it by its mean
      // keeps the wave centred, so the speaker cone is not pushed off its rest.
      v += 1.f - 2.f * width;
      break;
    }
  }
  _phase += dt;
  if (_phase >= 1.f) _phase -= 1.f;
  return v;
}

float Adsr::level(float t, float gateTime) const {
  auto held = [this](float s) {
    if (s < attack) return s / std::max(attack, 1e-6f);
    s -= attack;
    if (s < decay) return 1.f - (1.f - sustain) * (s / std::max(decay, 1e-6f));
    return sustain;
  };
  if (t < 0.f) return 0.f;
  if (t < gateTime) return held(t);
  const float r = t - gateTime;
  if (r >= release) return 0.f;
  // The release fades from the level reached at the gate, not from sustain: with a 4 ms attack and
  // a 2 ms gate it starts at 0.5.
  return held(gateTime) * (1.f - r / std::max(release, 1e-6f));
}

float decayEnvelope(float t, float tau, float attack) {
  if (t < 0.f) return 0.f;
  const float rise = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
  return rise * std::exp(-t / std::max(tau, 1e-6f));
}

StateVariableFilter::Out StateVariableFilter::tick(float input, float cutoffHz, float q) {
  const float fc = std::clamp(cutoffHz, 10.f, kSampleRate * 0.45f);
  // The cached cutoff starts at -1, which makes the threshold negative, so the first call always
  // computes the coefficients. Later cutoffs are compared with the last one computed, so a slow
  // drift still triggers an update once it adds up to 0.2 percent.
  if (std::fabs(fc - _fc) > _fc * 0.002f || q != _q) {
    const float g = std::tan(kPi * fc / kSampleRate);
    _k = 1.f / std::max(q, 0.1f);
    _a1 = 1.f / (1.f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
    _fc = fc;
    _q = q;
  }
  const float k = _k, a1 = _a1, a2 = _a2, a3 = _a3;
  const float v3 = input - _ic2;
  const float v1 = a1 * _ic1 + a2 * v3;
  const float v2 = _ic2 + a2 * _ic1 + a3 * v3;
  _ic1 = 2.f * v1 - _ic1;
  _ic2 = 2.f * v2 - _ic2;
  return Out{v2, v1, input - k * v1 - v2};
}

float OnePole::lowpass(float input, float cutoffHz) {
  const float a = 1.f - std::exp(-2.f * kPi * std::max(cutoffHz, 1.f) / kSampleRate);
  _z += a * (input - _z);
  return _z;
}

float midiToHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

float softClip(float x) { return std::tanh(x); }

float DcBlocker::tick(float input) {
  // A constant input cancels in the difference, leaving only the old output, which shrinks by
  // kPole each sample.
  const float out = input - _previousIn + kPole * _previousOut;
  _previousIn = input;
  _previousOut = out;
  return out;
}

float loudestWindowRms(const std::vector<float>& samples, size_t window) {
  if (samples.empty()) return 0.f;
  window = std::max<size_t>(1, std::min(window, samples.size()));
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
    // Dropping the sample that leaves the window keeps the sum current without adding up the whole
    // window again.
    if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(window)));
}

float dbToGain(float db) { return std::pow(10.f, db / 20.f); }

void MonoBuffer::finish(float peak) {
  // The sound starts from silence, so one pass of the blocker removes any
  // offset without a settling step at the start.
  DcBlocker dc;
  for (float& s : samples) s = dc.tick(s);
  float loudest = 0.f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  const float loudness = loudestWindowRms(samples, kLoudnessWindow);
  float gain = loudness > 0.f ? dbToGain(kEffectLoudnessDb) / loudness : 0.f;
  // The peak ceiling wins over loudness: a loudest sample of 0.5 with gain 2.4 would reach 1.2, so
  // a peak of 0.9 lowers the gain to 1.8.
  if (loudest * gain > peak) gain = loudest > 0.f ? peak / loudest : 0.f;
  const size_t fade = std::min<size_t>(samples.size(), kSampleRate / 200);  // 5 ms
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] *= gain;
    // The last sample has distance 0 and becomes exactly zero; a sound shorter than the fade is
    // faded over its whole length.
    const size_t fromEnd = samples.size() - 1 - i;
    if (fromEnd < fade) samples[i] *= static_cast<float>(fromEnd) / static_cast<float>(fade);
  }
}

}  // namespace soundgen
