#include "engine/render/ResourceData.h"

#if __has_include("engine/platform/FileUtils.h")
#include "engine/platform/FileUtils.h"
#define ENGINE_HAVE_FILE_UTILS 1
#else
#include <fstream>
#include <iterator>
#endif

namespace engine {

#ifdef ENGINE_HAVE_FILE_UTILS
std::vector<uint8_t> readResourceData(const std::string& name) {
  return FileUtils::getInstance()->getDataFromFile(name);
}

std::string resolveResourcePath(const std::string& name) {
  return FileUtils::getInstance()->fullPathForFilename(name);
}
#else
// Until the file utilities exist, resources are plain files.
std::vector<uint8_t> readResourceData(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string resolveResourcePath(const std::string& name) { return name; }
#endif

}  // namespace engine
