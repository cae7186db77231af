/*
 * Each function passes its argument unchanged to the shared FileUtils and returns the answer as it
 * comes, so a missing file is left for the caller to handle.
 */
#include "engine/render/ResourceData.h"

#include "engine/platform/FileUtils.h"

namespace engine {

std::vector<uint8_t> readResourceData(const std::string& name) {
  return FileUtils::getInstance()->getDataFromFile(name);
}

std::string resolveResourcePath(const std::string& name) {
  return FileUtils::getInstance()->fullPathForFilename(name);
}

std::optional<std::vector<uint8_t>> readResolvedResourceData(const std::string& fullPath) {
  return FileUtils::getInstance()->readResolvedFile(fullPath);
}

// The bytes reach the caller only inside `use`; whatever is needed afterwards must be copied out
// there.
bool withResolvedResourceData(const std::string& fullPath,
                              const std::function<void(const uint8_t* data, size_t size)>& use) {
  return FileUtils::getInstance()->withResolvedFile(fullPath, use);
}

}  // namespace engine
