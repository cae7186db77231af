// Easing curves, key-frame sampling and pose transforms for armatures.
#include "engine/armature/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

float applyEasing(TweenEasing easing, float p) {
  p = std::clamp(p, 0.f, 1.f);
  switch (easing) {
    // Progress was clamped above, so Hold jumps to 1 exactly at the end of the segment and at no
    // earlier point.
    case TweenEasing::Hold: return p >= 1.f ? 1.f : 0.f;
    case TweenEasing::Linear: return p;
    case TweenEasing::SineIn: return 1.f - std::cos(p * kPi * 0.5f);
    case TweenEasing::SineOut: return std::sin(p * kPi * 0.5f);
    case TweenEasing::SineInOut: return 0.5f * (1.f - std::cos(p * kPi));
    case TweenEasing::QuadIn: return p * p;
    case TweenEasing::QuadOut: return p * (2.f - p);
    // Two mirrored halves meet at 0.5: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
    case TweenEasing::QuadInOut: return p < 0.5f ? 2.f * p * p : 1.f - 2.f * (1.f - p) * (1.f - p);
    case TweenEasing::CubicIn: return p * p * p;
    case TweenEasing::CubicOut: { float q = 1.f - p; return 1.f - q * q * q; }
    case TweenEasing::CubicInOut: {
      if (p < 0.5f) return 4.f * p * p * p;
      float q = 1.f - p;
      return 1.f - 4.f * q * q * q;
    }
  }
  return p;
}

BonePose lerpPose(const BonePose& from, const BonePose& to, float p) {
  auto mix = [p](float a, float b) { return a + (b - a) * p; };
  BonePose r;
  r.x = mix(from.x, to.x);
  r.y = mix(from.y, to.y);
  // Angles blend as plain numbers, with no shortest way round: from 350 to 10 the bone turns back
  // through 180. Keys can therefore describe full turns.
  r.rotation = mix(from.rotation, to.rotation);
  r.scaleX = mix(from.scaleX, to.scaleX);
  r.scaleY = mix(from.scaleY, to.scaleY);
  r.opacity = mix(from.opacity, to.opacity);
  r.display = p >= 1.f ? to.display : from.display;
  return r;
}

BonePose sampleTrack(const MovementBoneData& track, float frame, int easingOverride) {
  const std::vector<FrameData>& keys = track.frames;
  if (keys.empty()) return BonePose{};
  // Outside the keyed range the end poses hold. These two returns also guarantee that the search
  // below finds a key on both sides of `frame`.
  if (frame <= static_cast<float>(keys.front().frame)) return keys.front().pose;
  if (frame >= static_cast<float>(keys.back().frame)) return keys.back().pose;
  // First key after `frame`; the one before it starts the segment.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](float f, const FrameData& k) { return f < static_cast<float>(k.frame); });
  const FrameData& a = *(next - 1);
  const FrameData& b = *next;
  float span = static_cast<float>(b.frame - a.frame);
  // Keys at 10 and 20 sampled at 15 give p = 0.5.
  float p = span > 0.f ? (frame - static_cast<float>(a.frame)) / span : 1.f;
  // The key that starts a segment decides its easing, so the last key's own easing goes unused
  // here.
  TweenEasing easing = isTweenEasing(easingOverride) ? static_cast<TweenEasing>(easingOverride) : a.easing;
  BonePose r = lerpPose(a.pose, b.pose, applyEasing(easing, p));
  // An eased value can round to 1 just before the next key, where lerpPose would already switch
  // displays; this holds the earlier display until the frame really reaches that key.
  r.display = a.pose.display;
  return r;
}

BonePose applyChange(const BonePose& rest, const BonePose& change) {
  BonePose r;
  r.x = rest.x + change.x;
  r.y = rest.y + change.y;
  r.rotation = rest.rotation + change.rotation;
  r.scaleX = rest.scaleX * change.scaleX;
  r.scaleY = rest.scaleY * change.scaleY;
  // Opacity runs from 0 to 255, so the product is scaled back: 128 with 128 gives about 64, and a
  // change of 255 leaves rest as it is.
  r.opacity = rest.opacity * change.opacity / 255.f;
  r.display = change.display;
  return r;
}

AffineTransform makeTransform(float x, float y, float rotation, float scaleX, float scaleY) {
  float rad = rotation * kPi / 180.f;
  float c = std::cos(rad);
  float s = std::sin(rad);
  // Clockwise rotation in a y-up space: (0, 1) turned by 90 degrees is (1, 0).
  return {c * scaleX, -s * scaleX, s * scaleY, c * scaleY, x, y};
}

AffineTransform displayTransform(const DisplayData& display, const Size& frameSize) {
  AffineTransform place = makeTransform(display.x, display.y, display.rotation, display.scaleX, display.scaleY);
  // Shifts the image so that its anchor sits at the origin before it is scaled and turned: a 100
  // by 50 frame anchored at 0.5, 0.5 moves by -50, -25.
  AffineTransform anchor{1.f, 0.f, 0.f, 1.f, -display.anchorX * frameSize.width,
                         -display.anchorY * frameSize.height};
  return place.concat(anchor);
}

}  // namespace engine
