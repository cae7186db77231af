// The desktop's resource files: the file system, paths as they are.
#pragma once

#include "engine/platform/ResourceFiles.h"

namespace host {

class DesktopFiles : public engine::ResourceFiles {
 public:
  bool exists(const std::string& path) override;
  /// One open and one fstat: folders, pipes and devices are not files to
  /// read (a pipe cannot hold the open); a file is read up to the size it
  /// had when it was opened.
  std::optional<std::vector<uint8_t>> read(const std::string& path) override;

  /// The build's folder `name` beside the program's own (bin/../res,
  /// bin/../pack) when it exists, else "".
  static std::string besideProgram(const std::string& name);
};

}  // namespace host
