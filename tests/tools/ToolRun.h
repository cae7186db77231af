// Runs one of the built command-line tools with a shell command line and
// collects its exit code, standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct ToolResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string toolPath(const std::string& name) { return std::string(GAME_BINARY_DIR) + "/bin/" + name; }

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// `args` and `stdinFile` are pasted into a shell line; tests pass only
/// temp-folder paths and plain words.
inline ToolResult runTool(const std::string& name, const std::string& args, const std::string& stdinFile,
                          const std::string& scratchDir) {
  const std::string outFile = scratchDir + "/tool.out";
  const std::string errFile = scratchDir + "/tool.err";
  std::string line = "'" + toolPath(name) + "' " + args + " >'" + outFile + "' 2>'" + errFile + "'";
  line += stdinFile.empty() ? " </dev/null" : " <'" + stdinFile + "'";
  const int status = std::system(line.c_str());
  ToolResult result;
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = slurp(outFile);
  result.err = slurp(errFile);
  return result;
}
