// The layout previewer of the desktop program: shows one layout or action
// file over the sea, rebuilds it when the file changes on disk, and can print
// what the layout loader registered (names, kinds, placement) as JSON.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
class Node;
}

namespace host {

struct PreviewOptions {
  /// Resource name ("gres/ui/box_shop.gui") or absolute path; empty = no preview.
  std::string file;
  /// Print the registered names as JSON instead of drawing.
  bool dump = false;
  std::string error;
  bool active() const { return !file.empty(); }
};

/// Takes "--preview FILE" and "--dump" out of `args` (the rest goes to the
/// ordinary option parser).
PreviewOptions extractPreviewOptions(std::vector<std::string>& args);
/// Usage lines of the two options.
const char* previewUsage();

/// The default resource folder next to the program (bin/../res) when it exists.
std::string defaultResourceDir();

class PreviewScene : public engine::Scene {
 public:
  /// Loads the game's start-up resources and tables, then the file.
  static PreviewScene* create(const std::string& file);
  /// What keeps `file` from being previewed ("no such file", "line 3: ..."),
  /// or "" when it is a JSON document the loaders can read.
  static std::string fileProblem(const std::string& file);

  /// One JSON array: every registered name in registration order with its
  /// node's kind and placement.
  std::string dumpJson() const;

  void update(float dt) override;

 private:
  bool initWithFile(const std::string& file);
  /// Drops the cached documents and builds the file again.
  void reload();
  /// Sample rows in the lists of the shop and upgrade dialogs.
  void fillSampleRows();
  /// Last change time of the file on disk; 0 when it cannot be read.
  long long fileStamp() const;

  std::string _file;
  std::string _fullPath;
  engine::Node* _holder = nullptr;  ///< parent of the loaded layout (a child of the scene)
  /// Registered names in the order the loader registered them.
  std::vector<std::string> _order;
  std::map<std::string, std::string> _types;  ///< registered name -> the element's "type"
  long long _stamp = 0;
  float _sinceCheck = 0.f;
};

}  // namespace host
