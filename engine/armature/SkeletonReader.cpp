// Skeleton XML reader (over XmlTree). Index:
//   [SECTION] attribute helpers
//   [SECTION] bones and displays
//   [SECTION] movements
//   [SECTION] entry point
#include "engine/armature/SkeletonReader.h"

#include <algorithm>
#include <cmath>

#include "engine/base/XmlTree.h"

namespace engine {
namespace {

// [SECTION] attribute helpers

float numberOr(const XmlElement& node, const char* key, float fallback) {
  const std::string* a = node.attribute(key);
  float value = a ? static_cast<float>(xmlNumber(*a)) : fallback;
  return std::isfinite(value) ? value : fallback;  // "nan" and "inf" read as absent
}

// The fallback only stands in for a missing attribute; a value that is present is returned as
// xmlInteger reads it, so range checks are left to the callers.
int intOr(const XmlElement& node, const char* key, int fallback) {
  const std::string* a = node.attribute(key);
  return a ? xmlInteger(*a) : fallback;
}

// A missing attribute and an empty one look the same to callers. The reference points into `node`
// or at the static empty string, so it must not outlive the parsed tree.
const std::string& stringOf(const XmlElement& node, const char* key) {
  static const std::string none;
  const std::string* a = node.attribute(key);
  return a ? *a : none;
}

// A number outside the easing table gives `fallback`, so the cast only ever sees table values.
TweenEasing easingOr(const XmlElement& node, TweenEasing fallback) {
  int value = intOr(node, "tweenEasing", static_cast<int>(fallback));
  return isTweenEasing(value) ? static_cast<TweenEasing>(value) : fallback;
}

/// Fills the transform attributes present on `node`, keeping `pose` elsewhere.
void readPose(const XmlElement& node, BonePose& pose) {
  pose.x = numberOr(node, "x", pose.x);
  pose.y = numberOr(node, "y", pose.y);
  pose.rotation = numberOr(node, "rotation", pose.rotation);
  pose.scaleX = numberOr(node, "scaleX", pose.scaleX);
  pose.scaleY = numberOr(node, "scaleY", pose.scaleY);
  pose.opacity = std::clamp(numberOr(node, "opacity", pose.opacity), 0.f, 255.f);
  pose.display = intOr(node, "display", pose.display);
}

// [SECTION] bones and displays

DisplayData readDisplay(const XmlElement& node) {
  DisplayData d;
  d.frameName = stringOf(node, "frame");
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
void readBones(const XmlElement& armature, ArmatureData& data) {
  std::vector<std::string> parentNames;
  for (const XmlElement& b : armature.children) {
    if (b.name != "bone") continue;
    std::string name = stringOf(b, "name");
    // The first bone of a name wins, because track and parent lookups go by name.
    if (name.empty() || data.boneIndex(name) >= 0) continue;
    BoneData bone;
    bone.name = name;
    // Without a "z" a bone takes its index among the bones kept so far: the third one gets 2.
    bone.z = intOr(b, "z", static_cast<int>(data.bones.size()));
    readPose(b, bone.rest);
    for (const XmlElement& d : b.children) {
      if (d.name == "display" && d.attribute("frame")) bone.displays.push_back(readDisplay(d));
    }
    // Pushed together with the bone, so both vectors share one index; a skipped bone enters
    // neither.
    parentNames.push_back(stringOf(b, "parent"));
    data.bones.push_back(std::move(bone));
  }
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    // A parent may be listed after its child. An unknown parent name gives -1, which makes the
    // bone a root.
    data.bones[i].parent = parentNames[i].empty() ? -1 : data.boneIndex(parentNames[i]);
  }
  // Cut parent loops: walking up from a bone must reach a root within bones.size() steps.
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    int cursor = data.bones[i].parent;
    for (std::size_t steps = 0; cursor >= 0; ++steps) {
      // With A under B and B under A, the walk from A goes to B and back to A, so A becomes a root
      // and B keeps A as its parent. The step bound ends walks that enter a loop not containing
      // bone `i`, which would otherwise never stop.
      if (cursor == static_cast<int>(i) || steps > data.bones.size()) {
        data.bones[i].parent = -1;
        break;
      }
      cursor = data.bones[static_cast<std::size_t>(cursor)].parent;
    }
  }
}

// [SECTION] movements

MovementData readMovement(const XmlElement& node, const ArmatureData& data) {
  MovementData m;
  m.name = stringOf(node, "name");
  m.duration = std::max(0, intOr(node, "duration", 0));
  m.frameRate = numberOr(node, "frameRate", data.frameRate);
  // The armature's rate was already forced above zero, so the movement's rate is positive too.
  if (!(m.frameRate > 0.f)) m.frameRate = data.frameRate;
  m.loop = intOr(node, "loop", 0) > 0;
  m.durationTo = std::max(0, intOr(node, "durationTo", 0));
  m.durationTween = intOr(node, "durationTween", m.duration);
  // A duration of 20 with no usable "durationTween" plays in 20 frames; it stays 0 only when the
  // duration is 0.
  if (m.durationTween <= 0) m.durationTween = m.duration;
  m.easing = easingOr(node, TweenEasing::Linear);
  for (const XmlElement& t : node.children) {
    if (t.name != "track") continue;
    MovementBoneData track;
    track.bone = data.boneIndex(stringOf(t, "bone"));
    // The first track with keys wins for a bone; an empty one is not stored and so blocks no later
    // track.
    if (track.bone < 0 || m.trackFor(track.bone)) continue;
    const BoneData& bone = data.bones[static_cast<std::size_t>(track.bone)];
    for (const XmlElement& k : t.children) {
      if (k.name != "key") continue;
      FrameData key;
      // In a movement of 20 frames, a key at 30 lands on 20.
      key.frame = std::clamp(intOr(k, "frame", 0), 0, m.duration);
      // The display is an index, not a change from rest, so a key that names none must start from
      // the bone's own display instead of 0.
      key.pose.display = bone.rest.display;
      readPose(k, key.pose);
      key.easing = easingOr(k, m.easing);
      track.frames.push_back(key);
    }
    // Stable, so keys on the same frame, including those clamped there, keep their file order.
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const FrameData& a, const FrameData& b) { return a.frame < b.frame; });
    // Every stored track therefore has at least one key.
    if (!track.frames.empty()) m.tracks.push_back(std::move(track));
  }
  return m;
}

}  // namespace

// [SECTION] entry point

std::vector<ArmatureDataPtr> readSkeleton(const char* text, std::size_t length) {
  std::vector<ArmatureDataPtr> result;
  if (text == nullptr || length == 0) return result;
  const std::optional<XmlElement> doc = parseXmlDocument(text, length);
  if (!doc || doc->name != "skeleton") return result;
  for (const XmlElement& a : doc->children) {
    if (a.name != "armature") continue;
    auto data = std::make_shared<ArmatureData>();
    data->name = stringOf(a, "name");
    if (data->name.empty()) continue;
    data->frameRate = numberOr(a, "frameRate", 24.f);
    if (!(data->frameRate > 0.f)) data->frameRate = 24.f;
    // Bones come first wherever they stand in the file, since readMovement resolves track bones by
    // name against them.
    readBones(a, *data);
    for (const XmlElement& m : a.children) {
      if (m.name != "movement") continue;
      const std::string& movementName = stringOf(m, "name");
      if (movementName.empty() || data->movement(movementName)) continue;
      data->movements.push_back(readMovement(m, *data));
    }
    result.push_back(std::move(data));
  }
  return result;
}

}  // namespace engine
