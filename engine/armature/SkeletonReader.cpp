// Skeleton XML reader (pugixml). Index:
//   [SECTION] attribute helpers
//   [SECTION] bones and displays
//   [SECTION] movements
//   [SECTION] entry point
#include "engine/armature/SkeletonReader.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

namespace engine {
namespace {

// [SECTION] attribute helpers

float numberOr(const pugi::xml_node& node, const char* key, float fallback) {
  pugi::xml_attribute a = node.attribute(key);
  // The fallback covers a missing attribute only: pugixml turns text that is not a number into 0,
  // so such text yields 0 here.
  float value = a ? a.as_float(fallback) : fallback;
  return std::isfinite(value) ? value : fallback;  // "nan" and "inf" read as absent
}

int intOr(const pugi::xml_node& node, const char* key, int fallback) {
  pugi::xml_attribute a = node.attribute(key);
  return a ? a.as_int(fallback) : fallback;
}

TweenEasing easingOr(const pugi::xml_node& node, TweenEasing fallback) {
  int value = intOr(node, "tweenEasing", static_cast<int>(fallback));
  // A number that matches no easing counts as absent, which keeps the cast to the enum within its
  // listed values.
  return isTweenEasing(value) ? static_cast<TweenEasing>(value) : fallback;
}

/// Fills the transform attributes present on `node`, keeping `pose` elsewhere.
void readPose(const pugi::xml_node& node, BonePose& pose) {
  // Each current value is its own fallback, so whatever the caller put into `pose` beforehand acts
  // as the default.
  pose.x = numberOr(node, "x", pose.x);
  pose.y = numberOr(node, "y", pose.y);
  pose.rotation = numberOr(node, "rotation", pose.rotation);
  pose.scaleX = numberOr(node, "scaleX", pose.scaleX);
  pose.scaleY = numberOr(node, "scaleY", pose.scaleY);
  pose.opacity = std::clamp(numberOr(node, "opacity", pose.opacity), 0.f, 255.f);
  pose.display = intOr(node, "display", pose.display);
}

// [SECTION] bones and displays

DisplayData readDisplay(const pugi::xml_node& node) {
  DisplayData d;
  d.frameName = node.attribute("frame").as_string();
  d.x = numberOr(node, "x", 0.f);
  d.y = numberOr(node, "y", 0.f);
  d.rotation = numberOr(node, "rotation", 0.f);
  d.scaleX = numberOr(node, "scaleX", 1.f);
  d.scaleY = numberOr(node, "scaleY", 1.f);
  d.anchorX = numberOr(node, "anchorX", 0.5f);
  d.anchorY = numberOr(node, "anchorY", 0.5f);
  return d;
}

/// Reads the bones; parents are resolved after all names are known.
void readBones(const pugi::xml_node& armature, ArmatureData& data) {
  // Runs parallel to data.bones: a name is pushed only together with its bone, so index i means
  // the same bone in both.
  std::vector<std::string> parentNames;
  for (pugi::xml_node b : armature.children("bone")) {
    std::string name = b.attribute("name").as_string();
    // The first bone of a name wins, because parents and tracks find bones by name alone.
    if (name.empty() || data.boneIndex(name) >= 0) continue;
    BoneData bone;
    bone.name = name;
    // Without a z, bones stack in file order, counting only the kept ones: the third kept bone
    // gets 2.
    bone.z = intOr(b, "z", static_cast<int>(data.bones.size()));
    readPose(b, bone.rest);
    for (pugi::xml_node d : b.children("display")) {
      if (d.attribute("frame")) bone.displays.push_back(readDisplay(d));
    }
    parentNames.push_back(b.attribute("parent").as_string());
    data.bones.push_back(std::move(bone));
  }
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    data.bones[i].parent = parentNames[i].empty() ? -1 : data.boneIndex(parentNames[i]);
  }
  // Cut parent loops: walking up from a bone must reach a root within bones.size() steps.
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    int cursor = data.bones[i].parent;
    for (std::size_t steps = 0; cursor >= 0; ++steps) {
      // With A under B and B under A, the walk from A goes B, A and meets its start, so A becomes
      // a root; B then reaches that root and keeps its parent. The step limit serves a bone that
      // hangs off a loop without being in it: its walk never returns to itself, so it would circle
      // for ever. Such a bone is cut loose too if it is visited before the loop is broken.
      if (cursor == static_cast<int>(i) || steps > data.bones.size()) {
        data.bones[i].parent = -1;
        break;
      }
      cursor = data.bones[static_cast<std::size_t>(cursor)].parent;
    }
  }
}

