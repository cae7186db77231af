// [SECTION] the loop buffer: every write wraps around the loop's length
// [SECTION] voices: bass, pluck, lead, pad, bell, drums, bubbles
// [SECTION] the melody maker
// [SECTION] songs: chords, tempo and the parts each plays
// [SECTION] mixing: echo, pan, saturation and level
#include "tools/soundgen/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

// [SECTION] the loop buffer

class Loop {
 public:
  size_t frames = 0;
  std::vector<float> left, right;

  explicit Loop(size_t n) : frames(n), left(n, 0.f), right(n, 0.f) {}
  void add(size_t frame, float value, float pan) {  // pan -1 left .. 1 right
    if (pan != _pan) {  // a note keeps its pan, so the gains are worked out once per note
      const float angle = (pan + 1.f) * kPi * 0.25f;
      _gainLeft = std::cos(angle);
      _gainRight = std::sin(angle);
      _pan = pan;
    }
    const size_t at = frame % frames;
    left[at] += value * _gainLeft;
    right[at] += value * _gainRight;
  }

 private:
  float _pan = 0.f, _gainLeft = std::cos(kPi * 0.25f), _gainRight = std::sin(kPi * 0.25f);
};

/// Where a note is heard: its loop, its first frame and its pan.
struct Place {
  Loop* loop;
  size_t frame;
  float pan;
};

// [SECTION] voices

/// Round bass: saw plus a square an octave down, through a low pass that
/// closes after the attack.
void bass(const Place& p, float seconds, float note, float gain) {
  Oscillator saw(Wave::Saw), sub(Wave::Square);
  StateVariableFilter filter;
  const Adsr env{0.004f, 0.18f, 0.55f, 0.06f};
  const float hz = midiToHz(note);
  const size_t n = static_cast<size_t>(env.length(seconds) * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float cutoff = 300.f + 1400.f * std::exp(-t * 18.f);
    const float v = filter.tick(0.6f * saw.tick(hz) + 0.4f * sub.tick(hz * 0.5f), cutoff, 1.2f).low;
    p.loop->add(p.frame + i, gain * env.level(t, seconds) * v, p.pan);
  }
}

/// Plucked arpeggio note: a narrow pulse with a quickly closing filter.
void pluck(const Place& p, float note, float gain, float brightness) {
  Oscillator osc(Wave::Pulse25), osc2(Wave::Saw);
  StateVariableFilter filter;
  const float hz = midiToHz(note);
  const size_t n = static_cast<size_t>(0.6f * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float cutoff = hz + brightness * std::exp(-t * 14.f);
    const float v = filter.tick(osc.tick(hz) + 0.4f * osc2.tick(hz * 1.004f), cutoff, 1.5f).low;
    p.loop->add(p.frame + i, gain * decayEnvelope(t, 0.13f) * v, p.pan);
  }
}

/// Singing lead: triangle and a soft square with a vibrato that sets in late.
void lead(const Place& p, float seconds, float note, float gain, bool squareLead) {
  Oscillator tri(Wave::Triangle), sq(Wave::Square), lfo(Wave::Sine);
  StateVariableFilter filter;
  const Adsr env{0.012f, 0.12f, 0.75f, 0.12f};
  const size_t n = static_cast<size_t>(env.length(seconds) * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float depth = 0.25f * std::min(1.f, std::max(0.f, (t - 0.15f) / 0.3f));
    const float hz = midiToHz(note + depth * lfo.tick(5.5f));
    const float body = squareLead ? filter.tick(sq.tick(hz), hz * 4.f, 0.9f).low * 0.7f + 0.3f * tri.tick(hz)
                                  : tri.tick(hz) + 0.2f * filter.tick(sq.tick(hz), hz * 2.5f, 0.7f).low;
    p.loop->add(p.frame + i, gain * env.level(t, seconds) * body, p.pan);
  }
}

/// Warm pad chord tone: detuned saws behind a low pass, slow to rise and fall.
void pad(const Place& p, float seconds, float note, float gain) {
  Oscillator a(Wave::Saw, 0.1f), b(Wave::Saw, 0.5f), c(Wave::Saw, 0.8f);
  StateVariableFilter filter;
  const Adsr env{0.35f, 0.3f, 0.8f, 0.5f};
  const float hz = midiToHz(note);
  const size_t n = static_cast<size_t>(env.length(seconds) * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float v = a.tick(hz * 0.996f) + b.tick(hz) + c.tick(hz * 1.005f);
    p.loop->add(p.frame + i, gain * env.level(t, seconds) * filter.tick(v, 900.f, 0.7f).low, p.pan);
  }
}

