// [SECTION] shared layers: tone blips, noise bursts, bells
// [SECTION] interface sounds: button, coins, item, level-up
// [SECTION] weapon sounds: cannon shots 1..7, laser, vortex, net, catch
// [SECTION] skill sounds and specials
// [SECTION] win jingles: big, super and mega win
// [SECTION] the table of effects
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <utility>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

// [SECTION] shared layers

/// A tone gliding from `fromHz` to `toHz` (exponentially) with a decaying level.
void addGlide(MonoBuffer& b, float start, float length, Wave wave, float fromHz, float toHz, float tau,
              float gain) {
  Oscillator osc(wave);
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t count = static_cast<size_t>(length * kSampleRate);
  for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float k = std::min(1.f, t / length);
    const float hz = fromHz * std::pow(toHz / fromHz, k);
    b.samples[first + i] += gain * decayEnvelope(t, tau) * osc.tick(hz);
  }
}

/// Filtered noise: a band around a centre that glides from `fromHz` to `toHz`.
void addNoise(MonoBuffer& b, float start, float length, float fromHz, float toHz, float q, float tau,
              float gain, uint32_t seed, float attack = 0.002f) {
  Rng rng(seed);
  StateVariableFilter filter;
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t count = static_cast<size_t>(length * kSampleRate);
  for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float k = std::min(1.f, t / length);
    const float hz = fromHz * std::pow(toHz / fromHz, k);
    const float band = filter.tick(rng.bipolar(), hz, q).band;
    b.samples[first + i] += gain * decayEnvelope(t, tau, attack) * band;
  }
}

/// A bell-like tone: a sine with two inharmonic partials, fading.
void addBell(MonoBuffer& b, float start, float hz, float tau, float gain) {
  Oscillator p1(Wave::Sine), p2(Wave::Sine), p3(Wave::Sine);
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t count = static_cast<size_t>(tau * 6.f * kSampleRate);
  for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float v = p1.tick(hz) + 0.45f * p2.tick(hz * 2.76f) * decayEnvelope(t, tau * 0.4f) +
                    0.25f * p3.tick(hz * 5.4f) * decayEnvelope(t, tau * 0.2f);
    b.samples[first + i] += gain * decayEnvelope(t, tau, 0.001f) * v;
  }
}

/// One coin: the classic two-step chime (a short low note, then a ringing high one).
void addCoin(MonoBuffer& b, float start, float hz, float gain) {
  addGlide(b, start, 0.06f, Wave::Square, hz, hz, 0.05f, gain * 0.35f);
  addBell(b, start + 0.055f, hz * 1.335f, 0.12f, gain);
  addGlide(b, start + 0.055f, 0.35f, Wave::Pulse25, hz * 1.335f, hz * 1.335f, 0.08f, gain * 0.18f);
}

/// A bubble: a sine that rises quickly as it pops.
void addBubble(MonoBuffer& b, float start, float hz, float gain) {
  addGlide(b, start, 0.07f, Wave::Sine, hz, hz * 2.2f, 0.03f, gain);
}

// [SECTION] interface sounds

MonoBuffer button() {
  MonoBuffer b(0.12f);
  addBubble(b, 0.f, 700.f, 0.9f);
  addNoise(b, 0.f, 0.02f, 3000.f, 3000.f, 1.f, 0.004f, 0.35f, 11);
  b.finish(0.89f);
  return b;
}

MonoBuffer coin() {
  MonoBuffer b(0.5f);
  addCoin(b, 0.f, midiToHz(83), 1.f);
  b.finish(0.89f);
  return b;
}

MonoBuffer coins() {
  MonoBuffer b(1.1f);
  Rng rng(2024);
  const int pentatonic[] = {79, 81, 83, 86, 88, 91};
  for (int i = 0; i < 12; ++i) {
    const float start = static_cast<float>(i) * 0.05f + rng.unit() * 0.03f;
    const float gain = 0.5f + 0.5f * rng.unit();
    addCoin(b, start, midiToHz(static_cast<float>(pentatonic[rng.below(6)])), gain);
  }
  b.finish(0.89f);
  return b;
}

MonoBuffer item() {
  MonoBuffer b(0.5f);
  addGlide(b, 0.f, 0.12f, Wave::Triangle, 500.f, 1500.f, 0.2f, 0.5f);
  addBell(b, 0.09f, midiToHz(88), 0.1f, 0.6f);
  addBell(b, 0.16f, midiToHz(93), 0.12f, 0.6f);
  b.finish(0.89f);
  return b;
}