// [SECTION] movements

MovementData readMovement(const pugi::xml_node& node, const ArmatureData& data) {
  MovementData m;
  m.name = node.attribute("name").as_string();
  m.duration = std::max(0, intOr(node, "duration", 0));
  m.frameRate = numberOr(node, "frameRate", data.frameRate);
  // Zero and negative rates fall back to the armature's rate, which readSkeleton has made positive
  // before any movement is read.
  if (!(m.frameRate > 0.f)) m.frameRate = data.frameRate;
  m.loop = intOr(node, "loop", 0) > 0;
  m.durationTo = std::max(0, intOr(node, "durationTo", 0));
  m.durationTween = intOr(node, "durationTween", m.duration);
  if (m.durationTween <= 0) m.durationTween = m.duration;
  m.easing = easingOr(node, TweenEasing::Linear);
  for (pugi::xml_node t : node.children("track")) {
    MovementBoneData track;
    track.bone = data.boneIndex(t.attribute("bone").as_string());
    // Drops tracks for unknown bones and a second track for a bone that already has a stored one.
    if (track.bone < 0 || m.trackFor(track.bone)) continue;
    const BoneData& bone = data.bones[static_cast<std::size_t>(track.bone)];
    for (pugi::xml_node k : t.children("key")) {
      FrameData key;
      // A key past the end is moved, not dropped: with duration 20, frame 35 becomes 20.
      key.frame = std::clamp(intOr(k, "frame", 0), 0, m.duration);
      // Set before readPose so that a key without a display attribute shows the bone's rest
      // display; applyChange takes the display from the key, not from rest.
      key.pose.display = bone.rest.display;
      readPose(k, key.pose);
      key.easing = easingOr(k, m.easing);
      track.frames.push_back(key);
    }
    // sampleTrack searches the keys by frame and needs them ascending. Stability keeps keys on the
    // same frame in file order.
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const FrameData& a, const FrameData& b) { return a.frame < b.frame; });
    if (!track.frames.empty()) m.tracks.push_back(std::move(track));
  }
  return m;
}

}  // namespace

// [SECTION] entry point

std::vector<ArmatureDataPtr> readSkeleton(const char* text, std::size_t length) {
  std::vector<ArmatureDataPtr> result;
  if (text == nullptr || length == 0) return result;
  pugi::xml_document doc;
  if (!doc.load_buffer(text, length)) return result;
  for (pugi::xml_node a : doc.child("skeleton").children("armature")) {
    auto data = std::make_shared<ArmatureData>();
    data->name = a.attribute("name").as_string();
    if (data->name.empty()) continue;
    data->frameRate = numberOr(a, "frameRate", 24.f);
    if (!(data->frameRate > 0.f)) data->frameRate = 24.f;
    // Bones must come before movements, since readMovement resolves track names to bone indices
    // and copies rest displays.
    readBones(a, *data);
    for (pugi::xml_node m : a.children("movement")) {
      // pugixml returns an empty string, not null, for a missing attribute, so reading the first
      // character is valid.
      if (m.attribute("name").as_string()[0] == '\0') continue;
      if (data->movement(m.attribute("name").as_string())) continue;
      data->movements.push_back(readMovement(m, *data));
    }
    result.push_back(std::move(data));
  }
  return result;
}

}  // namespace engine
