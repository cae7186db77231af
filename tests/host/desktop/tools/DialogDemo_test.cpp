// The desktop program's dialog demo, run as content makers run it: it takes
// only its own names from "--demo", each kind of dialog and a guide step
// opens over the sea headless, a name that opens nothing fails with the list
// of names, and a scripted tap on a buy button asks the desktop host for
// the payment, which grants a free gift at once.
#include "host/desktop/tools/DialogDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/ToolRun.h"

namespace {

TEST(DialogDemo, TakesOnlyItsOwnNamesFromTheDemoOption) {
  const struct {
    std::vector<std::string> args;
    const char* name;
    std::vector<std::string> rest;
  } cases[] = {
      {{"--demo", "box_shop"}, "box_shop", {}},
      {{"--headless", "--demo", "newbie_fz", "--frames", "3"}, "newbie_fz", {"--headless", "--frames", "3"}},
      {{"--demo"}, "", {"--demo"}},
      {{"--demo", "sea"}, "", {"--demo", "sea"}},
      {{"--demo", "--headless"}, "", {"--demo", "--headless"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    const host::DialogDemoOptions o = host::extractDialogDemoOptions(args);
    EXPECT_EQ(o.name, c.name);
    EXPECT_EQ(args, c.rest) << c.name;
  }
}

class DialogDemoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo reads the player's record and may store the sound switches:
    // keep both away from the real user's files.
    setenv("XDG_DATA_HOME", _dir.path("data").c_str(), 1);
  }
  ToolResult run(const std::string& name, const std::string& rest) {
    return runTool("fishgame", "--headless --res-dir '" + std::string(GAME_RES_DIR) + "' --demo " + name + " " + rest,
                   "", _dir.path());
  }
  TempDir _dir;
};

TEST_F(DialogDemoRun, EachKindOfDialogAndAGuideStepOpensOverTheSea) {
  const std::vector<std::string> names = host::dialogDemoNames();
  for (const std::string name :
       {"box_shop", "box_lvup", "box_set", "box_buy_item_fz", "box_gift_15", "newbie_vortex"}) {
    ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is listed";
    const std::string shot = _dir.path(name + ".png");
    const ToolResult r = run(name, "--frames 15 --screenshot '" + shot + "'");
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    EXPECT_TRUE(std::filesystem::exists(shot)) << name;
  }
}

TEST_F(DialogDemoRun, ANameThatOpensNothingFailsWithTheKnownNames) {
  for (const char* name : {"box_gift_99", "box_buy_item_super", "newbie_coin", "box_nothing"}) {
    const ToolResult r = run(name, "--frames 5");
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_NE(r.err.find("box_shop"), std::string::npos) << r.err;
  }
}

TEST_F(DialogDemoRun, AScriptedBuyTapOfAFreeGiftIsGrantedAtOnce) {
  // The first-run gift's buy button sits at design (480, 108) once the dialog has grown.
  const std::string script = _dir.write("buy.txt", "0.5 tap 480 108\n");
  const ToolResult r = run("box_gift_14", "--frames 60 --input-script '" + script + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("host: payment of 0.00 asked at point 14\nhost: payment at point 14 answered 1\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
