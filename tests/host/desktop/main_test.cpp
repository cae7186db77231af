// The desktop program played from outside, as a player or a scripted run
// meets it: the exit question ends the run only on Quit (by option, by key),
// the payment dialog answers a purchase (by option, by mouse, by key) and
// what was bought is stored, a purchase the payment service delivers on the
// title scene is found again at the next start however the run ended, and
// the host's data block gives the shop its price texts. Screenshots of both
// dialogs over the game are kept under <build>/shots/host/.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/SaveCodec.h"
#include "engine/platform/UserDefault.h"
#include "support/Picture.h"
#include "support/TempDir.h"
#include "tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using test_support::differingPixels;
using test_support::Picture;
using test_support::readPicture;

/// The "coin" of a record's JSON text, or -1.
int coinsOf(const std::string& json) {
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("coin") || !doc["coin"].IsInt()) return -1;
  return doc["coin"].GetInt();
}

/// Coins of the default record a first start begins with.
int defaultCoins() { return coinsOf(slurp(std::string(GAME_RES_DIR) + "/gres/dat/user_ini.dat")); }

/// The host reported `heard`; or, when it is empty, no answer at all (no line starting `anyAnswer`).
void expectAnswer(const std::string& out, const std::string& heard, const std::string& anyAnswer) {
  if (!heard.empty()) {
    EXPECT_NE(out.find(heard), std::string::npos) << out;
  } else {
    EXPECT_EQ(out.find(anyAnswer), std::string::npos) << out;
  }
}

void keepShot(const std::string& from, const std::string& name) {
  const fs::path dir = fs::path(GAME_BINARY_DIR) / "shots" / "host";
  fs::create_directories(dir);
  fs::copy_file(from, dir / (name + ".png"), fs::copy_options::overwrite_existing);
}

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  ~GameRun() override { unsetenv("XDG_DATA_HOME"); }

  /// A player who never played: an empty store for the runs that follow.
  void fresh() {
    _data = _dir.path("data" + std::to_string(++_players));
    setenv("XDG_DATA_HOME", _data.c_str(), 1);
  }
  ToolResult run(const std::string& args) { return runTool("fishgame", "--headless " + args, "", _dir.path()); }
  std::string script(const std::string& text) { return _dir.write("script" + std::to_string(++_scripts) + ".txt", text); }
  std::string shot(const std::string& name) const { return _dir.path(name + ".png"); }

  /// Coins of the stored record, or -1 when no record is stored.
  int storedCoins() const {
    const std::string file = _data + "/fishgame/UserDefault.xml";
    if (!fs::exists(file)) return -1;
    engine::UserDefault::setStorePath(file);
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("res");
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStorePath("");
    const std::optional<std::string> json = decodeSaveText(stored);
    return json ? coinsOf(*json) : -1;
  }
  /// What a start finds: the stored coins, else the default record's.
  int coinsAtStart() const {
    const int stored = storedCoins();
    return stored >= 0 ? stored : defaultCoins();
  }

  TempDir _dir;
  std::string _data;
  int _players = 0;
  int _scripts = 0;
};

// [SECTION] Bad input

TEST_F(GameRun, BadInputIsRefusedWithAMessageNamingIt) {
  const std::string broken = _dir.write("broken.gui", "{\"type\": \"node\",\n  \"children\": [\n");
  const std::string badScript = script("1.0 jump 3 4\n0.5 tap 480 270\n");
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"--frames 5 --input-script " + _dir.path("missing.txt"), "missing.txt: cannot be read"},
      {"--frames 5 --input-script " + badScript, "line 1: unknown step 'jump'"},
      {"--preview gres/ui/no_such_box.gui --dump", "--preview gres/ui/no_such_box.gui: no such file"},
      {"--preview " + broken + " --dump", "broken.gui: line 3"},
      {"--frames 5 --store " + _dir.path("no/folder/store.xml"), "does not exist"},
      {"--frames 5 --store " + _dir.path(), "is a folder"},
      {"--demo nope", "unknown demo nope"},
  };
  for (const auto& c : cases) {
    const ToolResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " said: " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args << " printed: " << r.out.substr(0, 200);
  }
  EXPECT_EQ(storedCoins(), -1) << "a refused run stores nothing";
}

