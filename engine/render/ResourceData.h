// The single seam through which render resources (images, sheets, fonts) are
// read: bytes come from the engine's file utilities, so the resource pack works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Bytes of a resource file; empty when it is missing.
std::vector<uint8_t> readResourceData(const std::string& name);
/// Full path of a resource, as the file utilities resolve it (used as cache key).
std::string resolveResourcePath(const std::string& name);
/// Bytes of a resource whose name resolveResourcePath already gave (no second
/// walk over the search paths); nullopt when it is missing.
std::optional<std::vector<uint8_t>> readResolvedResourceData(const std::string& fullPath);
/// Lends a resolved resource's bytes to `use` without a copy where the pack
/// holds them (images are large and only read once); false when missing.
bool withResolvedResourceData(const std::string& fullPath,
                              const std::function<void(const uint8_t* data, size_t size)>& use);

}  // namespace engine
