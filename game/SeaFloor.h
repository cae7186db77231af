// One sea floor of the play scene: the floor picture "gres/map_bg_<n>.jpg"
// anchored at its bottom-left corner, with what moves on it as its children:
// the drifting caustic light and the sea's depth (light shafts, motes,
// bubbles, glows) over every floor and, on the kelp floor, the two swaying
// clumps in its corners. Everything cascades the floor's opacity, so
// it fades in and out with the floor.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Sprite;
}  // namespace engine
struct CausticLayerMotion;
struct SeaDepthLook;

namespace seafloor {

/// The kelp floor and its swaying clumps "kelp_sway_01.png".."16".
constexpr int kKelpMap = 1;
constexpr float kKelpFrameTime = 0.15f;
constexpr float kKelpLeftX = 58.f;
constexpr float kKelpRightX = 902.f;

/// Floor `index` (0-3) over an area of `area`, autoreleased; a bare sprite
/// when its picture is missing, nullptr only when no sprite can be made.
engine::Sprite* create(int index, const engine::Size& area);

/// The shafts, motes, bubbles and glows of floor `index`.
SeaDepthLook depthLook(int index);
/// How the two layers of floor `index`'s light move (fine, then broad).
CausticLayerMotion fineLight(int index);
CausticLayerMotion broadLight(int index);

}  // namespace seafloor