MonoBuffer levelUp() {
  MonoBuffer b(1.6f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const float start = static_cast<float>(i) * 0.11f;
    const float hz = midiToHz(static_cast<float>(notes[i]));
    const float len = i == 3 ? 0.9f : 0.14f;
    addGlide(b, start, len, Wave::Square, hz, hz, i == 3 ? 0.35f : 0.08f, 0.22f);
    addGlide(b, start, len, Wave::Triangle, hz * 0.5f, hz * 0.5f, i == 3 ? 0.4f : 0.1f, 0.35f);
  }
  Rng rng(7);
  for (int i = 0; i < 10; ++i) {
    const int note = 96 + rng.below(8);
    addBell(b, 0.35f + rng.unit() * 0.8f, midiToHz(static_cast<float>(note)), 0.06f, 0.18f);
  }
  b.finish(0.89f);
  return b;
}

// [SECTION] weapon sounds

/// Cannon n (1..7): every tier is deeper, longer and carries more layers.
/// Each tier's "pew" starts three semitones below the last one's and its
/// muzzle noise and thump follow, so every cannon is known by its shot.
MonoBuffer shot(int n) {
  const float power = static_cast<float>(n - 1) / 6.f;  // 0 .. 1
  const float step = std::pow(2.f, -3.f * static_cast<float>(n - 1) / 12.f);  // 1 .. 0.35
  MonoBuffer b(0.35f + 0.35f * power);
  // The "pew": a bright glide down.
  addGlide(b, 0.f, 0.18f + 0.1f * power, Wave::Square, 1700.f * step, 340.f * step,
           0.06f + 0.04f * power, 0.35f);
  // The air burst of the muzzle.
  addNoise(b, 0.f, 0.2f + 0.2f * power, 3200.f * step + 400.f, 900.f * step + 100.f, 0.8f,
           0.05f + 0.06f * power, 0.9f, static_cast<uint32_t>(100 + n));
  // The thump grows with the cannon.
  addGlide(b, 0.f, 0.25f + 0.25f * power, Wave::Sine, 60.f + 260.f * step, 45.f, 0.07f + 0.1f * power,
           0.3f + 0.6f * power);
  if (n >= 5)
    addNoise(b, 0.02f, 0.4f, 500.f * step + 150.f, 120.f, 0.7f, 0.15f, 0.6f * power,
             static_cast<uint32_t>(200 + n));
  // The top tiers ring: a metal clang on 6, rising bells on 7.
  if (n == 6) addBell(b, 0.01f, midiToHz(57.f), 0.12f, 0.22f);
  if (n == 7)
    for (int i = 0; i < 4; ++i) addBell(b, 0.03f + 0.04f * static_cast<float>(i), midiToHz(88.f + 3.f * i), 0.05f, 0.15f);
  b.finish(0.89f);
  return b;
}

MonoBuffer laser() {
  MonoBuffer b(1.0f);
  Oscillator carrier(Wave::Saw), wobble(Wave::Sine), sub(Wave::Sine);
  StateVariableFilter filter;
  for (size_t i = 0; i < b.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float hz = 220.f + 660.f * std::exp(-t * 4.f) + 30.f * wobble.tick(18.f);
    const float tone = filter.tick(carrier.tick(hz) + 0.5f * carrier.tick(hz * 1.01f), 3500.f - 2000.f * t, 3.f).low;
    const float env = std::min(1.f, t / 0.01f) * (t < 0.75f ? 1.f : std::max(0.f, 1.f - (t - 0.75f) / 0.25f));
    b.samples[i] = env * (0.7f * tone + 0.4f * sub.tick(hz * 0.5f));
  }
  addNoise(b, 0.f, 0.15f, 5000.f, 1500.f, 1.f, 0.05f, 0.6f, 31);
  b.finish(0.89f);
  return b;
}

