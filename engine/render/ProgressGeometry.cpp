// Radial fill: walk the square's rim clockwise from the top point above the
// midpoint, keep every corner the sweep has passed and end where the sweep's
// ray leaves the square. The reverse sweep is the mirror image of that.
#include "engine/render/ProgressGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

/// Clockwise angle from straight up of `p` seen from `m`, in [0, 2 pi).
float clockwiseAngle(const Vec2& m, const Vec2& p) {
  float a = std::atan2(p.x - m.x, p.y - m.y);
  return a < 0.f ? a + kTwoPi : a;
}

/// Where the ray from `m` in direction `d` leaves the unit square.
Vec2 rimPoint(const Vec2& m, const Vec2& d) {
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.f - m.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.f - m.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
  if (t > 1e8f) t = 0.f;
  return {clamp01(m.x + d.x * t), clamp01(m.y + d.y * t)};
}

std::vector<Vec2> clockwiseFan(float fraction, const Vec2& m) {
  std::vector<Vec2> fan;
  fan.push_back(m);
  fan.push_back({m.x, 1.f});
  const Vec2 corners[] = {{1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}};
  const float sweep = fraction * kTwoPi;
  for (const Vec2& c : corners) {
    float a = clockwiseAngle(m, c);
    // A corner straight above the midpoint is the start point itself.
    if (c.x == m.x && c.y == 1.f) continue;
    if (a < sweep) fan.push_back(c);
  }
  if (fraction >= 1.f) {
    fan.push_back({m.x, 1.f});
  } else {
    fan.push_back(rimPoint(m, {std::sin(sweep), std::cos(sweep)}));
  }
  return fan;
}

}  // namespace

std::vector<Vec2> radialProgressFan(float percentage, const Vec2& midpoint, bool reverse) {
  const float fraction = clamp01(percentage / 100.f);
  if (fraction <= 0.f) return {};
  const Vec2 m{clamp01(midpoint.x), clamp01(midpoint.y)};
  if (!reverse) return clockwiseFan(fraction, m);
  std::vector<Vec2> fan = clockwiseFan(fraction, {1.f - m.x, m.y});
  for (Vec2& p : fan) p.x = 1.f - p.x;
  return fan;
}

Rect barProgressRect(float percentage, const Vec2& midpoint, const Vec2& barChangeRate) {
  const float fraction = clamp01(percentage / 100.f);
  const float w = 1.f - clamp01(barChangeRate.x) * (1.f - fraction);
  const float h = 1.f - clamp01(barChangeRate.y) * (1.f - fraction);
  const float x = clamp01(midpoint.x) * (1.f - w);
  const float y = clamp01(midpoint.y) * (1.f - h);
  return {x, y, w, h};
}

}  // namespace engine
