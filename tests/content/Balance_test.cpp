// The bet stays a bet: with the tables as they are, a shot of every cannon
// returns on average a little less than it costs, and no fish pays back more
// than its shot even with the best level and combo bonuses.
//
// Model (also in docs/balance.md), its inputs measured in play with the
// balance command: a net holds the fish-per-net count of its cannon; a fish
// pays its coins plus what its special catch brings on average (counter-shot
// 3, lightning 29, bomb 105 coins per multiplier); the chance carries the
// level's +1 and the combo pays 2 % more on average; the super mode's free
// volleys add their share on top; the sea's mix is every shoal equally often,
// weighted by its average size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ContentEnv.h"
#include "data/Config.h"
#include "support/TempDir.h"
#include "tools/balance/BalanceDoc.h"
#include "tools/balance/BalanceReport.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif


/// Fish under a net of each cannon (weapon `lv`), counted in play with the super mode held off.
const std::map<int, double> kFishPerNet = {{1, 2.09}, {2, 2.38}, {3, 2.74}, {4, 2.91},
                                           {5, 3.36}, {6, 3.60}, {7, 4.11}};
/// What the super mode's free volleys add to a cannon's paid return, measured in play.
const std::map<int, double> kSuperShare = {{1, 0.30}, {2, 0.32}, {3, 0.30}, {4, 0.34},
                                           {5, 0.27}, {6, 0.23}, {7, 0.11}};
constexpr int kAverageChanceBonus = 1;     ///< the top level's catch bonus; the combo's is mostly 0
constexpr double kAverageCoinBonus = 1.02;  ///< the combo's coin bonus, on average over a run