/// A small glassy bell, the sparkle of light through the water.
void bell(const Place& p, float note, float gain) {
  Oscillator a(Wave::Sine), b(Wave::Sine);
  const float hz = midiToHz(note);
  const size_t n = static_cast<size_t>(1.2f * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float v = a.tick(hz) + 0.3f * b.tick(hz * 3.01f) * decayEnvelope(t, 0.08f);
    p.loop->add(p.frame + i, gain * decayEnvelope(t, 0.3f, 0.001f) * v, p.pan);
  }
}

void kick(const Place& p, float gain) {
  Oscillator osc(Wave::Sine);
  const size_t n = static_cast<size_t>(0.4f * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float hz = 48.f + 110.f * std::exp(-t * 28.f);
    p.loop->add(p.frame + i, gain * decayEnvelope(t, 0.16f, 0.001f) * osc.tick(hz), p.pan);
  }
}

void snare(const Place& p, float gain, uint32_t seed) {
  Rng rng(seed);
  StateVariableFilter filter;
  Oscillator body(Wave::Triangle);
  const size_t n = static_cast<size_t>(0.3f * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float noise = filter.tick(rng.bipolar(), 1900.f, 0.7f).band;
    const float v = noise * decayEnvelope(t, 0.08f) + 0.5f * body.tick(190.f) * decayEnvelope(t, 0.04f);
    p.loop->add(p.frame + i, gain * v, p.pan);
  }
}

void hat(const Place& p, float gain, float tau, uint32_t seed) {
  Rng rng(seed);
  OnePole hp;
  const size_t n = static_cast<size_t>(std::min(0.5f, tau * 8.f) * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    p.loop->add(p.frame + i, gain * decayEnvelope(t, tau, 0.001f) * hp.highpass(rng.bipolar(), 7000.f), p.pan);
  }
}

void bubble(const Place& p, float hz, float gain) {
  Oscillator osc(Wave::Sine);
  const size_t n = static_cast<size_t>(0.09f * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    p.loop->add(p.frame + i, gain * decayEnvelope(t, 0.03f, 0.003f) * osc.tick(hz * (1.f + 12.f * t)), p.pan);
  }
}

// [SECTION] the melody maker

/// A chord as its root (MIDI note) and the notes above it.
struct Chord {
  int root;
  std::vector<int> intervals;
  std::vector<int> tones() const {
    std::vector<int> out{root};
    for (int i : intervals) out.push_back(root + i);
    return out;
  }
};
const std::vector<int> kMajor{4, 7};
const std::vector<int> kMinor{3, 7};

struct MelodyNote {
  int step;    ///< in eighth notes from the phrase start
  int length;  ///< in eighth notes
  int note;
};

bool isChordTone(int note, const Chord& chord) {
  for (int tone : chord.tones())
    if ((note - tone) % 12 == 0) return true;
  return false;
}

