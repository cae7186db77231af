// Where a plate is painted: the opaque pixels of a sprite's frame, read from
// its sheet's picture, so a check can tell whether a label sits on the
// plate's face or hangs over its rim, its transparent shadow or the water
// beside it.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace content_test {

/// The sprite that paints `box`: the box itself, or a button's back; nullptr when none.
const engine::Sprite* plateSprite(const engine::Node* box);
/// Whether the plate is painted (alpha at least half) at `p`, a point in the plate's own space.
bool isPainted(const engine::Sprite* plate, const engine::Vec2& p);
/// Whether every point of a grid over `r` (a rectangle in `space`, inset by
/// `inset` points) lies on the plate's paint, on the same face as its middle
/// (a badge's blue middle, not its gold rim; a pill's red, not its border).
bool liesOnPaint(const engine::Sprite* plate, const engine::Node* space, const engine::Rect& r, float inset = 1.5f);

}  // namespace content_test
