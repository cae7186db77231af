// inflateBytes in the browser build, which has no zlib: stb_image's own
// inflater (the one it decodes PNG data with) after the gzip or zlib wrapper.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Inflate.h"

namespace engine {
namespace {

constexpr int kMostInflated = 64 << 20;  // no particle image is this large

/// Length of a gzip member's header (RFC 1952), 0 when the bytes are no gzip.
size_t gzipHeaderLength(const std::vector<uint8_t>& in) {
  if (in.size() < 18 || in[0] != 0x1F || in[1] != 0x8B || in[2] != 8) return 0;
  const uint8_t flags = in[3];
  size_t at = 10;
  if (flags & 0x04) {  // extra field
    if (at + 2 > in.size()) return 0;
    at += 2 + (in[at] | (in[at + 1] << 8));
  }
  for (uint8_t zeroEnded : {uint8_t{0x08}, uint8_t{0x10}}) {  // file name, comment
    if (!(flags & zeroEnded)) continue;
    while (at < in.size() && in[at] != 0) ++at;
    ++at;
  }
  if (flags & 0x02) at += 2;  // header checksum
  return at + 8 <= in.size() ? at : 0;
}

}  // namespace

std::vector<uint8_t> inflateBytes(const std::vector<uint8_t>& in) {
  int outLength = 0;
  char* raw = nullptr;
  if (const size_t header = gzipHeaderLength(in)) {
    // The deflate stream, less the trailing CRC-32 and size.
    raw = stbi_zlib_decode_noheader_malloc(reinterpret_cast<const char*>(in.data() + header),
                                           static_cast<int>(in.size() - header - 8), &outLength);
  } else if (!in.empty()) {
    raw = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(in.data()), static_cast<int>(in.size()), &outLength);
  }
  std::unique_ptr<char, void (*)(void*)> owned(raw, std::free);
  if (!raw || outLength <= 0 || outLength > kMostInflated) return {};
  return std::vector<uint8_t>(raw, raw + outLength);
}

}  // namespace engine
