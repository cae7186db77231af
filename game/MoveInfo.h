// The description of one fish to be spawned: which kind, how fast, where in
// its group and along which path. Shoal makes them in groups; a fish copies
// the one it is born with.
#pragma once

#include <string>

struct stMoveInfo {
  int fish_lv = 0;     ///< fish kind (key of the fish table)
  float speed = 0.f;   ///< seconds per design point of path; becomes the fish's move speed
  float time = 0.f;    ///< extra wait in seconds before a single-file fish starts; 0 for shoals
  int index = 0;       ///< place in its group, 0 to count - 1
  int type = 0;        ///< formation: 0 side by side, 1 single file
  std::string path;    ///< path name (key of the path table)
};
