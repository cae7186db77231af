// One balance run: the real play scene played headless by the steady firing
// player for a span of game time with one cannon and multiplier, some
// bonuses switched on or off, and what it paid, won and caught. Also the
// level run: a new player from level 1 to the top, timed level by level.
// Each run owns the process's game state (director, tables, record), so
// runs of one program follow each other or live in their own processes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace balance {

/// Where the game's content is and which tables to play.
struct Content {
  std::string resDir;     ///< the built resource tree (build/<preset>/res)
  /// A folder holding "gres/dat" with hand-edited tables, searched first; empty: the shipped tables.
  std::string overlayDir;
};

/// What one run plays.
struct RunSettings {
  int cannon = 1;  ///< weapon id (weapon.dat `lv`)
  int per = 1;     ///< the shot multiplier
  /// The player's level (its multipliers and catch bonus); 0: the top level of user_lv.dat.
  int level = 0;
  double seconds = 180.0;  ///< game time of firing
  uint32_t seed = 1;       ///< random source and clock start
  // What the game does on its own (on) and what the player adds (off).
  bool combo = true;        ///< the combo meter's bonuses
  bool super = true;        ///< the power bar starts the super mode
  bool levelBonus = true;   ///< the level's catch bonus (user_lv.dat `catch`)
  bool aim = false;         ///< the aim skill pressed whenever it is off
  bool sideCannons = false; ///< the side cannons pressed whenever they are off
};

/// Rolls and catches of one chance value (thousandths; 1001 and more share a slot).
struct RollCount {
  long long rolls = 0;
  long long caught = 0;
};

struct RunResult {
  bool ok = false;
  std::string error;
  double seconds = 0.0;  ///< game time of firing
  long long paid = 0;    ///< coins paid for shots
  long long won = 0;     ///< coins credited to the player (after the last coins landed)
  long long supers = 0;  ///< super modes started
  long long betChanges = 0;  ///< times a tap still changed the bet (put back at once)
  std::map<int, long long> catches;  ///< fish kind -> fish caught
  std::map<int, RollCount> rolls;    ///< chance -> rolls of the catch rule
  /// Coins back per coin paid (0 when nothing was paid).
  double ret() const { return paid > 0 ? static_cast<double>(won) / static_cast<double>(paid) : 0.0; }
};

/// Plays one run in this process.
RunResult playRun(const Content& content, const RunSettings& settings);

struct LevelRunResult {
  bool ok = false;
  std::string error;
  /// Game seconds at which each level was reached (level 1 at 0).
  std::map<int, double> reachedAt;
  double seconds = 0.0;  ///< game time played
  /// Game seconds at which the first level that opens a skill was reached; -1: never.
  double firstSkillAt = -1.0;
  std::string firstSkill;  ///< that skill's item id
  /// Game seconds until a fish first showed on the screen; -1: none did.
  double firstFishAt = -1.0;
};

/// A new player (level 1, cannon 1, plenty of coins) fires at the nearest fish
/// until the top level or `maxSeconds` of game time; with `untilFirstSkill`
/// only until the first skill opens.
LevelRunResult playLevels(const Content& content, uint32_t seed, double maxSeconds, bool untilFirstSkill = false);

// Results cross from worker processes as text, one record per line.
std::string toText(const RunResult& r);
bool fromText(const std::string& text, RunResult* r);
std::string toText(const LevelRunResult& r);
bool fromText(const std::string& text, LevelRunResult* r);

}  // namespace balance
