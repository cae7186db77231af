// The include scan and the three rules: layer order between the top folders,
// platform libraries at the edge, no cycles between the engine's folders
// (strongly connected components).
#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace layercheck {
namespace {

namespace fs = std::filesystem;

/// Height of each layer: a file may include its own layer and those below.
/// ui and game share a height; the one allowed sideways step is game -> ui.
const std::map<std::string, int>& layerHeights() {
  // Keyed by name, so loops over this map run alphabetically (app, data, engine, ...) and not by
  // height. That fixes the order of scanTree's results and of the names in belowList.
  static const std::map<std::string, int> heights = {
      {"engine", 0}, {"gex", 1}, {"data", 2}, {"ui", 3}, {"game", 3}, {"app", 4}, {"host", 5}};
  return heights;
}

/// Folders outside the layers that may use every layer but that no layer may use.
const std::set<std::string>& outsideFolders() {
  static const std::set<std::string> outside = {"tests", "bench", "fuzz", "tools"};
  return outside;
}

// Without a slash, find gives npos and the whole string comes back: "SDL.h" stays "SDL.h", which
// matches no layer name.
std::string firstPart(const std::string& path) { return path.substr(0, path.find('/')); }

/// "engine/scene/Node.h" -> "scene"; "" when the path is not under an engine folder.
std::string engineFolder(const std::string& path) {
  if (path.rfind("engine/", 0) != 0) return "";
  const std::string rest = path.substr(7);
  const size_t slash = rest.find('/');
  return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// Both names must be keys of layerHeights(), since at() throws on others; callers check first.
// Equal heights pass, which lets game include ui (3 <= 3), so the opposite direction needs its own
// test ahead of the comparison.
bool allowed(const std::string& from, const std::string& to) {
  if (from == "ui" && to == "game") return false;
  return layerHeights().at(to) <= layerHeights().at(from);
}

// Asks allowed() about each layer, so the message cannot drift from the rule: "ui" gives "data,
// engine, gex", and "engine" gives "no other layer".
std::string belowList(const std::string& from) {
  std::string names;
  for (const auto& [name, height] : layerHeights()) {
    if (name == from || !allowed(from, name)) continue;
    names += names.empty() ? name : ", " + name;
  }
  return names.empty() ? "no other layer" : names;
}

std::string where(const IncludeLine& inc) {
  const std::string target = inc.angled ? "<" + inc.target + ">" : "\"" + inc.target + "\"";
  return inc.file + ":" + std::to_string(inc.line) + ": includes " + target;
}

}  // namespace

// Works line by line without preprocessing, so an include inside an inactive #if is reported too.
// Blanks before and after the # are accepted.
std::vector<IncludeLine> scanText(const std::string& file, const std::string& text) {
  std::vector<IncludeLine> found;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos || line[pos] != '#') continue;
    pos = line.find_first_not_of(" \t", pos + 1);
    if (pos == std::string::npos || line.compare(pos, 7, "include") != 0) continue;
    pos = line.find_first_not_of(" \t", pos + 7);
    // Drops includes named through a macro, and longer words such as include_next, whose next
    // character is neither a quote nor a bracket.
    if (pos == std::string::npos || (line[pos] != '"' && line[pos] != '<')) continue;
    const bool angled = line[pos] == '<';
    const size_t close = line.find(angled ? '>' : '"', pos + 1);
    if (close == std::string::npos) continue;
    // Takes the text between the delimiters: in #include "a/b.h" pos is 9 and close is 15, so 5
    // characters are kept.
    found.push_back({file, number, line.substr(pos + 1, close - pos - 1), angled});
  }
  return found;
}

std::vector<IncludeLine> scanTree(const std::string& root) {
  std::vector<IncludeLine> all;
  for (const auto& [layer, height] : layerHeights()) {
    (void)height;
    const fs::path dir = fs::path(root) / layer;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting keeps the reports stable, as well as the
    // choice of witness in findEngineCycles, which keeps the first include it sees.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // The rules compare prefixes such as "engine/" and "host/web/", so paths must be relative to
      // the root and use forward slashes on every platform.
      const std::string rel = fs::relative(path, root).generic_string();
      for (IncludeLine& inc : scanText(rel, text.str())) all.push_back(std::move(inc));
    }
  }
  return all;
}

std::vector<std::string> findUpwardIncludes(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> problems;
  for (const IncludeLine& inc : includes) {
    if (inc.angled) continue;  // <system> headers are not ours
    const std::string from = firstPart(inc.file);
    const std::string to = firstPart(inc.target);
    // Must come before allowed(), which looks up from with at(). A target whose first part is
    // neither a layer nor an outside folder passes without a message.
    if (!layerHeights().count(from)) continue;
    if (outsideFolders().count(to)) {
      problems.push_back(where(inc) + ": " + from + "/ is a layer and may not use " + to + "/");
    } else if (layerHeights().count(to) && !allowed(from, to)) {
      problems.push_back(where(inc) + ": " + from + "/ may include only " + belowList(from) +
                         " (layers: host -> app -> ui/game -> data -> gex -> engine)");
    }
  }
  return problems;
}

