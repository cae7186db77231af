// Parsed, read-only description of armatures as the skeleton file gives it:
// bones with their rest pose and displays, and movements with per-bone key
// frames. Live armatures share one ArmatureData; nothing changes it after load.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Easing of a key frame segment; values are those of the skeleton file.
enum class TweenEasing : int {
  Hold = -1,  ///< no interpolation: a key's values last until the next key
  Linear = 0,
  SineIn = 1,
  SineOut = 2,
  SineInOut = 3,
  QuadIn = 4,
  QuadOut = 5,
  QuadInOut = 6,
  CubicIn = 7,
  CubicOut = 8,
  CubicInOut = 9,
};

/// Passed to ArmatureAnimation::play: use the easing the movement defines.
constexpr int kTweenEasingAsDefined = 10000;

/// True when `value` names an easing of the table above.
bool isTweenEasing(int value);

/// One image a bone can show.
struct DisplayData {
  std::string frameName;  ///< sprite-frame cache name
  float x = 0.f, y = 0.f;
  float rotation = 0.f;   ///< degrees clockwise
  float scaleX = 1.f, scaleY = 1.f;
  float anchorX = 0.5f, anchorY = 0.5f;  ///< over the frame's untrimmed size
};

/// Transform values of a bone; used both for the rest pose and for key frames
/// (where they are changes from the rest pose: added, or multiplied for scale
/// and opacity).
struct BonePose {
  float x = 0.f, y = 0.f;
  float rotation = 0.f;
  float scaleX = 1.f, scaleY = 1.f;
  float opacity = 255.f;
  int display = 0;  ///< display index, -1 = nothing shown
};

struct BoneData {
  std::string name;
  int parent = -1;  ///< index into ArmatureData::bones, -1 = hangs from the origin
  int z = 0;
  BonePose rest;
  std::vector<DisplayData> displays;
};

struct FrameData {
  int frame = 0;
  BonePose pose;  ///< change from the rest pose
  TweenEasing easing = TweenEasing::Linear;  ///< towards the next key
};

/// The key frames of one bone inside one movement, sorted by frame.
struct MovementBoneData {
  int bone = -1;  ///< index into ArmatureData::bones
  std::vector<FrameData> frames;
};

struct MovementData {
  std::string name;
  int duration = 0;       ///< frames
  float frameRate = 24.f;
  bool loop = false;
  int durationTo = 0;     ///< transition frames from the pose shown before
  int durationTween = 0;  ///< frames the movement takes to play (stretches the keys)
  TweenEasing easing = TweenEasing::Linear;
  std::vector<MovementBoneData> tracks;

  /// The track of bone `bone`, or nullptr when the movement leaves it at rest.
  const MovementBoneData* trackFor(int bone) const;
};

struct ArmatureData {
  std::string name;
  float frameRate = 24.f;
  std::vector<BoneData> bones;       ///< file order
  std::vector<MovementData> movements;  ///< file order (playByIndex)

  int boneIndex(const std::string& boneName) const;  ///< -1 when unknown
  const MovementData* movement(const std::string& movementName) const;
};

using ArmatureDataPtr = std::shared_ptr<const ArmatureData>;

}  // namespace engine
