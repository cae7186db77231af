// LAME encoding and the info-tag edit that makes music loops sample exact.
#include "tools/soundgen/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

/// Context kept around the loop's seam on each side, in sample frames:
/// two granules, enough for the encoder's overlapping transform to see
/// real music on both sides of the first and last kept samples.
constexpr int kSeamContext = 1152;

/// CRC-16 (polynomial 0x8005, reflected, start 0) as used by the LAME tag.
uint16_t crc16(const uint8_t* data, size_t size) {
  uint16_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001u) : crc >> 1;
  }
  return crc;
}

/// Offsets of the tag parts inside the first frame; 0 when there is no LAME tag.
struct TagLayout {
  size_t delayPos = 0;  ///< three bytes: 12 bits delay, 12 bits padding
  size_t crcPos = 0;    ///< two bytes, big-endian, over every byte before it
};

TagLayout findTag(const std::vector<uint8_t>& file) {
  TagLayout layout;
  // The tag sits in the first frame, right after the side information.
  const size_t limit = std::min<size_t>(file.size(), 64);
  for (size_t at = 0; at + 4 <= limit; ++at) {
    const bool info = std::memcmp(&file[at], "Info", 4) == 0 || std::memcmp(&file[at], "Xing", 4) == 0;
    if (!info) continue;
    // Xing part: id, flags, frames, bytes, 100-byte table, quality = 120 bytes
    // (LAME writes all four optional fields); then the LAME part.
    const size_t lame = at + 120;
    if (lame + 36 > file.size() || std::memcmp(&file[lame], "LAME", 4) != 0) return layout;
    layout.delayPos = lame + 21;
    layout.crcPos = lame + 34;
    return layout;
  }
  return layout;
}

}  // namespace

LameTagFields readLameTag(const std::vector<uint8_t>& file) {
  LameTagFields fields;
  const TagLayout layout = findTag(file);
  if (layout.delayPos == 0) return fields;
  fields.found = true;
  const uint8_t* d = &file[layout.delayPos];
  fields.delay = (d[0] << 4) | (d[1] >> 4);
  fields.padding = ((d[1] & 0x0F) << 8) | d[2];
  const uint16_t stored = static_cast<uint16_t>((file[layout.crcPos] << 8) | file[layout.crcPos + 1]);
  fields.crcValid = crc16(file.data(), layout.crcPos) == stored;
  return fields;
}

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, const Mp3Options& options, std::string* error) {
  const int channels = options.channels == 2 ? 2 : 1;
  const size_t frames = samples.size() / channels;
  if (frames == 0) {
    *error = "no samples";
    return {};
  }
  // The samples actually fed to the encoder (with the seam context around a loop).
  std::vector<float> input;
  int context = 0;
  if (options.seamlessLoop) {
    context = static_cast<int>(std::min<size_t>(kSeamContext, frames));
    input.reserve(samples.size() + 2 * context * channels);
    input.insert(input.end(), samples.end() - context * channels, samples.end());
    input.insert(input.end(), samples.begin(), samples.end());
    input.insert(input.end(), samples.begin(), samples.begin() + context * channels);
  } else {
    input = samples;
  }

  lame_global_flags* lame = lame_init();
  if (!lame) {
    *error = "LAME did not start";
    return {};
  }
  lame_set_num_channels(lame, channels);
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(lame, options.kbps);
  lame_set_VBR(lame, vbr_off);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 1);  // the "Info" tag with delay and padding
  lame_set_write_id3tag_automatic(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    *error = "LAME rejected the settings";
    return {};
  }

  std::vector<uint8_t> out;
  const size_t inputFrames = input.size() / channels;
  constexpr size_t kChunk = 8192;
  std::vector<float> left(kChunk), right(kChunk);
  std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
  for (size_t start = 0; start < inputFrames; start += kChunk) {
    const size_t n = std::min(kChunk, inputFrames - start);
    for (size_t i = 0; i < n; ++i) {
      left[i] = input[(start + i) * channels];
      right[i] = channels == 2 ? input[(start + i) * channels + 1] : left[i];
    }
    // The float interface takes samples scaled to the 16-bit range.
    for (size_t i = 0; i < n; ++i) {
      left[i] = std::clamp(left[i], -1.f, 1.f) * 32767.f;
      right[i] = std::clamp(right[i], -1.f, 1.f) * 32767.f;
    }
    const int written = lame_encode_buffer_float(lame, left.data(), right.data(), static_cast<int>(n),
                                                 buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
      lame_close(lame);
      *error = "LAME failed while encoding";
      return {};
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  if (tail > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

  // LAME left room for its tag in the first frame; fill it in now that the
  // totals are known.
  std::vector<unsigned char> tag(2880);
  const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
  lame_close(lame);
  if (tagSize == 0 || tagSize > out.size()) {
    *error = "LAME wrote no info tag";
    return {};
  }
  std::memcpy(out.data(), tag.data(), tagSize);

  if (context > 0) {
    const TagLayout layout = findTag(out);
    LameTagFields fields = readLameTag(out);
    if (!fields.found || !fields.crcValid) {
      *error = "the LAME tag is not where it was expected";
      return {};
    }
    const int delay = fields.delay + context;
    const int padding = fields.padding + context;
    if (delay > 0xFFF || padding > 0xFFF) {
      *error = "the seam context does not fit the LAME tag";
      return {};
    }
    uint8_t* d = &out[layout.delayPos];
    d[0] = static_cast<uint8_t>(delay >> 4);
    d[1] = static_cast<uint8_t>(((delay & 0x0F) << 4) | (padding >> 8));
    d[2] = static_cast<uint8_t>(padding & 0xFF);
    const uint16_t crc = crc16(out.data(), layout.crcPos);
    out[layout.crcPos] = static_cast<uint8_t>(crc >> 8);
    out[layout.crcPos + 1] = static_cast<uint8_t>(crc & 0xFF);
  }
  return out;
}

}  // namespace soundgen
