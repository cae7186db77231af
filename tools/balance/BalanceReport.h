// The balance report: the runs a report needs (per cannon and multiplier,
// the bonus switches, the level run), what their results add up to, the
// warnings, and the report as Markdown tables, alone or beside the shipped
// tables' report.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/balance/BalanceRun.h"

namespace balance {

/// What a report plays.
struct Plan {
  double hours = 20.0;  ///< game time per cannon and multiplier
  int runs = 20;        ///< seeded runs the time is split into (the spread is over these)
  uint32_t seed = 1;
  int level = 0;        ///< 0: the top level
  std::vector<int> cannons;  ///< empty: every cannon in weapon.dat
  std::vector<int> pers;     ///< empty: the lowest and highest multiplier of the level
  bool effects = true;       ///< the bonus switches
  bool levels = true;        ///< the level run
  double levelHours = 3.0;   ///< the level run's longest game time
  int newPlayers = 12;       ///< new players timed to their first skill, each on a seed of its own
};

/// One switch against the plain run.
struct Effect {
  std::string key;    ///< "combo", "aim", "side", "super", "level"
  std::string label;  ///< how the report names it
  void (*apply)(RunSettings*);
};
const std::vector<Effect>& effects();

/// One job for a worker: a run, the level run or a new player's first minutes.
struct Job {
  std::string group;  ///< "base", an effect's key, "levels" or "newplayer"
  RunSettings settings;
  bool levels = false;
  bool untilFirstSkill = false;  ///< a level run that ends when the first skill opens
};
/// Longest game time a new player is given to reach the first skill.
constexpr double kNewPlayerSeconds = 600.0;

/// The jobs of a plan on the tables of `content` (the tables are read for
/// the cannons and multipliers).
std::vector<Job> planJobs(const Plan& plan, const std::vector<int>& cannons, const std::vector<int>& pers);

/// A cannon and multiplier over its runs.
struct Figure {
  int cannon = 0, per = 0;
  int runs = 0;
  double ret = 0.0;       ///< all won / all paid
  double p5 = 0.0, p95 = 0.0;  ///< of the runs' own returns
  double coinsPerMinute = 0.0; ///< net coins a minute (won - paid)
  double betPerMinute = 0.0;   ///< coins paid for shots a minute
  double supersPerHour = 0.0;
  std::map<int, long long> catches;
  double hours = 0.0;
};

/// Everything a report shows.
struct Summary {
  std::vector<Figure> base;
  std::map<std::string, std::vector<Figure>> effects;  ///< by effect key
  std::map<int, double> levelMinutes;                  ///< level -> minutes to reach it
  std::vector<double> firstSkillSeconds;               ///< per new player: seconds to the first skill
  std::vector<double> firstFishSeconds;                ///< per new player: seconds until a fish showed
  std::string firstSkill;                              ///< which skill that is
  int firstSkillLevel = 0;                             ///< and the level that opens it
  int newPlayersStuck = 0;                             ///< new players who never reached it
  double promisedFirstSkill = 0.0;                     ///< seconds the document promises; 0: none
  /// The return in play the document promises every cannon; both 0: none.
  double promisedReturnLow = 0.0, promisedReturnHigh = 0.0;
  std::map<int, RollCount> rolls;                      ///< over the base runs
  std::vector<std::string> warnings;
  // From the tables, for the text.
  std::vector<int> allKinds;               ///< fish kinds of fish.dat
  std::map<int, std::string> kindNames;    ///< kind -> how the report names it (its coins)
  std::map<int, std::string> unlocks;      ///< level -> what reaching it opens
  std::map<int, double> promised;          ///< level -> promised minutes at that level
};

/// Adds the results up (results[i] belongs to jobs[i]); `newPlayers` are the
/// results of the "newplayer" jobs.
Summary summarize(const std::vector<Job>& jobs, const std::vector<RunResult>& runs, const LevelRunResult& levels,
                  const std::vector<LevelRunResult>& newPlayers = {});

/// The minutes per level the hand-written level table of docs/balance.md promises.
std::map<int, double> promisedMinutes(const std::string& docText);

/// The document's line "Promised return in play: LOW to HIGH"; false when it has none.
bool promisedReturn(const std::string& docText, double* low, double* high);
/// The document's line "Promised first skill: within N s"; false when it has none.
bool promisedFirstSkill(const std::string& docText, double* seconds);
/// Return above 1 or outside the promised band, kinds never caught, levels slower than promised.
void addWarnings(Summary* s, const std::map<int, double>& promised);

/// The rolls against their promised rates: chances with enough rolls, the
/// observed rate, and how many standard errors it lies off.
struct RollCheck {
  int chance = 0;
  long long rolls = 0;
  double rate = 0.0, expected = 0.0, sigmas = 0.0;
};
std::vector<RollCheck> checkRolls(const std::map<int, RollCount>& rolls, long long minRolls);

/// The report in Markdown; `shipped` (not null) adds its figures side by side.
std::string reportMarkdown(const Summary& s, const Plan& plan, const Summary* shipped, const std::string& plotsPrefix);
/// One line per figure, read by the content test: "return CANNON PER RET P5 P95 RUNS",
/// "roll CHANCE ROLLS RATE PROMISED SIGMAS" (chances of `minRolls` rolls or more),
/// "firstskill MEDIAN NINE_IN_TEN SLOWEST PLAYERS STUCK" and "firstfish MEDIAN SLOWEST PLAYERS" (seconds),
/// "warning TEXT".
std::string summaryText(const Summary& s, long long minRolls);

}  // namespace balance
