// Which shoals a spawning pass sends into the sea, a rule that holds no
// nodes: the shoal table in a random order that leaves out the shoals of the
// last few seconds, a per-kind limit of living fish with a gate that keeps
// the big kinds out below a level, and groups that avoid the paths just
// taken. The play scene owns one and tells it which fish are alive.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/MoveInfo.h"

class ShoalPicker {
 public:
  /// Seconds of spawning ticks the recent shoals and paths are remembered.
  static constexpr float kMemorySeconds = 3.f;
  /// Added to the living count of each big kind below the opening level.
  static constexpr int kBigKindGate = 100;
  static constexpr int kFirstBigKind = 10;
  static constexpr int kLastBigKind = 13;
  /// Once every shoal of the table has been tried, a pass gives up after
  /// this many more refused or empty picks (every kind may be at its limit).
  static constexpr int kMaxFallbackMisses = 16;

  /// Receives one group of fish descriptions to hand out.
  using HandOut = std::function<void(const std::vector<stMoveInfo>&)>;

  /// Swimming fish at which a tick stops spawning: the full limit from the
  /// opening level on, half of it (truncated) below.
  static int swimLimit(int maxLimit, int level, int openLevel);

  /// Advances the clock of the recent lists by dt. That clock is class-wide:
  /// it runs on from one play scene to the next. Past kMemorySeconds it keeps
  /// the remainder and both lists are emptied.
  void tick(float dt);

  /// One spawning pass: reseeds the game's random source from the clock's
  /// whole seconds, then picks shoals until about `n` fish were handed out
  /// (the last group may go past n). `alive` counts the living fish by kind.
  void pass(int n, std::map<int, int> alive, int level, int openLevel, const HandOut& handOut);

  const std::vector<int>& getRecentShoals() const { return _recentShoals; }
  const std::vector<std::string>& getRecentPaths() const { return _recentPaths; }

  /// The class-wide clock of the recent lists (0 at program start).
  static float getClearTime() { return s_clearTime; }
  static void setClearTime(float seconds) { s_clearTime = seconds; }

 private:
  /// A shoal id drawn from the whole table (ids in table order).
  static int anyShoalId();

  std::vector<int> _recentShoals;
  std::vector<std::string> _recentPaths;
  static float s_clearTime;
};