// Unlike the other two rules, this one also looks at angled includes.
std::vector<std::string> findPlatformIncludes(const std::vector<IncludeLine>& includes) {
  // The layers below the hosts take the platform only through the engine's interfaces.
  static const std::set<std::string> belowHosts = {"engine", "gex", "data", "game", "ui", "app"};
  const auto startsWith = [](const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; };
  std::vector<std::string> problems;
  for (const IncludeLine& inc : includes) {
    // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole target is the header
    // name.
    const std::string header = inc.target.substr(inc.target.rfind('/') + 1);
    const bool sdl = startsWith(inc.target, "SDL2/") || startsWith(header, "SDL");
    const bool emscripten = startsWith(inc.target, "emscripten");
    if (sdl && belowHosts.count(firstPart(inc.file))) {
      problems.push_back(where(inc) + ": SDL belongs to the hosts; " + firstPart(inc.file) +
                         "/ uses the platform through the engine's interfaces (engine/platform/Platform.h)");
    } else if (emscripten && !startsWith(inc.file, "host/web/")) {
      problems.push_back(where(inc) + ": emscripten belongs to host/web/");
    }
  }
  return problems;
}

std::vector<std::string> findEngineCycles(const std::vector<IncludeLine>& includes) {
  // Folder graph, with the first include that made each edge as its witness.
  std::map<std::string, std::map<std::string, const IncludeLine*>> edges;
  for (const IncludeLine& inc : includes) {
    const std::string from = engineFolder(inc.file), to = engineFolder(inc.target);
    if (inc.angled || from.empty() || to.empty() || from == to) continue;
    // emplace leaves an existing edge alone, so the first include stays the witness. The pointer
    // refers into includes, which outlives the graph.
    edges[from].emplace(to, &inc);
    // Gives a folder that includes no other its own entry, so edges[v] never inserts while the
    // graph is being walked.
    edges[to];
  }
  // Tarjan's strongly connected components; every component of two or more
  // folders holds at least one cycle.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> components;
  int counter = 0;
  // low[v] is the smallest index found reachable from v through folders still on the stack. For
  // base -> scene -> base, scene gets index 1 but low 0, so it stays on the stack until base (0
  // and 0) pops both as one component.
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack.insert(v);
    for (const auto& [w, witness] : edges[v]) {
      (void)witness;
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    // Edges from a folder to itself were skipped above, so a component of one folder has no cycle.
    if (component.size() > 1) components.push_back(component);
  };
  for (const auto& [v, out] : edges) {
    (void)out;
    if (!index.count(v)) visit(v);
  }

  std::vector<std::string> problems;
  for (std::vector<std::string>& component : components) {
    std::sort(component.begin(), component.end());
    const std::set<std::string> inside(component.begin(), component.end());
    // A shortest way back from the first folder to itself inside the component.
    const std::string start = component.front();
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> queue = {start};
    std::string last;
    // The queue grows during the loop, hence the index. The inner break only leaves one folder's
    // edges; setting last ends the search.
    for (size_t i = 0; i < queue.size() && last.empty(); ++i) {
      for (const auto& [w, witness] : edges[queue[i]]) {
        (void)witness;
        if (!inside.count(w)) continue;
        if (w == start) {
          last = queue[i];
          break;
        }
        if (!cameFrom.count(w)) {
          cameFrom[w] = queue[i];
          queue.push_back(w);
        }
      }
    }
    std::vector<std::string> path = {start};
    // Walks backwards from last, inserting each folder just after start. For base -> render ->
    // scene -> base, the path grows from {base, scene} to {base, render, scene}.
    for (std::string v = last; v != start; v = cameFrom[v]) path.insert(path.begin() + 1, v);
    path.push_back(start);
    std::string message = "engine folders include each other in a cycle:";
    for (size_t i = 0; i + 1 < path.size(); ++i) message += " " + path[i] + " ->";
    message += " " + start;
    // path holds start twice, so it shows path.size() - 1 folders. A component of 4 with the path
    // base, scene, base (5 > 3) has folders outside the shown cycle, and all are listed.
    if (component.size() + 1 > path.size()) {
      message += " (tangled together:";
      for (const std::string& folder : component) message += " " + folder;
      message += ")";
    }
    // Each step follows an edge found by the search, so its witness pointer is set.
    for (size_t i = 0; i + 1 < path.size(); ++i)
      message += "\n  " + where(*edges[path[i]][path[i + 1]]);
    problems.push_back(message);
  }
  return problems;
}

}  // namespace layercheck
