// Resource files in the browser build: emscripten's in-memory file system,
// where page/loader.js writes the pack it fetched.
#include <sys/stat.h>

#include <cstdio>

#include "WebHost.h"
#include "engine/platform/ResourceFiles.h"

namespace host::web {
namespace {

// Answers the engine's file requests with stat and stdio, keeping nothing between calls; read asks
// exists first, then copies the file out block by block.
class WebFiles : public engine::ResourceFiles {
 public:
  bool exists(const std::string& path) override {
    struct stat st {};
    // Directories do not count as files.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  std::optional<std::vector<uint8_t>> read(const std::string& path) override {
    if (!exists(path)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 both at the end and on an error; ferror tells them apart, and must be asked
    // before fclose. A partial read is dropped.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
  }
};

}  // namespace

engine::ResourceFiles& resourceFiles() {
  static WebFiles files;
  return files;
}

}  // namespace host::web
