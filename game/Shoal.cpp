/*
 * Turns one shoal record into a group of fish descriptions by drawing a size, a formation and a
 * path from the shared random source. The two id versions only look up the record in their own
 * table and pass it on. The draws happen in a fixed order, so the same random state gives the same
 * group.
 */
#include "game/Shoal.h"

#include <algorithm>

#include "data/Config.h"
#include "engine/base/Random.h"

std::vector<stMoveInfo> Shoal::getFishMoveInfo(const stShoalInfo& shoal,
                                               const std::vector<std::string>& avoid) {
  std::vector<stMoveInfo> group;
  if (shoal.paths.empty()) return group;
  engine::Random& random = engine::Random::shared();

  // A record whose largest count is below its least gets the least: there is
  // no range to draw from.
  int count = shoal.min_num;
  // With least 3 and largest 5 the range is 3, the draw gives 0 to 2 and the count is 3 to 5. The
  // range is 64-bit so that extreme limits can't overflow it.
  if (shoal.max_num >= shoal.min_num) {
    const long long range = static_cast<long long>(shoal.max_num) - shoal.min_num + 1;
    count += static_cast<int>(random.nextRand() % range);
  }
  if (count <= 0) return group;

  // Type 2 draws formation 0 or 1 once, so the whole group shares it.
  const int formation = shoal.type == 2 ? random.nextRand() % 2 : shoal.type;

  std::vector<const std::string*> candidates;
  candidates.reserve(shoal.paths.size());
  for (const std::string& path : shoal.paths) {
    if (std::find(avoid.begin(), avoid.end(), path) == avoid.end()) candidates.push_back(&path);
  }
  // When every path is to be avoided, one is drawn from the full list: a taken path is better than
  // no group.
  const std::string& path =
      candidates.empty()
          ? shoal.paths[static_cast<size_t>(random.nextRand()) % shoal.paths.size()]
          : *candidates[static_cast<size_t>(random.nextRand()) % candidates.size()];

  group.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    stMoveInfo& info = group[static_cast<size_t>(i)];
    info.fish_lv = shoal.fish_lv;
    info.speed = shoal.speed;
    info.time = 0.f;
    info.index = i;
    info.type = formation;
    info.path = path;
  }
  return group;
}

std::vector<stMoveInfo> Shoal::getFishMoveInfo(int id, const std::vector<std::string>& avoid) {
  return getFishMoveInfo(Config::getShoalInfo(id), avoid);
}

std::vector<stMoveInfo> Shoal::getSpFishMoveInfo(int id, const std::vector<std::string>& avoid) {
  return getFishMoveInfo(Config::getSpShoalInfo(id), avoid);
}
