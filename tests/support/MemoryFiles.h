// Resource files held in memory by path, as a test's own backend of the
// platform's files (engine::ScopedPlatform installs it).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ResourceFiles.h"

namespace test_support {

class MemoryFiles : public engine::ResourceFiles {
 public:
  /// Full path -> bytes.
  std::map<std::string, std::vector<uint8_t>> files;

  bool exists(const std::string& path) override { return files.count(path) > 0; }
  std::optional<std::vector<uint8_t>> read(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace test_support