MonoBuffer vortex() {
  MonoBuffer b(1.4f);
  Rng rng(41);
  StateVariableFilter filter;
  Oscillator swirl(Wave::Sine), rumble(Wave::Triangle);
  for (size_t i = 0; i < b.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // A band of noise circling up and down, like water drawn into a whirl.
    const float centre = 500.f + 400.f * swirl.tick(3.f + 4.f * t) + 900.f * t;
    const float band = filter.tick(rng.bipolar(), centre, 4.f).band;
    const float env = std::min(1.f, t / 0.25f) * std::max(0.f, 1.f - std::pow(t / 1.4f, 3.f));
    b.samples[i] = env * (band + 0.35f * rumble.tick(55.f + 20.f * t));
  }
  for (int i = 0; i < 8; ++i) addBubble(b, 0.2f + 0.12f * static_cast<float>(i), 400.f + 60.f * i, 0.25f);
  b.finish(0.89f);
  return b;
}

MonoBuffer net() {
  MonoBuffer b(0.5f);
  addNoise(b, 0.f, 0.4f, 1800.f, 400.f, 1.2f, 0.12f, 1.f, 51, 0.01f);
  addGlide(b, 0.f, 0.2f, Wave::Sine, 140.f, 60.f, 0.08f, 0.5f);
  addBubble(b, 0.08f, 600.f, 0.3f);
  addBubble(b, 0.15f, 800.f, 0.25f);
  b.finish(0.89f);
  return b;
}

MonoBuffer caught() {
  MonoBuffer b(0.7f);
  addBell(b, 0.f, midiToHz(84), 0.1f, 0.6f);
  addBell(b, 0.06f, midiToHz(88), 0.1f, 0.6f);
  addBell(b, 0.12f, midiToHz(91), 0.15f, 0.7f);
  addNoise(b, 0.f, 0.15f, 1200.f, 600.f, 1.f, 0.05f, 0.3f, 61);
  b.finish(0.89f);
  return b;
}

// [SECTION] skill sounds and specials

MonoBuffer skillPause() {
  MonoBuffer b(1.2f);
  // Time stands still: a glassy chord sinking to a low hum.
  const int chord[] = {84, 88, 91, 95};
  for (int i = 0; i < 4; ++i)
    addGlide(b, 0.f, 1.1f, Wave::Triangle, midiToHz(static_cast<float>(chord[i])),
             midiToHz(static_cast<float>(chord[i] - 12)), 0.45f, 0.25f);
  addNoise(b, 0.f, 0.6f, 6000.f, 1500.f, 2.f, 0.2f, 0.4f, 71, 0.05f);
  b.finish(0.89f);
  return b;
}

MonoBuffer skillFast() {
  MonoBuffer b(0.8f);
  for (int i = 0; i < 8; ++i) {
    const float hz = midiToHz(72.f + 2.f * i);
    addGlide(b, 0.07f * static_cast<float>(i), 0.08f, Wave::Pulse25, hz, hz * 1.05f, 0.04f, 0.35f);
  }
  addNoise(b, 0.f, 0.6f, 800.f, 5000.f, 1.f, 0.3f, 0.3f, 81, 0.1f);
  b.finish(0.89f);
  return b;
}

MonoBuffer skillAim() {
  MonoBuffer b(0.7f);
  for (int i = 0; i < 3; ++i) addGlide(b, 0.12f * static_cast<float>(i), 0.07f, Wave::Sine, 1760.f, 1760.f, 0.05f, 0.5f);
  addGlide(b, 0.36f, 0.3f, Wave::Sine, 2637.f, 2637.f, 0.12f, 0.6f);
  b.finish(0.89f);
  return b;
}

MonoBuffer skillSideCannons() {
  MonoBuffer b(0.9f);
  // Two mechanical clanks, then a power-up hum. The clanks are kept short
  // and light: they ring sharply, and a loud clank would hold the whole
  // sound down under its siblings.
  addNoise(b, 0.f, 0.1f, 3000.f, 2000.f, 6.f, 0.03f, 0.35f, 91);
  addNoise(b, 0.15f, 0.1f, 2500.f, 1800.f, 6.f, 0.03f, 0.35f, 92);
  addGlide(b, 0.25f, 0.6f, Wave::Saw, 110.f, 440.f, 0.45f, 0.34f);
  addGlide(b, 0.25f, 0.6f, Wave::Square, 220.f, 880.f, 0.4f, 0.14f);
  addGlide(b, 0.25f, 0.6f, Wave::Triangle, 165.f, 660.f, 0.45f, 0.3f);
  b.finish(0.89f);
  return b;
}

