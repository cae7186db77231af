// Command-line settings of the desktop program: each option's value, the
// repeatable screenshot frame and delivery, the host's scripted answers, and
// arguments that are refused.
#include "host/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::DesktopOptions;

// Runs tables of command lines through parseDesktopOptions and inspects the settings object it
// returns. An accepted line must leave the error text empty and satisfy its own predicate; a
// refused one must come back with some error text. Together the two tables fix the value ranges,
// the options that may repeat, the values autoplay fills in, and the options that cannot be
// combined with a replay.
TEST(DesktopOptions, EachOptionSetsItsValue) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // A plain function pointer is enough because the lambdas capture nothing; a predicate can look
    // only at the options it is given.
    bool (*holds)(const DesktopOptions&);
  } cases[] = {
      {"defaults", {},
       [](const DesktopOptions& o) {
         // With no arguments the program is neither headless nor seeded with answers, deliveries
         // or paths, so a new option needs its default added to this list.
         return o.windowWidth == 960 && o.windowHeight == 540 && !o.headless && o.frames == 0 &&
                o.fixedDt == 0.0 && o.screenshotPath.empty() && o.screenshotFrames.empty() &&
                o.dpi == 160.f && !o.demo && !o.stats && !o.payAnswer && !o.exitAnswer &&
                o.deliveries.empty() && o.sdkDataPath.empty() && o.listReadsPath.empty();
       }},
      {"window size", {"--size", "1280x720"},
       [](const DesktopOptions& o) { return o.windowWidth == 1280 && o.windowHeight == 720; }},
      {"headless run of a fixed length and step", {"--headless", "--frames", "120", "--fixed-dt", "0.02"},
       [](const DesktopOptions& o) { return o.headless && o.frames == 120 && o.fixedDt == 0.02; }},
      {"screenshots at several frames", {"--screenshot", "a.png", "--screenshot-frame", "3",
                                         "--screenshot-frame", "9"},
       [](const DesktopOptions& o) {
         // Repeats append in the order given instead of replacing the earlier frame.
         return o.screenshotPath == "a.png" && o.screenshotFrames == std::vector<int>{3, 9};
       }},
      {"input script, resources, dots per inch, demo, statistics",
       {"--input-script", "s.txt", "--res-dir", "res", "--dpi", "320", "--demo", "--stats"},
       [](const DesktopOptions& o) {
         // The word after --demo is taken as its kind only if it is not another option: here
         // --stats follows and still counts as a setting of its own, while "--demo sea" fills
         // demoKind.
         return o.inputScriptPath == "s.txt" && o.resDir == "res" && o.dpi == 320.f && o.demo &&
                o.stats;
       }},
      {"the sea objects' demo", {"--demo", "sea", "--headless"},
       [](const DesktopOptions& o) { return o.demo && o.demoKind == "sea" && o.headless; }},
      {"the engine demo takes no kind", {"--demo", "--headless"},
       [](const DesktopOptions& o) { return o.demo && o.demoKind.empty() && o.headless; }},
      {"pack folder", {"--pack-dir", "pack"},
       [](const DesktopOptions& o) { return o.packDir == "pack" && o.resDir.empty(); }},
      {"payments approved, leaving confirmed", {"--pay", "approve", "--exit", "yes"},
       [](const DesktopOptions& o) { return o.payAnswer == 1 && o.exitAnswer == 1; }},
      {"payments declined, staying", {"--pay", "decline", "--exit", "no"},
       [](const DesktopOptions& o) { return o.payAnswer == 0 && o.exitAnswer == 0; }},
      {"payments delivered later", {"--pay", "deliver"}, [](const DesktopOptions& o) { return o.payAnswer == 2; }},
      {"deliveries and the host's data", {"--deliver", "3", "--deliver", "16", "--sdk-data", "d.json"},
       [](const DesktopOptions& o) {
         // Deliveries add up like screenshot frames, whereas a pay or exit answer is a single
         // number: 0 declines or stays, 1 approves or leaves, and 2 has payments delivered later.
         return o.deliveries == std::vector<int>{3, 16} && o.sdkDataPath == "d.json";
       }},
      {"the list of what the run read", {"--list-reads", "reads.txt"},
       [](const DesktopOptions& o) { return o.listReadsPath == "reads.txt"; }},
      {"a seeded run with a store of its own", {"--seed", "4294967295", "--store", "run.xml"},
       [](const DesktopOptions& o) { return o.seeded && o.seed == 4294967295u && o.storePath == "run.xml"; }},
      {"not seeded by default", {"--store", "run.xml"},
       [](const DesktopOptions& o) { return !o.seeded && o.storePath == "run.xml"; }},
      {"autoplay: seeded with 1, as many frames as its seconds, the ledger checked", {"--autoplay", "30"},
       [](const DesktopOptions& o) {
         // Without a fixed step, autoplay counts 60 frames a second: 30 x 60 = 1800. With a step
         // of 0.05, two seconds make 2 / 0.05 = 40 frames. The result is never below one, so 0.001
         // seconds (0.06 of a frame) still gives 1. Frames given explicitly win: 10 stays 10
         // although 5 / 0.02 would be 250. The largest case, 86400 / 0.0001 = 864000000, still
         // fits a 32-bit int.
         return o.autoplaySeconds == 30.0 && o.seeded && o.seed == 1u && o.frames == 1800 && o.ledgerCheck;
       }},
      {"autoplay keeps a given seed, step and length", {"--seed", "9", "--fixed-dt", "0.02", "--frames", "10",
                                                         "--autoplay", "5"},
       [](const DesktopOptions& o) { return o.seed == 9u && o.frames == 10 && o.fixedDt == 0.02; }},
      {"autoplay's frames follow the fixed step", {"--fixed-dt", "0.05", "--autoplay", "2"},
       [](const DesktopOptions& o) { return o.frames == 40; }},
      {"the shortest step's day of play is a count of frames", {"--fixed-dt", "0.0001", "--autoplay", "86400"},
       [](const DesktopOptions& o) { return o.frames == 864000000; }},
      {"a thousandth of a second of play still ends (one frame)", {"--autoplay", "0.001"},
       [](const DesktopOptions& o) { return o.frames == 1; }},
      {"so does the least positive number", {"--autoplay", "1e-300"},
       [](const DesktopOptions& o) { return o.frames == 1; }},
      {"the longest step", {"--fixed-dt", "1", "--autoplay", "2"}, [](const DesktopOptions& o) { return o.frames == 2; }},
      {"the ledger check alone", {"--ledger-check"},
       [](const DesktopOptions& o) { return o.ledgerCheck && o.autoplaySeconds == 0.0 && !o.seeded; }},
      {"help", {"-h"}, [](const DesktopOptions& o) { return o.showHelp; }},
      {"record a scripted run", {"--record", "s.json", "--input-script", "i.txt", "--seed", "3"},
       [](const DesktopOptions& o) { return o.recordPath == "s.json" && o.inputScriptPath == "i.txt" && o.seed == 3; }},
      {"replay with a screenshot", {"--replay", "s.json", "--screenshot", "p.png", "--stats"},
       [](const DesktopOptions& o) { return o.replayPath == "s.json" && o.screenshotPath == "p.png" && o.stats; }},
  };
  for (const Case& c : cases) {
    const DesktopOptions o = host::parseDesktopOptions(c.args);
    // Checked before the predicate so that a refused line shows its reason; neither check is
    // fatal, so the remaining cases still run.
    EXPECT_EQ(o.error, "") << c.name;
    EXPECT_TRUE(c.holds(o)) << c.name;
  }
}

