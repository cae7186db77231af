// The coins that burst out of a caught fish: a ring of coins and sparkles
// ("coin_burst_01.png".."08") that grows out from where the fish was caught
// and fades, sized to the fish, on the sea's clock. It only shows the catch:
// the coins themselves fly to the counter as the rewards decide.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}  // namespace engine

namespace catchburst {

/// Frame prefix of the burst, its frame time and its z-order on the sea layer
/// (above the fish, under the nets).
constexpr const char* kFrames = "coin_burst_";
constexpr float kFrameTime = 0.055f;
constexpr int kZOrder = 9;

/// Plays a burst on `layer` at `at` for a fish `size` points wide, on the
/// clock of `clockOf`; nothing when the frames are missing. Returns the node
/// (it removes itself when done), or nullptr.
engine::Node* play(engine::Node* layer, const engine::Vec2& at, float size, const engine::Node* clockOf);

}  // namespace catchburst
