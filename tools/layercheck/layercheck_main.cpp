// layercheck ROOT: fails (exit 1) when an include points against the layer
// order, a platform library is included below the hosts (SDL) or outside the
// web host (emscripten), or the engine's folders include each other in a
// cycle; run by CTest.
#include <cstdio>
#include <string>

#include "tools/layercheck/LayerCheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: layercheck ROOT\n", stderr);
    return 2;
  }
  const auto includes = layercheck::scanTree(argv[1]);
  auto problems = layercheck::findUpwardIncludes(includes);
  for (std::string& p : layercheck::findPlatformIncludes(includes)) problems.push_back(std::move(p));
  for (std::string& cycle : layercheck::findEngineCycles(includes)) problems.push_back(std::move(cycle));
  for (const std::string& p : problems) std::fprintf(stderr, "layercheck: %s\n", p.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "layercheck: %zu problem(s) in %zu includes\n", problems.size(), includes.size());
    return 1;
  }
  std::printf("layercheck: %zu includes follow the layer order, platform libraries stay in the hosts;"
              " the engine's folders form no cycle\n",
              includes.size());
  return 0;
}
