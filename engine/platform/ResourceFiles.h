// Platform service: the files the game reads (its resources, the stored
// resource pack, files named by absolute paths). Paths arrive fully
// resolved: FileUtils walks the search paths and answers from the pack
// before it asks here. Desktop: the file system; Android: the application
// package's assets for relative paths and the file system for absolute ones;
// the web: the files the page fetched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceFiles {
 public:
  virtual ~ResourceFiles() = default;

  /// Whether `path` names a file that can be read (folders, pipes and
  /// devices are not files).
  virtual bool exists(const std::string& path) = 0;
  /// The whole file (an empty file gives an empty vector), or nullopt when
  /// it is missing, not a file, or cannot be read.
  virtual std::optional<std::vector<uint8_t>> read(const std::string& path) = 0;
};

}  // namespace engine