double fishValue(const stFishInfo& f) {
  static const std::map<int, int> kHaul = {{1, 3}, {2, 29}, {3, 105}};
  auto it = kHaul.find(f.catch_);
  return f.coin + (it == kHaul.end() ? 0 : it->second);
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The one band of return docs/balance.md promises every cannon in play,
/// read as the balance command reads it.
struct Promise {
  double low = 0.0, high = 0.0;
};

std::string balanceDocument() { return readText(std::string(GAME_SOURCE_DIR) + "/docs/balance.md"); }

Promise documentPromise() {
  Promise p;
  balance::promisedReturn(balanceDocument(), &p.low, &p.high);
  return p;
}

TEST(ContentBalance, ShotsReturnALittleLessThanTheyCost) {
  const Promise promise = documentPromise();
  ASSERT_LT(promise.low, promise.high) << "docs/balance.md states no promised return in play";
  int topChance = 0, topCoin = 0, topLevel = 0;
  for (const auto& [lv, c] : Config::_mapComboInfo) {
    topChance = std::max(topChance, c.fish);
    topCoin = std::max(topCoin, c.coin);
  }
  for (const auto& [lv, l] : Config::_mapUserLvInfo) topLevel = std::max(topLevel, l.catch_);
  const int bonus = topChance + topLevel;

  std::map<int, double> share;
  double total = 0.0;
  for (const auto& [id, s] : Config::_mapShoalInfo) {
    share[s.fish_lv] += (s.min_num + s.max_num) / 2.0;
    total += (s.min_num + s.max_num) / 2.0;
  }
  ASSERT_GT(total, 0.0);
  for (const stLockInfo& entry : Config::_userInfo.getWeapons()) {
    const stWeaponInfo w = Config::getWeaponInfo(entry.id);
    const stBulletInfo b = Config::getBulletInfo(w.bullet_lv);
    ASSERT_GT(w.coin, 0) << "gres/dat/weapon.dat: weapon " << w.lv << " shots are free";
    ASSERT_TRUE(kFishPerNet.count(w.lv) && kSuperShare.count(w.lv)) << "weapon " << w.lv << " was never measured";
    const double n = kFishPerNet.at(w.lv);
    double mix = 0.0;
    for (const auto& [kind, f] : Config::_mapFishInfo) {
      const int chance = f.catch_chances.at(static_cast<size_t>(b.catch_type));
      // A net that takes this fish pays this fish; the rest of the net is the mix's share.
      const double perCoin = fishValue(f) / w.coin;
      const double plain = (chance - 1 + kAverageChanceBonus) / 1000.0 * perCoin * n * kAverageCoinBonus;
      const double best = (chance + bonus - 1) / 1000.0 * perCoin * (1.0 + topCoin / 1000.0);
      EXPECT_LT(best, 1.0) << "gres/dat/fish.dat: fish " << kind << " returns " << best
                           << " of the cost of weapon " << w.lv << " at the top bonuses";
      mix += share[kind] / total * plain;
    }
    const double played = mix * (1.0 + kSuperShare.at(w.lv));
    EXPECT_GE(played, promise.low) << "weapon " << w.lv << ": a shot returns only " << played << " of its cost";
    EXPECT_LE(played, promise.high) << "weapon " << w.lv << ": a shot returns " << played << " of its cost";
    // Over time the player loses a little of what they bet.
    EXPECT_LT(played, 1.0) << "weapon " << w.lv << ": a shot returns " << played << " of its cost";
  }
}

// The long runs the document shows (its generated section, written by the
// balance command) keep the promise its hand-written text makes: every
// cannon at every multiplier shown returns inside the promised band, as
// printed. A table change regenerated without looking at the figures fails
// here, as does a section that leaves a cannon out.
TEST(ContentBalance, TheDocumentsLongRunsLieInsideThePromisedBand) {
  const std::string doc = balanceDocument();
  const Promise promise = documentPromise();
  ASSERT_LT(promise.low, promise.high) << "docs/balance.md states no promised return in play";
  const std::string generated = balance::generatedPart(doc);
  const size_t from = generated.find("### Return per cannon and multiplier");
  ASSERT_NE(from, std::string::npos) << "docs/balance.md has no generated table of returns";
  const size_t to = generated.find("\n### ", from);
  std::istringstream table(generated.substr(from, to == std::string::npos ? std::string::npos : to - from));
  // | Cannon | Bet | Return | 5 % | 95 % | ...
  const std::regex row(R"(^\|\s*(\d+)\s*\|\s*x(\d+)\s*\|\s*([0-9.]+)\s*\|)");
  std::set<int> shown;
  std::string line;
  while (std::getline(table, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    const int cannon = std::stoi(m[1]);
    const double ret = std::stod(m[3]);
    shown.insert(cannon);
    EXPECT_TRUE(ret >= promise.low && ret <= promise.high)
        << "docs/balance.md: cannon " << cannon << " x" << m[2] << " returns " << m[3] << " in the long run, "
        << "outside the promised " << promise.low << " to " << promise.high;
  }
  for (const stLockInfo& entry : Config::_userInfo.getWeapons())
    EXPECT_TRUE(shown.count(entry.id)) << "docs/balance.md shows no long run of cannon " << entry.id;
}

// The same promise in real play: the balance command plays the play scene
// headless for five seeded runs of six minutes (long enough for the super
// mode to come round a few times) of every cannon (at the lowest multiplier
// of the top level) and each cannon's 5-95 % band of run returns must meet
// the range docs/balance.md promises for play; the catch rule's rolls in
// play must keep to their chances.

TEST(ContentBalance, PlayedShotsReturnWhatTheDocumentPromises) {
  const Promise promise = documentPromise();
  ASSERT_LT(promise.low, promise.high) << "docs/balance.md states no promised return in play";
  const double low = promise.low, high = promise.high;

  const unsigned seed = 11;
  SCOPED_TRACE("balance seed " + std::to_string(seed));
  // The game plays the same in both builds (one seed, one game), so the band
  // is held in the dev build. The sanitizer build, many times slower, plays
  // one short run of the smallest cannon: the same code under the memory
  // checks, the catch rule's rolls still counted, but too short for a return
  // (short runs see fewer super modes and return less).
  const bool holdsTheBand = !kSanitized;
  const char* span = holdsTheBand ? " --hours 0.5 --runs 5" : " --hours 0.05 --runs 1 --cannons 1";
  TempDir dir;
  const std::string summary = dir.path("summary.txt");
  const std::string command = std::string(GAME_BINARY_DIR) + "/bin/balance --res " + GAME_RES_DIR +
                              span + " --seed " + std::to_string(seed) +
                              " --lowest-per --no-effects --no-levels --quiet --jobs 2 --min-rolls 150 --summary " +
                              summary +
                              " --out " + dir.path("report.md");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::istringstream in(readText(summary));
  std::string word;
  int cannons = 0, chances = 0;
  while (in >> word) {
    if (word == "return") {
      int cannon = 0, per = 0, runs = 0;
      double ret = 0, p5 = 0, p95 = 0;
      in >> cannon >> per >> ret >> p5 >> p95 >> runs;
      ++cannons;
      if (holdsTheBand) {
        EXPECT_TRUE(p95 >= low && p5 <= high)
            << "cannon " << cannon << " x" << per << " returns " << ret << " (runs from " << p5 << " to " << p95
            << "), the document promises " << low << " to " << high;
      }
    } else if (word == "roll") {
      int chance = 0;
      long long rolls = 0;
      double rate = 0, expected = 0, sigmas = 0;
      in >> chance >> rolls >> rate >> expected >> sigmas;
      // Only where the count is large enough for the normal bound to hold.
      if (rolls * expected < 10.0 || rolls * (1.0 - expected) < 10.0) continue;
      ++chances;
      EXPECT_LT(std::fabs(sigmas), 5.0) << "chance " << chance << ": " << rate << " caught in " << rolls
                                        << " rolls, the rule promises " << expected;
    } else {
      std::string rest;
      std::getline(in, rest);
    }
  }
  const int played = holdsTheBand ? static_cast<int>(Config::_userInfo.getWeapons().size()) : 1;
  EXPECT_EQ(cannons, played) << "a cannon was not played";
  EXPECT_GT(chances, 0) << "no chance was rolled often enough to check";
}

// A new player's first minute, played by the balance command's new-player
// runs (twenty players from the moment the sea opens, each on a seed of its
// own): a fish is on the screen within a second and a half, and nine in ten
// open the first skill within what docs/balance.md promises.
TEST(ContentBalance, ANewPlayerMeetsFishAtOnceAndTheFirstSkillInTime) {
  double promised = 0.0;
  ASSERT_TRUE(balance::promisedFirstSkill(balanceDocument(), &promised))
      << "docs/balance.md states no promised first skill";
  TempDir dir;
  const std::string summary = dir.path("summary.txt");
  const std::string command = std::string(GAME_BINARY_DIR) + "/bin/balance --res " + GAME_RES_DIR +
                              " --hours 0.001 --runs 1 --cannons 1 --lowest-per --no-effects --level-hours 0.001"
                              " --new-players 20 --seed 3 --quiet --jobs 2 --summary " + summary +
                              " --out " + dir.path("report.md");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream in(readText(summary));
  std::string word;
  bool skill = false, fish = false;
  while (in >> word) {
    if (word == "firstskill") {
      double median = 0, nineInTen = 0, slowest = 0;
      int players = 0, stuck = 0;
      in >> median >> nineInTen >> slowest >> players >> stuck;
      skill = true;
      EXPECT_EQ(players, 20);
      EXPECT_EQ(stuck, 0) << "new players who never reached the first skill";
      EXPECT_LE(nineInTen, promised) << "one new player in ten opened the first skill this late (median " << median
                                     << " s, slowest " << slowest << " s)";
    } else if (word == "firstfish") {
      double median = 0, slowest = 0;
      int players = 0;
      in >> median >> slowest >> players;
      fish = true;
      EXPECT_EQ(players, 20) << "some new player saw no fish";
      EXPECT_LE(slowest, 1.5) << "the first fish came late (median " << median << " s)";
    } else {
      std::string rest;
      std::getline(in, rest);
    }
  }
  EXPECT_TRUE(skill) << "the summary has no first skill";
  EXPECT_TRUE(fish) << "the summary has no first fish";
}

}  // namespace