// [SECTION] Exit

TEST_F(GameRun, TheExitQuestionEndsTheRunOnlyOnQuit) {
  // Back at 0.5 s (frame 31); a scripted answer 30 frames later.
  const struct {
    const char* name;
    std::string script;
    std::string options;
    bool ends;
    const char* heard;  ///< the host's report of the answer; "" = none
  } cases[] = {
      {"--exit yes", "0.5 back\n", "--exit yes", true, "host: exit answered 1"},
      {"--exit no", "0.5 back\n", "--exit no", false, "host: exit answered 0"},
      {"Q in the dialog", "0.5 back\n1.0 key q\n", "", true, "host: exit answered 1"},
      {"Escape in the dialog", "0.5 back\n1.0 back\n", "", false, "host: exit answered 0"},
      {"Tab to Quit, Enter", "0.5 back\n1.0 key tab\n1.1 key return\n", "", true, "host: exit answered 1"},
      {"nobody answers", "0.5 back\n", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(shot("exit-50"));
    fs::remove(shot("exit-150"));
    const ToolResult r = run("--frames 150 --input-script '" + script(c.script) + "' " + c.options +
                             " --screenshot '" + shot("exit") + "' --screenshot-frame 50 --screenshot-frame 150");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("host: exit asked"), std::string::npos) << r.out;
    expectAnswer(r.out, c.heard, "host: exit answered");
    EXPECT_TRUE(fs::exists(shot("exit-50")));
    EXPECT_EQ(fs::exists(shot("exit-150")), !c.ends) << "a run that ends stops before its last frame";
  }
  keepShot(shot("exit-50"), "title_exit_dialog");

  // The open dialog veils the title: darker than the title without it.
  ASSERT_EQ(run("--frames 50 --screenshot '" + shot("title") + "'").exitCode, 0);
  const Picture veiled = readPicture(shot("exit-50"));
  const Picture title = readPicture(shot("title"));
  ASSERT_TRUE(veiled.ok());
  ASSERT_TRUE(title.ok());
  for (const auto& p : {std::make_pair(20, 20), std::make_pair(940, 520), std::make_pair(100, 480)}) {
    EXPECT_LT(veiled.brightness(p.first, p.second) * 10, title.brightness(p.first, p.second) * 6)
        << p.first << "," << p.second;
  }
}

// [SECTION] Payments

TEST_F(GameRun, ThePaymentDialogAnswersAPurchaseAndWhatWasPaidForIsStored) {
  // The gift of point 16 (2.00, with 10000 coins) in the dialog demo; its buy
  // button is tapped at 0.5 s and the payment dialog opens over it. Pay sits
  // at window (293, 356), design (293, 184).
  const std::string buy = "0.5 tap 480 108\n";
  const struct {
    const char* name;
    std::string script;
    std::string options;
    int coinsWon;
    const char* heard;
  } cases[] = {
      {"--pay approve", buy, "--pay approve", 10000, "host: payment at point 16 answered 1"},
      {"--pay decline", buy, "--pay decline", 0, "host: payment at point 16 answered 0"},
      // Delivered later: the service hands the goods over itself; the dialog
      // that asked grants nothing.
      {"--pay deliver", buy, "--pay deliver", 0, "host: payment at point 16 answered 2"},
      {"a click on Pay", buy + "1.2 tap 293 184\n", "", 10000, "host: payment at point 16 answered 1"},
      {"D declines", buy + "1.2 key d\n", "", 0, "host: payment at point 16 answered 0"},
      {"nobody answers", buy, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const int before = coinsAtStart();
    const ToolResult r = run("--demo box_gift_16 --frames 120 --input-script '" + script(c.script) + "' " +
                             c.options + " --screenshot '" + shot("pay") + "' --screenshot-frame 60");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("host: payment of 2.00 asked at point 16"), std::string::npos) << r.out;
    expectAnswer(r.out, c.heard, "host: payment at point 16 answered");
    EXPECT_EQ(coinsAtStart(), before + c.coinsWon);
  }
  keepShot(shot("pay"), "gift_payment_dialog");
}

