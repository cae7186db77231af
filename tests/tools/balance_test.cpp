// The balance command refuses what it cannot play before it plays anything:
// cannons, multipliers and levels the tables do not have, no workers, and an
// edited table that does not parse, each with a message naming it.
#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"
#include "ToolRun.h"

namespace {

struct BadRun {
  std::string args;
  int exitCode;
  std::string says;  ///< part of the message on standard error
};

TEST(BalanceCommand, ImpossibleRequestsAreRefusedWithAMessage) {
  TempDir dir;
  const std::string tables = dir.path("tables");
  dir.write("tables/fish.dat", "[\n  {\"lv\": 1,\n   \"coin\": 2\n  \n");
  const BadRun cases[] = {
      {"--cannons 9", 2, "cannon 9 is not open"},
      {"--cannons x", 2, "not 'x'"},
      {"--pers 3", 2, "multiplier x3 is not open"},
      {"--level 99", 2, "--level 99 is outside the level table"},
      {"--level 0", 2, "--level 0 is outside"},
      {"--jobs 0", 2, "--jobs takes a whole number of at least 1"},
      {"--jobs two", 2, "--jobs takes"},
      {"--tables " + tables, 1, "fish.dat line 5"},
  };
  for (const BadRun& c : cases) {
    const ToolResult r =
        runTool("balance", "--res '" + std::string(GAME_RES_DIR) + "' --hours 0.01 --runs 1 --quiet " + c.args, "",
                dir.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " said: " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args << " still reported: " << r.out.substr(0, 200);
  }
}

}  // namespace
