// Feeds arbitrary bytes to the resource pack reader: once as unmasked
// content (index walk and entry copies), once as a stored pack (decipher,
// unmask, load). Every entry kept must lie inside the content it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/ResourcePack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const engine::PackEntry& entry : engine::ResourcePack::parseIndex(data, size)) {
    if (uint64_t(entry.offset) + entry.size > size) std::abort();
  }
  const std::vector<uint8_t> stored(data, data + size);
  const auto pack = engine::ResourcePack::fromStored(stored, "fuzz pack key 17c", 0x5A);
  if (pack) {
    pack->forEachFile([size](const std::string&, engine::PackedBytes file) {
      if (file.size > size) std::abort();
    });
  }
  return 0;
}
