// The two background tracks: a small step sequencer that plays a bass, an
// arpeggio, a lead, a pad, soft drums and bubbles over a chord per bar, in
// sections that each play their own way (a theme that comes back, its
// answer, a bridge at half pace, a breath), and renders the whole piece of
// over a minute and a half as one seamless loop (sound that rings past the
// last bar is wrapped onto the first, so the end flows into the start).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace soundgen {

/// Names of the tracks the generator knows (file names without ".mp3").
std::vector<std::string> musicNames();
/// Renders interleaved stereo samples of exactly a whole number of bars;
/// false when the name is unknown. `loopFrames` gets the loop length.
bool renderMusic(const std::string& name, std::vector<float>* interleaved, size_t* loopFrames);

}  // namespace soundgen
