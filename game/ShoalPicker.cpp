/*
 * Chooses which shoals enter the sea in one pass and remembers them for a short while. A pass
 * first draws from the shoals not used lately, then from the whole table once those run out. The
 * remembered paths are handed to Shoal so that new groups swim elsewhere if they can. The tick
 * empties both memories.
 */
#include "game/ShoalPicker.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/Config.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "game/Shoal.h"

float ShoalPicker::s_clearTime = 0.f;

// A limit of 25 gives 12 below the opening level.
int ShoalPicker::swimLimit(int maxLimit, int level, int openLevel) {
  if (level >= openLevel) return maxLimit;
  return static_cast<int>(static_cast<float>(maxLimit) * 0.5f);
}

void ShoalPicker::tick(float dt) {
  s_clearTime += dt;
  if (s_clearTime <= kMemorySeconds) return;
  // Keeps the remainder even after a long frame: 7.5 seconds becomes 1.5.
  s_clearTime -= kMemorySeconds * std::floor(s_clearTime / kMemorySeconds);
  _recentShoals.clear();
  _recentPaths.clear();
}

int ShoalPicker::anyShoalId() {
  const auto& table = Config::_mapShoalInfo;
  auto it = table.begin();
  std::advance(it, engine::Random::shared().nextRand() % static_cast<int>(table.size()));
  return it->first;
}

void ShoalPicker::pass(int n, std::map<int, int> alive, int level, int openLevel, const HandOut& handOut) {
  engine::Random& random = engine::Random::shared();
  random.seed(static_cast<uint32_t>(engine::Clock::current().epochSeconds()));
  if (Config::_mapShoalInfo.empty()) return;

  std::vector<int> candidates;
  candidates.reserve(Config::_mapShoalInfo.size());
  for (const auto& entry : Config::_mapShoalInfo) {
    if (std::find(_recentShoals.begin(), _recentShoals.end(), entry.first) == _recentShoals.end())
      candidates.push_back(entry.first);
  }
  // The big kinds stay out below the opening level, as long as their limit
  // is set and at most the gate.
  if (level < openLevel) {
    for (int kind = kFirstBigKind; kind <= kLastBigKind; ++kind) alive[kind] += kBigKindGate;
  }

  int misses = 0;
  while (n > 0 && misses < kMaxFallbackMisses) {
    const bool fromCandidates = !candidates.empty();
    int id;
    if (fromCandidates) {
      const size_t i = static_cast<size_t>(random.nextRand()) % candidates.size();
      id = candidates[i];
      // Each candidate is tried once per pass, refused or not, so this phase ends by itself and
      // its refusals need no counting.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      id = anyShoalId();
    }
    const int kind = Config::getShoalInfo(id).fish_lv;
    const int limit = Config::getFishInfo(kind).limit;
    std::vector<stMoveInfo> moves;
    // A limit of 0 means unlimited. The check comes before the group's size is known, so a group
    // may pass the limit: with 9 alive and a limit of 10, a group of 5 makes 14.
    if (limit == 0 || alive[kind] < limit) moves = Shoal::getFishMoveInfo(id, _recentPaths);
    if (moves.empty()) {
      // Refused by its kind's limit, or a shoal without fish or paths.
      if (!fromCandidates) ++misses;
      continue;
    }
    _recentShoals.push_back(id);
    _recentPaths.push_back(moves.front().path);
    const int size = static_cast<int>(moves.size());
    // Counted at once, so later picks in this pass see the fish just handed out.
    alive[moves.front().fish_lv] += size;
    handOut(moves);
    n -= size;
  }
}
