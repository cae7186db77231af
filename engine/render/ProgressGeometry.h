// The shapes a progress timer fills, in the unit square of its sprite
// ((0,0) bottom left, (1,1) top right), kept apart from drawing so the rules
// can be checked exactly.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

/// Triangle fan of a radial fill: the midpoint first, then the rim points.
/// The sweep starts straight up from the midpoint and turns clockwise
/// (counter-clockwise when `reverse`) through percentage/100 of a full turn.
/// Empty at 0 %; the whole square at 100 %.
std::vector<Vec2> radialProgressFan(float percentage, const Vec2& midpoint, bool reverse);

/// Rectangle of a bar fill. Along each axis the filled length is
/// 1 - rate x (1 - percentage/100): rate 1 grows with the percentage, rate 0
/// stays full. The midpoint is where the fill grows from: 0 the low edge,
/// 1 the high edge, 0.5 both ways from the centre.
Rect barProgressRect(float percentage, const Vec2& midpoint, const Vec2& barChangeRate);

}  // namespace engine
