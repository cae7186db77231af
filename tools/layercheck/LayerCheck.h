// Checks that #include lines follow the code's layer order and that the
// engine's own folders form a graph without cycles. Layers, top first:
// host -> app -> ui/game -> data -> gex -> engine; game/ may include ui/,
// ui/ never includes game/. tests/, bench/, fuzz/ and tools/ drive the whole
// game from outside, so they may include any layer, but no layer includes them.
// Platform libraries stay at the edge: SDL only in the hosts (never under
// engine/, gex/, data/, game/, ui/ or app/), emscripten only in host/web/.
#pragma once

#include <string>
#include <vector>

namespace layercheck {

/// One quoted #include found in a source file.
struct IncludeLine {
  std::string file;    ///< path relative to the repository root, e.g. "engine/scene/Node.cpp"
  int line = 0;        ///< 1-based
  std::string target;  ///< the included path, e.g. "engine/director/Director.h" or "SDL.h"
  bool angled = false; ///< written <...>: a system or library header, not ours
};

/// Every #include of every .h/.cpp file under the layer folders of `root`.
std::vector<IncludeLine> scanTree(const std::string& root);
/// The #include lines of one file's text (the file named `file`), quoted and angled.
std::vector<IncludeLine> scanText(const std::string& file, const std::string& text);

/// One message per quoted include that points against the layer order.
std::vector<std::string> findUpwardIncludes(const std::vector<IncludeLine>& includes);
/// One message per include of a platform library where it may not be: an
/// SDL header in a layer below the hosts, an emscripten header outside host/web/.
std::vector<std::string> findPlatformIncludes(const std::vector<IncludeLine>& includes);
/// One message per cycle between engine folders (engine/base, engine/scene, ...),
/// naming one include for every step of the cycle.
std::vector<std::string> findEngineCycles(const std::vector<IncludeLine>& includes);

}  // namespace layercheck