MonoBuffer skillSuper() {
  MonoBuffer b(1.8f);
  const int chord[] = {60, 64, 67, 72, 76};
  for (int i = 0; i < 5; ++i) {
    const float hz = midiToHz(static_cast<float>(chord[i]));
    addGlide(b, 0.05f * static_cast<float>(i), 1.5f, Wave::Saw, hz * 0.5f, hz, 0.6f, 0.18f);
  }
  addNoise(b, 0.f, 1.2f, 300.f, 6000.f, 0.8f, 0.6f, 0.5f, 101, 0.3f);
  addGlide(b, 0.f, 0.8f, Wave::Sine, 60.f, 40.f, 0.4f, 0.5f);
  b.finish(0.89f);
  return b;
}

MonoBuffer bomb() {
  MonoBuffer b(1.5f);
  addNoise(b, 0.f, 1.4f, 1200.f, 80.f, 0.7f, 0.35f, 1.f, 111);
  addGlide(b, 0.f, 1.0f, Wave::Sine, 90.f, 30.f, 0.3f, 0.9f);
  for (int i = 0; i < 10; ++i) addBubble(b, 0.3f + 0.08f * static_cast<float>(i), 300.f + 50.f * (i % 4), 0.2f);
  b.finish(0.89f);
  return b;
}

MonoBuffer lightning() {
  MonoBuffer b(0.9f);
  Rng rng(121);
  // Crackles: short bright bursts at random moments, on a buzzing arc.
  for (int i = 0; i < 14; ++i) {
    const float pitch = 4000.f + 3000.f * rng.unit();
    addNoise(b, rng.unit() * 0.6f, 0.05f, pitch, 2000.f, 1.5f, 0.01f, 0.8f, static_cast<uint32_t>(130 + i));
  }
  addGlide(b, 0.f, 0.8f, Wave::Saw, 90.f, 70.f, 0.3f, 0.3f);
  b.finish(0.89f);
  return b;
}

// [SECTION] win jingles

/// A brassy note: a saw and a square a fifth apart under a soft attack.
void addHorn(MonoBuffer& b, float start, float length, float hz, float gain) {
  Oscillator saw(Wave::Saw), square(Wave::Square), sub(Wave::Triangle);
  StateVariableFilter filter;
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t count = static_cast<size_t>(length * kSampleRate);
  for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float attack = std::min(1.f, t / 0.025f);
    const float release = std::min(1.f, (length - t) / 0.08f);
    const float env = attack * std::max(0.f, release) * (0.75f + 0.25f * std::exp(-t * 6.f));
    // The brightness opens with the attack and closes a little as the note holds.
    const float cutoff = 900.f + 3200.f * attack * std::exp(-t * 2.f);
    const float v = filter.tick(saw.tick(hz) + 0.4f * square.tick(hz * 1.5f), cutoff, 1.2f).low + 0.5f * sub.tick(hz * 0.5f);
    b.samples[first + i] += gain * env * v;
  }
}

/// Coins tinkling down over `length` seconds.
void addShimmer(MonoBuffer& b, float start, float length, int coins, uint32_t seed, float gain) {
  Rng rng(seed);
  const int pentatonic[] = {84, 86, 88, 91, 93, 96};
  for (int i = 0; i < coins; ++i) {
    const float at = start + length * static_cast<float>(i) / static_cast<float>(coins) + rng.unit() * 0.04f;
    const float loud = gain * (0.5f + 0.5f * rng.unit());
    addCoin(b, at, midiToHz(static_cast<float>(pentatonic[rng.below(6)])), loud);
  }
}

/// BIG WIN: a bright rising arpeggio onto a ringing top note, and a few coins.
MonoBuffer winBig() {
  MonoBuffer b(1.4f);
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const float hz = midiToHz(static_cast<float>(run[i]));
    const float len = i == 3 ? 0.7f : 0.1f;
    addGlide(b, 0.08f * static_cast<float>(i), len, Wave::Square, hz, hz, i == 3 ? 0.3f : 0.07f, 0.2f);
    addBell(b, 0.08f * static_cast<float>(i), hz * 2.f, 0.12f, 0.3f);
  }
  addShimmer(b, 0.3f, 0.6f, 6, 201, 0.35f);
  b.finish(0.89f);
  return b;
}

