// Inflating the gzip- or zlib-wrapped deflate data that particle
// descriptions embed their images in. The desktop build inflates with zlib
// (InflateZlib.cpp); the browser build, which has no zlib, brings its own.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The inflated bytes of gzip or zlib data; empty when it is neither, is
/// damaged, or would inflate past 64 MB (no particle image is that large).
std::vector<uint8_t> inflateBytes(const std::vector<uint8_t>& in);

}  // namespace engine
