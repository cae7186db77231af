// inflateBytes over zlib (the desktop build).
#include <zlib.h>

#include "engine/render/Inflate.h"

namespace engine {

std::vector<uint8_t> inflateBytes(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out;
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return out;  // 32: detect gzip or zlib headers
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  uint8_t buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    zs.next_out = buffer;
    zs.avail_out = sizeof(buffer);
    status = inflate(&zs, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.insert(out.end(), buffer, buffer + (sizeof(buffer) - zs.avail_out));
    if (out.size() > (64u << 20)) break;  // no particle image is this large
  }
  inflateEnd(&zs);
  if (status != Z_STREAM_END) out.clear();
  return out;
}

}  // namespace engine
