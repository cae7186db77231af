// MP3 encoding through libmp3lame, with the LAME info tag that tells a
// decoder how many samples the encoder added in front and behind, so that
// decoders that honour it (mpg123, which SDL2_mixer uses) give back exactly
// the samples that went in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct Mp3Options {
  int channels = 1;   ///< 1 mono, 2 interleaved stereo
  int kbps = 96;      ///< constant bit rate
  /// For music loops: the end of the loop is encoded in front of its start
  /// and the start again behind its end, and the tag's delay and padding are
  /// widened to cover both, so the decoded loop is seamless and sample exact.
  bool seamlessLoop = false;
};

/// `samples` are interleaved floats in -1..1 at 44.1 kHz. Returns the file
/// bytes, or empty with a message in `error`.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, const Mp3Options& options, std::string* error);

/// Where the LAME tag's encoder delay and padding live in a file written by
/// encodeMp3 (found by looking for the "Info"/"Xing" header in the first frame).
struct LameTagFields {
  bool found = false;
  int delay = 0;    ///< samples the decoder drops at the start
  int padding = 0;  ///< samples it drops at the end
  bool crcValid = false;  ///< the tag's own checksum matches its bytes
};
LameTagFields readLameTag(const std::vector<uint8_t>& file);

}  // namespace soundgen
