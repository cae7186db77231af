// The balance command refuses what it cannot play before it plays anything:
// cannons, multipliers and levels the tables do not have, no workers, and an
// edited table that does not parse, each with a message naming it. Its
// report warns of a return outside the band the document promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TempDir.h"
#include "ToolRun.h"
#include "tools/balance/BalanceReport.h"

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

TEST(BalanceReport, AReturnOutsideThePromisedBandIsWarnedOf) {
  double low = 0.0, high = 0.0;
  ASSERT_TRUE(balance::promisedReturn("text\n\nPromised return in play: 0.80 to 1.05\n", &low, &high));
  struct Case {
    double ret;
    bool warned;
  };
  // As printed, with three decimals: 0.7996 shows as 0.800 and keeps the promise.
  const Case cases[] = {{0.781, true}, {0.7996, false}, {0.93, false}, {1.05, false}, {1.0506, true}};
  for (const Case& c : cases) {
    balance::Summary s;
    s.promisedReturnLow = low;
    s.promisedReturnHigh = high;
    balance::Figure f;
    f.cannon = 1;
    f.per = 1000;
    f.ret = c.ret;
    s.base.push_back(f);
    balance::addWarnings(&s, {});
    const bool warned = std::any_of(s.warnings.begin(), s.warnings.end(), [](const std::string& w) {
      return w.find("cannon 1 x1000 returns") == 0 && w.find("outside the promised 0.80 to 1.05") != std::string::npos;
    });
    EXPECT_EQ(warned, c.warned) << c.ret;
  }
}

}  // namespace
