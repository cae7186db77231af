// Every command-line tool answers --help on standard output with exit 0 and
// names each of its options there, so a game maker can find them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "ToolRun.h"

namespace {

struct HelpCase {
  const char* tool;
  std::vector<const char*> options;
};

TEST(ToolHelp, EveryToolListsAllItsOptions) {
  const HelpCase cases[] = {
      {"savetool", {"decode", "encode", "--key", "--alphabet", "--store"}},
      {"respack", {"build", "list", "--key", "--mask"}},
      {"contactsheet", {"--picture", "--mock", "--strip", "--cell", "--strips-only", "--boxes", "--only"}},
      {"balance", {"--hours", "--runs", "--seed", "--level", "--cannons", "--pers", "--tables", "--jobs"}},
      {"playtour", {"--list", "SCENE"}},
  };
  TempDir dir;
  for (const HelpCase& c : cases) {
    const ToolResult r = runTool(c.tool, "--help", "", dir.path());
    EXPECT_EQ(r.exitCode, 0) << c.tool << ": " << r.err;
    for (const char* option : c.options)
      EXPECT_NE(r.out.find(option), std::string::npos) << c.tool << " --help does not name " << option;
  }
}

}  // namespace
