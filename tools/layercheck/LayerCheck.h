// Checks that #include lines follow the code's layer order and that the
// engine's own folders form a graph without cycles. Layers, top first:
// host -> app -> ui/game -> data -> gex -> engine; game/ may include ui/,
// ui/ never includes game/. tests/, bench/, fuzz/ and tools/ drive the whole
// game from outside, so they may include any layer, but no layer includes them.
#pragma once

#include <string>
#include <vector>

namespace layercheck {

/// One quoted #include found in a source file.
struct IncludeLine {
  std::string file;    ///< path relative to the repository root, e.g. "engine/scene/Node.cpp"
  int line = 0;        ///< 1-based
  std::string target;  ///< the quoted path, e.g. "engine/director/Director.h"
};

/// Every quoted #include of every .h/.cpp file under the layer folders of `root`.
std::vector<IncludeLine> scanTree(const std::string& root);
/// The quoted #include lines of one file's text (the file named `file`).
std::vector<IncludeLine> scanText(const std::string& file, const std::string& text);

/// One message per include that points against the layer order.
std::vector<std::string> findUpwardIncludes(const std::vector<IncludeLine>& includes);
/// One message per cycle between engine folders (engine/base, engine/scene, ...),
/// naming one include for every step of the cycle.
std::vector<std::string> findEngineCycles(const std::vector<IncludeLine>& includes);

}  // namespace layercheck