/// One phrase over a run of chords (one per bar): rhythm from a small set of
/// bar patterns, notes that move mostly by step, chord tones on the beats,
/// and a long chord tone to close.
std::vector<MelodyNote> makePhrase(Rng& rhythmRng, Rng& rng, const std::vector<Chord>& chords,
                                   const std::vector<int>& scale, int low, int high, int* previous) {
  static const std::vector<std::vector<int>> rhythms = {
      {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 2, 2}, {2, 2, 1, 1, 2}, {1, 1, 2, -2, 2}, {2, -1, 1, 4}};
  std::vector<int> pitches;
  for (int n = low; n <= high; ++n)
    if (std::find(scale.begin(), scale.end(), ((n % 12) + 12) % 12) != scale.end()) pitches.push_back(n);
  std::vector<MelodyNote> out;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const bool last = bar + 1 == chords.size();
    const std::vector<int>& rhythm = last ? std::vector<int>{2, 2, 4} : rhythms[rhythmRng.below(static_cast<int>(rhythms.size()))];
    int step = static_cast<int>(bar) * 8;
    for (size_t k = 0; k < rhythm.size(); ++k) {
      const int length = rhythm[k];
      if (length < 0) {
        step -= length;
        continue;
      }
      const bool onBeat = step % 2 == 0;
      const bool closing = last && k + 1 == rhythm.size();
      int best = *previous;
      float bestScore = 1e9f;
      for (int candidate : pitches) {
        if ((onBeat || closing) && !isChordTone(candidate, chords[bar])) continue;
        if (closing && (candidate - chords[bar].root) % 12 != 0 && (candidate - chords[bar].root - 4) % 12 != 0 &&
            (candidate - chords[bar].root - 3) % 12 != 0)
          continue;
        // The phrase rises to a peak in its middle and comes back down.
        const float position = static_cast<float>(step) / static_cast<float>(8 * chords.size());
        const float target = static_cast<float>(low + high) * 0.5f - 3.f + 7.f * std::sin(kPi * position);
        const int leap = std::abs(candidate - *previous);
        float score = 0.5f * static_cast<float>(leap) + 0.6f * std::fabs(static_cast<float>(candidate) - target) +
                      rng.unit() * 3.f;
        if (leap == 0) score += 3.5f;  // avoid droning on one note
        if (leap > 7) score += 6.f;
        if (score < bestScore) {
          bestScore = score;
          best = candidate;
        }
      }
      out.push_back({step, length, best});
      *previous = best;
      step += length;
    }
  }
  return out;
}

// [SECTION] songs

/// What plays in a part of a song. The melody of a section comes from its
/// theme: sections of one theme sing the same tune, so it comes back.
struct Arrangement {
  float drums = 1.f;      ///< level of kick, snare and hats (0: none)
  bool halftime = false;  ///< kick and snare at half the pace
  bool bass = true;
  bool arp = true;
  bool lead = true;
  int leadOctave = 0;     ///< the tune an octave up (+1) or down (-1)
  float padLevel = 1.f;
  bool bells = true;
  uint32_t theme = 0;     ///< the tune's seed
};

/// A run of bars (one chord each) played one way.
struct Section {
  std::vector<struct Chord> bars;
  Arrangement play;
};

struct Song {
  int bpm;
  std::vector<Section> sections;
  std::vector<int> scale;        ///< pitch classes of the key
  uint32_t seed;
  bool drivingBass;              ///< eighth-note octaves instead of root-fifth
  bool squareLead;
  bool sixteenthHats;
  std::vector<int> arpPattern;   ///< indexes into the chord tones (+3 = octave up), one per sixteenth
  /// Bars at the start that swell in from a softer level; the last bar eases
  /// down to the same level, so the loop still joins without a step.
  int introBars = 0;

  int barCount() const {
    int n = 0;
    for (const Section& sec : sections) n += static_cast<int>(sec.bars.size());
    return n;
  }
};

/// Concatenates runs of chords.
std::vector<Chord> join(std::initializer_list<const std::vector<Chord>*> parts) {
  std::vector<Chord> out;
  for (const auto* part : parts) out.insert(out.end(), part->begin(), part->end());
  return out;
}

Song openingSong() {
  const int C = 48, D = 50, E = 52, F = 53, G = 55, A = 57, Bb = 58;
  Song s;
  s.bpm = 120;  // one bar = 2 s = 88200 frames; 48 bars = 96 s
  const std::vector<Chord> verse{{C, kMajor}, {A, kMinor}, {F, kMajor}, {G, kMajor},
                                 {C, kMajor}, {A, kMinor}, {F, kMajor}, {G, kMajor}};
  const std::vector<Chord> turn{{F, kMajor}, {G, kMajor}, {E, kMinor}, {A, kMinor},
                                {D, kMinor}, {G, kMajor}, {C, kMajor}, {G, kMajor}};
  const std::vector<Chord> bridge{{A, kMinor}, {F, kMajor}, {C, kMajor}, {G, kMajor},
                                  {A, kMinor}, {F, kMajor}, {Bb, kMajor}, {G, kMajor}};
  const std::vector<Chord> calm{{F, kMajor}, {C, kMajor}, {F, kMajor}, {G, kMajor}};
  Arrangement intro;  // water and light: pad, arpeggio and bells only
  intro.drums = 0.f;
  intro.bass = false;
  intro.lead = false;
  intro.theme = 1;
  Arrangement main;
  main.theme = 1;
  Arrangement answer = main;
  answer.theme = 2;
  Arrangement lift = main;  // the bridge: the tune up an octave, the drums at half pace
  lift.halftime = true;
  lift.leadOctave = 1;
  lift.theme = 3;
  Arrangement breath = intro;  // a breath before the theme comes back
  breath.arp = false;
  breath.padLevel = 1.3f;
  Arrangement outro = main;  // winds down into the intro again
  outro.drums = 0.6f;
  outro.theme = 2;
  s.sections = {{join({&calm}), intro},   {join({&verse}), main},  {join({&turn}), answer},
                {join({&bridge}), lift},  {join({&calm}), breath}, {join({&verse}), main},
                {join({&turn}), outro}};
  s.scale = {0, 2, 4, 5, 7, 9, 11};
  s.seed = 1101;
  s.drivingBass = false;
  s.squareLead = false;
  s.sixteenthHats = false;
  s.arpPattern = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 4, 3, 2, 1};
  s.introBars = 1;  // the title opens softly instead of on a full downbeat
  return s;
}

