// Where things stand on the four sea floors (960 x 540 pictures, y down):
// far silhouettes, middle rocks and foreground props, each floor its own
// composition, and the zones that stay clear behind the player's cannon and
// the two side-cannon seats. Plain data, so the drawing and the tests read
// the same placement.
#pragma once

#include <string>
#include <vector>

namespace artgen {

enum class PropKind {
  FarRidge,     ///< distant reef wall, faded into the water
  FarSpire,     ///< distant rock needle
  FarKelp,      ///< distant kelp strand
  FarArch,      ///< distant rock arch
  Rock,
  BranchCoral,
  FanCoral,
  BrainCoral,
  TubeCoral,
  Seaweed,
  Kelp,         ///< a tall kelp clump rooted in a corner
  Starfish,
  Shell,
  Ship,         ///< the wreck
  Chest,        ///< treasure chest spilling coins
  Anchor,
  Anemone,      ///< glowing anemone of the deep floor
  Seagrass,     ///< a tuft of thin blades
  Canopy,       ///< kelp fronds hanging from the surface (its box starts at the top)
};

/// Picture pixels, y pointing down.
struct Box {
  double x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// One thing on a floor: standing on (x, y) (bottom centre), w x h pixels.
/// Its drawing is clipped to its box, so the box is a promise.
struct Prop {
  PropKind kind;
  double x, y, w, h;
  int colour = 0;  ///< which of the floor's coral colours (0..2)
  Box box() const { return {x - w / 2, y - h, x + w / 2, y}; }
};

/// Layers of a floor, back to front. `swaying` props are not in the floor
/// picture: they are animations the play scene stands on the floor, over it.
struct FloorLayout {
  std::vector<Prop> far, middle, front, swaying;
};

/// The swaying kelp animation "kelp_sway_01.png".."kelp_sway_16.png": its
/// canvas size; the clump's root is the bottom centre of the canvas.
constexpr int kKelpFrames = 16, kKelpWidth = 130, kKelpHeight = 470;

FloorLayout floorLayout(int floor);

/// Where the cannons stand, in game points (origin bottom left, y up): the
/// player's cannon at the bottom centre and the two side-cannon seats.
struct CannonSeats {
  double cannonX = 480, sideLeftX = 345, sideRightX = 615, footY = 4;
};

/// Nothing of a floor may stand in these boxes (picture pixels): the
/// player's cannon with its seat and the room its barrel needs to turn, and
/// each side cannon with its seat.
std::vector<Box> cannonClearZones(const CannonSeats& seats = CannonSeats());

/// Name of a kind, for messages.
std::string propName(PropKind kind);

}  // namespace artgen