/// SUPER WIN: a quicker, longer run, a held major chord on horns, more coins and a swish.
MonoBuffer winSuper() {
  MonoBuffer b(2.1f);
  const int run[] = {67, 72, 76, 79, 84, 88};
  for (int i = 0; i < 6; ++i) {
    const float hz = midiToHz(static_cast<float>(run[i]));
    addGlide(b, 0.06f * static_cast<float>(i), 0.09f, Wave::Square, hz, hz, 0.06f, 0.18f);
    addBell(b, 0.06f * static_cast<float>(i), hz * 2.f, 0.1f, 0.22f);
  }
  const int chord[] = {60, 64, 67, 72};
  for (int note : chord) addHorn(b, 0.4f, 1.2f, midiToHz(static_cast<float>(note)), 0.16f);
  addNoise(b, 0.32f, 0.35f, 800.f, 7000.f, 0.8f, 0.15f, 0.35f, 211, 0.1f);
  addShimmer(b, 0.45f, 1.1f, 12, 212, 0.32f);
  b.finish(0.89f);
  return b;
}

/// MEGA WIN: a drum roll that builds, a fanfare of horn chords (ta-ta-taaa),
/// a cascade of bells, a long shower of coins and a deep thump under the end.
MonoBuffer winMega() {
  MonoBuffer b(2.95f);
  for (int i = 0; i < 16; ++i) {
    const float at = 0.025f * static_cast<float>(i);
    addNoise(b, at, 0.05f, 1800.f, 900.f, 0.9f, 0.02f, 0.25f + 0.04f * static_cast<float>(i),
             static_cast<uint32_t>(222 + i));
  }
  struct Hit {
    float at, length;
    int root;
  };
  const Hit fanfare[] = {{0.42f, 0.14f, 67}, {0.6f, 0.14f, 67}, {0.78f, 1.6f, 72}};
  for (const Hit& h : fanfare) {
    for (int step : {0, 4, 7, 12}) addHorn(b, h.at, h.length, midiToHz(static_cast<float>(h.root + step)), 0.13f);
    addGlide(b, h.at, 0.3f, Wave::Sine, 110.f, 45.f, 0.12f, 0.6f);
  }
  for (int i = 0; i < 10; ++i)
    addBell(b, 0.8f + 0.07f * static_cast<float>(i), midiToHz(static_cast<float>(96 - 2 * (i % 6))), 0.12f, 0.2f);
  addShimmer(b, 0.9f, 1.5f, 26, 223, 0.3f);
  addGlide(b, 0.78f, 1.2f, Wave::Sine, 70.f, 38.f, 0.5f, 0.7f);
  addNoise(b, 0.78f, 1.4f, 6000.f, 2500.f, 0.7f, 0.5f, 0.18f, 224, 0.05f);
  b.finish(0.89f);
  return b;
}

// [SECTION] the table of effects

using Recipe = std::function<MonoBuffer()>;

const std::vector<std::pair<std::string, Recipe>>& recipes() {
  static const std::vector<std::pair<std::string, Recipe>> table = [] {
    std::vector<std::pair<std::string, Recipe>> t = {
        {"sfx_button", button},       {"sfx_coin", coin},
        {"sfx_coins", coins},         {"sfx_item", item},
        {"sfx_levelup", levelUp},     {"sfx_shot_laser", laser},
        {"sfx_shot_vortex", vortex},  {"sfx_net", net},
        {"sfx_catch", caught},        {"sfx_skill_pause", skillPause},
        {"sfx_skill_fast", skillFast}, {"sfx_skill_aim", skillAim},
        {"sfx_skill_fz", skillSideCannons}, {"sfx_skill_super", skillSuper},
        {"sfx_bomb", bomb},           {"sfx_lightning", lightning},
        {"sfx_win_big", winBig},      {"sfx_win_super", winSuper},
        {"sfx_win_mega", winMega},
    };
    for (int n = 1; n <= 7; ++n) t.emplace_back("sfx_shot_" + std::to_string(n), [n] { return shot(n); });
    return t;
  }();
  return table;
}

}  // namespace

std::vector<std::string> effectNames() {
  std::vector<std::string> names;
  for (const auto& entry : recipes()) names.push_back(entry.first);
  return names;
}

bool renderEffect(const std::string& name, std::vector<float>* samples) {
  for (const auto& entry : recipes()) {
    if (entry.first != name) continue;
    *samples = entry.second().samples;
    return true;
  }
  return false;
}

}  // namespace soundgen
