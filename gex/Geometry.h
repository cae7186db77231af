// Angles, rotations, distances, ray casts and the quad overlap test the game
// uses for fish hit areas, nets and bullet targets, plus the chance roll, the
// money text, the millisecond time stamp and number/text conversion.
// Angles are degrees clockwise from straight up (0 up, 90 right).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace gex {

/// Pi as a float; every angle formula here uses it.
constexpr float kPi = 3.1415925f;

/// Four corners: bottom-left, bottom-right, top-right, top-left of the unrotated box.
using Quad = std::vector<engine::Vec2>;

float range(const engine::Vec2& a, const engine::Vec2& b);
/// Direction from a to b in degrees (-180..180).
float angle(const engine::Vec2& a, const engine::Vec2& b);
/// angle() within a thousandth of a degree, several times cheaper: for
/// headings turned every frame (every swimming fish faces along its motion).
float quickAngle(const engine::Vec2& a, const engine::Vec2& b);
/// `p` turned clockwise by `deg` about `c`.
engine::Vec2 rotatePoint(const engine::Vec2& p, const engine::Vec2& c, float deg);
/// Where a ray from `p` (inside `rect`) in direction `deg` leaves `rect`.
engine::Vec2 rayInRect(const engine::Vec2& p, float deg, const engine::Rect& rect);
/// A point at offset `v` on the perpendicular bisector of a and b. Where the
/// bisector is vertical or horizontal, or its slope is -1, the point lies at
/// distance `v` from the midpoint along the bisector.
engine::Vec2 rangePoint(const engine::Vec2& a, const engine::Vec2& b, float v);
/// `c` mirrored across the perpendicular bisector of a and b.
engine::Vec2 trapPoint(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);

/// Centre of the node's unscaled box in its parent's space.
engine::Vec2 midNodeP(const engine::Node* node);
/// Point at fraction `f` of the node's unscaled box, in its parent's space.
engine::Vec2 anNodeP(const engine::Node* node, const engine::Vec2& f);
/// The node's position carried into `target`'s space.
engine::Vec2 convertPosTo(const engine::Node* node, const engine::Node* target);
/// The node's scaled, rotated box in its parent's space.
Quad areaNode(const engine::Node* node);
/// Overlap of two quads; quads with fewer than four corners never collide.
bool isAreaCollid(const Quad& q1, const Quad& q2);
/// False when `q` lies wholly beyond the square of half-side `r` about `c`
/// on one side: then nothing within `r` of `c` can overlap it (a quick test
/// before building a turned box there).
bool isAreaNear(const Quad& q, const engine::Vec2& c, float r);
/// The upright box about a quad, made once when many points are tested
/// against one quad (a net against every fish); empty for fewer than four corners.
struct AreaBounds {
  float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
  bool empty = true;
};
AreaBounds areaBounds(const Quad& q);
/// isAreaNear with the quad's box made beforehand.
inline bool isAreaNear(const AreaBounds& b, const engine::Vec2& c, float r) {
  return !b.empty && !(b.maxX < c.x - r || c.x + r < b.minX || b.maxY < c.y - r || c.y + r < b.minY);
}
bool isAreaCollidNode(const engine::Node* node, const Quad& q);
bool isCollide(const engine::Node* first, const engine::Node* second);

/// True with chance (n - 1) / m; false when n is 0 or m is not positive.
bool isRandTrue(int n, int m);
/// `mess` (one "%d") filled with an amount in hundredths: "6", "1.5", "0.99".
std::string getMoneyMess(const std::string& mess, int cents);
/// Milliseconds as a wrapping 32-bit stamp; compare stamps by their difference.
int32_t getTimeStamp();
/// `later` - `earlier` in milliseconds, correct across the wrap.
inline int32_t stampDiff(int32_t earlier, int32_t later) {
  return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
std::string int2str(int value);
/// The decimal number at the start of `text` (white space and sign allowed), else 0.
int str2int(const std::string& text);

}  // namespace gex