Song sceneSong() {
  const int C = 48, D = 50, E = 52, G = 55, A = 57, B = 47;
  Song s;
  s.bpm = 125;  // one bar = 84672 frames; 48 bars = 92.16 s
  const std::vector<Chord> a{{E, kMinor}, {C, kMajor}, {G, kMajor}, {D, kMajor}};
  const std::vector<Chord> b{{C, kMajor}, {D, kMajor}, {B, kMinor}, {E, kMinor}};
  const std::vector<Chord> c{{A, kMinor}, {C, kMajor}, {E, kMinor}, {D, kMajor}};
  const std::vector<Chord> lift{{C, kMajor}, {D, kMajor}, {E, kMinor}, {E, kMinor}};
  Arrangement hunt;
  hunt.theme = 1;
  Arrangement chase = hunt;
  chase.theme = 2;
  Arrangement deep;  // under the surface: soft half-pace drums, the tune low, no arpeggio
  deep.drums = 0.3f;
  deep.halftime = true;
  deep.arp = false;
  deep.leadOctave = -1;
  deep.bells = true;
  deep.padLevel = 1.2f;
  deep.theme = 3;
  Arrangement rise = hunt;  // the theme again, high
  rise.leadOctave = 1;
  rise.theme = 1;
  Arrangement breakdown;  // drums and bass alone for a moment, then back in
  breakdown.drums = 0.8f;
  breakdown.lead = false;
  breakdown.arp = false;
  breakdown.theme = 4;
  s.sections = {{join({&a, &a}), hunt},   {join({&b, &a}), chase},  {join({&c, &c}), deep},
                {join({&lift}), breakdown}, {join({&a}), breakdown}, {join({&a, &b}), rise},
                {join({&a, &a}), hunt}};
  s.scale = {7, 9, 11, 0, 2, 4, 6};
  s.seed = 2202;
  s.drivingBass = true;
  s.squareLead = true;
  s.sixteenthHats = true;
  s.arpPattern = {0, 2, 1, 3, 0, 2, 1, 3, 4, 2, 3, 1, 2, 0, 1, 2};
  return s;
}

/// Frames from the loop start to a sixteenth step (rounded, so the steps are
/// spread over exactly whole bars).
size_t frameOfStep(const Song& song, double sixteenths) {
  const double framesPerSixteenth = 60.0 / song.bpm / 4.0 * kSampleRate;
  return static_cast<size_t>(std::llround(sixteenths * framesPerSixteenth));
}

