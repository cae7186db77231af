// The arithmetic of armature animation: easing curves, sampling a bone's key
// frames at a movement frame, blending poses and turning a pose into a
// transform. Pure functions, shared by Bone and ArmatureAnimation.
#pragma once

#include "engine/armature/ArmatureData.h"
#include "engine/base/Types.h"

namespace engine {

/// Eased progress for `p` in [0, 1] (Hold gives 0 until p reaches 1).
float applyEasing(TweenEasing easing, float p);

/// Linear blend of every numeric value; the display index is `from`'s until
/// p reaches 1.
BonePose lerpPose(const BonePose& from, const BonePose& to, float p);

/// The change from rest that `track` gives at movement frame `frame`.
/// `easingOverride` replaces every key's easing when it is a table value.
BonePose sampleTrack(const MovementBoneData& track, float frame, int easingOverride);

/// The bone's local pose: `rest` with `change` applied (added, or multiplied
/// for scale and opacity); the display index is `change`'s.
BonePose applyChange(const BonePose& rest, const BonePose& change);

/// translate(x, y) * rotate(rotation, clockwise) * scale(scaleX, scaleY).
AffineTransform makeTransform(float x, float y, float rotation, float scaleX, float scaleY);

inline AffineTransform poseTransform(const BonePose& pose) {
  return makeTransform(pose.x, pose.y, pose.rotation, pose.scaleX, pose.scaleY);
}

/// Places a frame of untrimmed size `frameSize` in bone space: its anchor on
/// the display's offset, turned and scaled by the display's values.
AffineTransform displayTransform(const DisplayData& display, const Size& frameSize);

}  // namespace engine