TEST(DesktopOptions, BadValuesAndUnknownOptionsAreRefused) {
  // Many entries sit just past an accepted value: seed 4294967296 is one above the largest 32-bit
  // number, and step 2 is over the accepted 1. The nan entries matter because every ordered
  // comparison with nan is false, so a check that only rejects "too small" or "too large" would
  // let them pass. Replay conflicts appear with --replay first and last, so the clash has to be
  // found in either order. An option that ends the line without its value is refused as well.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "960"},           {"--size", "0x540"},      {"--size", "axb"},
      {"--frames", "-1"},          {"--frames", "ten"},      {"--fixed-dt", "-0.1"},
      {"--screenshot-frame", "0"}, {"--dpi", "0"},           {"--dpi", "many"},
      {"--frames"},                {"--fullscreen"},         {"--headless", "--nope"},
      {"--frames", "99999999999"}, {"--pay", "yes"},         {"--pay"},
      {"--exit", "1"},             {"--deliver", "-2"},      {"--deliver", "x"},
      {"--sdk-data"},
      {"--seed", "-1"},            {"--seed", "seven"},      {"--seed", "4294967296"},
      {"--seed"},                  {"--store"},
      {"--autoplay"},              {"--autoplay", "0"},      {"--autoplay", "-5"},
      {"--autoplay", "nan"},       {"--autoplay", "1e9"},       {"--autoplay", "inf"},
      // Steps and densities that are no numbers, or far out of their range.
      {"--fixed-dt", "nan"},       {"--fixed-dt", "inf"},      {"--fixed-dt", "1e300"},
      {"--fixed-dt", "1e-12"},     {"--fixed-dt", "2"},        {"--autoplay", "2", "--fixed-dt", "1e300"},
      {"--dpi", "nan"},            {"--dpi", "inf"},           {"--dpi", "-inf"},          {"--dpi", "1e300"},
      {"--record"},                {"--replay"},
      // The session file sets the run a replay plays.
      {"--replay", "s.json", "--seed", "4"}, {"--input-script", "i.txt", "--replay", "s.json"},
      {"--replay", "s.json", "--pay", "approve"}, {"--replay", "s.json", "--store", "x.xml"},
      {"--replay", "s.json", "--record", "t.json"}, {"--frames", "9", "--replay", "s.json"},
      {"--replay", "s.json", "--autoplay", "10"},
      {"--demo", "nope"},          {"--demo", "sea", "nope"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    // Only the presence of an error is checked, not its wording, so a line refused for a different
    // reason would pass too.
    EXPECT_NE(host::parseDesktopOptions(args).error, "") << joined;
  }
}

}  // namespace
