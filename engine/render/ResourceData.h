// The single seam through which render resources (images, sheets) are read:
// bytes come from the engine's file utilities, so the resource pack works.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Bytes of a resource file; empty when it is missing.
std::vector<uint8_t> readResourceData(const std::string& name);
/// Full path of a resource, as the file utilities resolve it (used as cache key).
std::string resolveResourcePath(const std::string& name);

}  // namespace engine