void renderSong(const Song& song, Loop& dry, Loop& wet) {
  const float sixteenth = 60.f / static_cast<float>(song.bpm) / 4.f;
  Rng rng(song.seed);
  int firstBar = 0;
  for (const Section& section : song.sections) {
    const Arrangement& play = section.play;
    const int barCount = static_cast<int>(section.bars.size());
    // Melody: phrases of four bars; the second phrase of each eight answers
    // the first in the same rhythm with notes of its own. Sections of one
    // theme draw the same phrases, so the tune comes back.
    if (play.lead) {
      int themePrevious = 72;
      for (int phrase = 0; phrase * 4 < barCount; ++phrase) {
        const std::vector<Chord> chords(section.bars.begin() + phrase * 4,
                                        section.bars.begin() + std::min(barCount, phrase * 4 + 4));
        Rng rhythmRng(song.seed * 31u + play.theme * 1009u + static_cast<uint32_t>(phrase / 2));
        Rng pitchRng(song.seed * 57u + play.theme * 2003u + static_cast<uint32_t>(phrase));
        for (const MelodyNote& m : makePhrase(rhythmRng, pitchRng, chords, song.scale, 67, 84, &themePrevious)) {
          const double start = (firstBar + phrase * 4) * 16.0 + m.step * 2;
          lead(Place{&wet, frameOfStep(song, start), 0.1f}, sixteenth * 2.f * static_cast<float>(m.length) * 0.9f,
               static_cast<float>(m.note + 12 * play.leadOctave), song.squareLead ? 0.16f : 0.22f, song.squareLead);
        }
      }
    }
    for (int i = 0; i < barCount; ++i) {
      const int bar = firstBar + i;
      const Chord& chord = section.bars[i];
      const double barStep = bar * 16.0;
      const bool fillBar = i == barCount - 1;
      // Pad: the chord held through the bar.
      for (int tone : chord.tones())
        pad(Place{&dry, frameOfStep(song, barStep), tone % 2 ? -0.4f : 0.4f}, sixteenth * 15.f,
            static_cast<float>(tone + 12), 0.035f * play.padLevel);
      // Bass.
      for (int step = 0; step < 16 && play.bass; step += 2) {
        int note = chord.root - 12;
        if (song.drivingBass && !play.halftime) note += (step % 4 == 2) ? 12 : 0;
        else if (step % 8 == 6) note += 7;
        else if (step % 4 != 0) continue;
        bass(Place{&dry, frameOfStep(song, barStep + step), 0.f},
             sixteenth * (song.drivingBass && !play.halftime ? 1.6f : 3.2f), static_cast<float>(note), 0.34f);
      }
      // Arpeggio on sixteenths, panned from side to side.
      std::vector<int> tones = chord.tones();
      for (int step = 0; step < 16 && play.arp; ++step) {
        const int index = song.arpPattern[step];
        const int note = tones[index % 3] + 12 * (1 + index / 3) + 12;
        pluck(Place{&wet, frameOfStep(song, barStep + step), step % 2 ? 0.45f : -0.45f}, static_cast<float>(note),
              step % 4 == 0 ? 0.11f : 0.075f, 1500.f);
      }
      // Drums: kick on the beats of a bar's halves, soft backbeat, hats; at
      // half pace the kick falls on the bar and its middle, the snare on three.
      const bool drums = play.drums > 0.f && bar >= song.introBars;
      for (int step = 0; step < 16 && drums; ++step) {
        const Place at{&dry, frameOfStep(song, barStep + step), 0.f};
        const float d = play.drums;
        if (play.halftime) {
          if (step == 0 || step == 10) kick(at, 0.55f * d);
          if (step == 8) snare(Place{&dry, at.frame, 0.05f}, 0.22f * d, 500u + static_cast<uint32_t>(bar * 16 + step));
        } else {
          if (step % 8 == 0 || (song.drivingBass && step % 4 == 0) || step == 10) kick(at, 0.55f * d);
          if (step % 8 == 4) snare(Place{&dry, at.frame, 0.05f}, 0.22f * d, 500u + static_cast<uint32_t>(bar * 16 + step));
        }
        if (fillBar && step >= 12)
          snare(Place{&dry, at.frame, -0.1f}, (0.1f + 0.03f * (step - 12)) * d, 900u + static_cast<uint32_t>(step));
        const bool hatHere = (song.sixteenthHats && !play.halftime) || step % 2 == 0;
        if (hatHere)
          hat(Place{&dry, at.frame, 0.3f}, (step % 4 == 2 ? 0.09f : 0.05f) * d, step % 8 == 6 ? 0.09f : 0.025f,
              700u + static_cast<uint32_t>(bar * 16 + step));
      }
      // Sparkle and bubbles now and then.
      if (bar % 2 == 1 && play.bells) {
        const int note = tones[rng.below(3)] + 36;
        bell(Place{&wet, frameOfStep(song, barStep + 8 + 2 * rng.below(4)), rng.bipolar() * 0.7f},
             static_cast<float>(note), 0.07f);
      }
      for (int k = rng.below(3); k > 0; --k) {
        const float hz = 350.f + 500.f * rng.unit();
        bubble(Place{&dry, frameOfStep(song, barStep + rng.unit() * 16.0), rng.bipolar() * 0.8f}, hz, 0.05f);
      }
    }
    firstBar += barCount;
  }
}

