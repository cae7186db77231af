// Builds one armature for the game: the pictures of its bone displays, the
// skeleton (bones, rest pose, movements with key frames) and writes the
// three files "<name>.png", "<name>.plist" and "<name>.xml" of the
// skeleton format in docs/armature-format.md.
#pragma once

#include "tools/sheetpack/Image.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace armgen {

/// A drawn display with the point (in its pixels, top-left origin) that
/// sits on the bone's origin.
struct Display {
  std::string frame;
  sheetpack::Image image;
  double pivotX = 0, pivotY = 0;
};

struct Bone {
  std::string name, parent;
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  int opacity = 255;
  int z = 0;
  int display = 0;  ///< rest display; -1 shows nothing at rest
  std::vector<Display> displays;
};

/// A bone at the rest pose holding one display, drawn at depth `z`.
inline Bone shownBone(std::string name, int z, Display shown) {
  Bone b;
  b.name = std::move(name);
  b.z = z;
  b.displays.push_back(std::move(shown));
  return b;
}

/// One key frame; unset values are the rest pose (the format's defaults).
struct Key {
  int frame = 0;
  std::optional<double> x, y, rotation, scaleX, scaleY;
  std::optional<int> opacity, display, easing;
};

struct Track {
  std::string bone;
  std::vector<Key> keys;
};

struct Movement {
  std::string name;
  int duration = 0;
  bool loop = false;
  int durationTo = 0;
  int easing = 0;
  std::vector<Track> tracks;
};

struct Armature {
  std::string name;
  int frameRate = 24;
  std::vector<Bone> bones;
  std::vector<Movement> movements;
};

/// The skeleton document text of the armature.
std::string skeletonText(const Armature& arm);

/// Packs the displays into "<dir>/<name>.png" + ".plist" and writes
/// "<dir>/<name>.xml". False with a message on failure.
bool writeArmature(const Armature& arm, const std::string& dir, std::string* error);

/// Key helpers for the movement tables of the generators.
Key at(int frame);
Key& move(Key& k, double x, double y);

}  // namespace armgen