TEST_F(GameRun, APurchaseDeliveredOnTheTitleIsFoundAgainAtTheNextStart) {
  // The service delivers the offer of point 3 (a sack of coins) at frame 30;
  // the title grants it. Two starts in a row must find both.
  const struct {
    const char* name;
    std::string script;
    std::string options;
  } endings[] = {
      {"the last scripted frame", "", "--frames 45"},
      {"the window closed", "1.0 close\n", "--frames 600"},
      {"the exit answer", "1.0 back\n", "--frames 600 --exit yes"},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.name);
    fresh();
    const int start = coinsAtStart();
    const std::string args = "--deliver 3 --input-script '" + script(e.script) + "' " + e.options;
    ToolResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("host: payment at point 3 answered 2"), std::string::npos) << r.out;
    const int afterOne = storedCoins();
    ASSERT_GT(afterOne, start) << "the first run stored the delivery";
    r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(storedCoins(), afterOne + (afterOne - start)) << "the second start went on from the first";
  }
}

// [SECTION] The host's data block

TEST_F(GameRun, TheDataBlockGivesTheShopItsPriceTextsWhereItHasThem) {
  // The shop's first page: offers of points 1 to 4 side by side, each with
  // its price on a plate at window rows 305..345.
  const int plateTop = 305, plateBottom = 345;
  const int cardLeft[] = {140, 316, 492, 668};
  const int cardWidth = 150;
  auto shop = [&](const std::string& name, const std::optional<std::string>& data) {
    std::string options = "--demo box_shop --frames 40 --screenshot '" + shot(name) + "'";
    if (data) options += " --sdk-data '" + _dir.write(name + ".json", *data) + "'";
    EXPECT_EQ(run(options).exitCode, 0) << name;
    return readPicture(shot(name));
  };
  const Picture table = shop("table", std::nullopt);
  ASSERT_TRUE(table.ok());
  const struct {
    const char* name;
    std::string data;
    std::vector<bool> changed;  ///< per card: the price differs from the table's
  } cases[] = {
      {"texts for points 0 and 1 only", R"({"info": ["", "SDK ONE"]})", {true, false, false, false}},
      {"texts for points 0 to 3", R"({"info": ["", "ONE", "TWO", "THREE"]})", {true, true, true, false}},
      {"not JSON", R"({"info": ["", "SDK ONE")", {false, false, false, false}},
      {"info not a list", R"({"info": "SDK ONE"})", {false, false, false, false}},
      {"not an object", R"(["", "SDK ONE"])", {false, false, false, false}},
      {"not UTF-8", "{\"info\": [\"\", \"\xff\xfe\"]}", {false, false, false, false}},
      {"empty", "", {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture seen = shop("data", c.data);
    ASSERT_TRUE(seen.ok());
    for (size_t card = 0; card < 4; ++card) {
      const int differing =
          differingPixels(seen, table, 0, cardLeft[card], plateTop, cardLeft[card] + cardWidth, plateBottom);
      EXPECT_EQ(differing > 50, c.changed[card]) << "card " << card << ": " << differing << " pixels differ";
    }
    if (std::find(c.changed.begin(), c.changed.end(), true) == c.changed.end()) {
      EXPECT_EQ(differingPixels(seen, table, 0), 0) << "the whole shop as without data";
    }
  }
  EXPECT_EQ(run("--frames 2 --sdk-data '" + _dir.path("no-such-file.json") + "'").exitCode, 2);
}

}  // namespace