// [SECTION] mixing

/// Ping-pong echo over the loop, run until it settles so its tail in front
/// of the first bar is the echo of the last ones.
void addEcho(const Loop& wet, Loop& out, size_t delayFrames, float feedback, float mix) {
  const size_t n = wet.frames;
  std::vector<float> echoL(n, 0.f), echoR(n, 0.f);
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const size_t from = (i + n - delayFrames % n) % n;
      // The left echo feeds the right and back, so repeats swing across.
      const float l = (wet.left[from] + echoR[from]) * feedback;
      const float r = (wet.right[from] + echoL[from]) * feedback;
      echoL[i] = l;
      echoR[i] = r;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    out.left[i] += wet.left[i] + mix * echoL[i];
    out.right[i] += wet.right[i] + mix * echoR[i];
  }
}

}  // namespace

std::vector<std::string> musicNames() { return {"bgm_opening", "bgm_scene2"}; }

bool renderMusic(const std::string& name, std::vector<float>* interleaved, size_t* loopFrames) {
  Song song;
  if (name == "bgm_opening") song = openingSong();
  else if (name == "bgm_scene2") song = sceneSong();
  else return false;
  const size_t frames = frameOfStep(song, static_cast<double>(song.barCount()) * 16.0);
  Loop dry(frames), wet(frames);
  renderSong(song, dry, wet);
  addEcho(wet, dry, frameOfStep(song, 3.0), 0.38f, 0.55f);

  if (song.introBars > 0) {
    // Swell in over the intro bars and ease down over the last bar: both
    // ends meet at the same level.
    const double in = static_cast<double>(frameOfStep(song, song.introBars * 16.0));
    const double out = static_cast<double>(frameOfStep(song, 16.0));
    for (size_t i = 0; i < frames; ++i) {
      const double fromEnd = static_cast<double>(frames - i);
      const double k = std::min({1.0, i / in, fromEnd / out});
      const float level = static_cast<float>(0.45 + 0.55 * k * k * (3 - 2 * k));
      dry.left[i] *= level;
      dry.right[i] *= level;
    }
  }
  // Narrow pulses and the kick's envelope leave an offset in the sum; a
  // blocker run twice round the loop removes it with its state wrapped, so
  // the end still flows into the start.
  for (std::vector<float>* channel : {&dry.left, &dry.right}) {
    DcBlocker dc;
    for (int pass = 0; pass < 2; ++pass)
      for (float& v : *channel) {
        const float blocked = dc.tick(v);
        if (pass == 1) v = blocked;
      }
  }
  float peak = 0.f;
  double energy = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    dry.left[i] = softClip(dry.left[i] * 1.2f);
    dry.right[i] = softClip(dry.right[i] * 1.2f);
    peak = std::max({peak, std::fabs(dry.left[i]), std::fabs(dry.right[i])});
    energy += static_cast<double>(dry.left[i]) * dry.left[i] + static_cast<double>(dry.right[i]) * dry.right[i];
  }
  // Music sits under the effects: its average level is set well below theirs.
  const float rms = static_cast<float>(std::sqrt(energy / (2.0 * static_cast<double>(frames))));
  float gain = rms > 0.f ? dbToGain(kMusicLoudnessDb) / rms : 0.f;
  if (peak * gain > 0.89f) gain = 0.89f / peak;
  // The file starts a few milliseconds before the first downbeat: every
  // part strikes its first note on it, and the loop's seam is better in the
  // ringing just before, where the end flows on, than on the notes' edges.
  const size_t lead = std::min(frames, static_cast<size_t>(kSampleRate / 100));
  interleaved->resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const size_t from = (i + frames - lead) % frames;
    (*interleaved)[2 * i] = dry.left[from] * gain;
    (*interleaved)[2 * i + 1] = dry.right[from] * gain;
  }
  *loopFrames = frames;
  return true;
}

}  // namespace soundgen
