// The hand-placed compositions of the four sea floors. Every floor keeps the
// band behind the cannons free; its props crowd the two lower corners, its
// middle rocks sit at the sides and its far silhouettes frame the middle.
#include "tools/artgen/FloorLayout.h"

namespace artgen {

namespace {

constexpr double kH = 540;

using K = PropKind;

FloorLayout coralReef() {
  FloorLayout f;
  f.far = {{K::FarRidge, 140, 445, 300, 150}, {K::FarSpire, 236, 438, 50, 200},
           {K::FarRidge, 830, 448, 280, 125}, {K::FarSpire, 700, 440, 44, 150}};
  f.middle = {{K::Rock, 160, 472, 170, 105}, {K::Rock, 800, 476, 180, 96},
              {K::BrainCoral, 250, 486, 56, 34, 2}, {K::BranchCoral, 214, 470, 90, 150, 1},
              {K::TubeCoral, 738, 478, 60, 90, 0}};
  f.front = {{K::Seaweed, 28, kH, 44, 170},        {K::BranchCoral, 84, kH, 160, 240, 0},
             {K::FanCoral, 190, 532, 110, 110, 2}, {K::Seaweed, 126, kH, 38, 130},
             {K::Starfish, 236, 528, 34, 22, 1},   {K::BranchCoral, 876, kH, 168, 250, 1},
             {K::FanCoral, 762, 534, 108, 104, 2}, {K::Seaweed, 714, kH, 36, 140},
             {K::BrainCoral, 935, 532, 76, 44, 0}, {K::Shell, 720, 530, 24, 16, 0}};
  return f;
}

FloorLayout kelpForest() {
  FloorLayout f;
  // Two rows of far strands, the back row thinner, and fronds hanging from
  // the surface at both sides: the forest frames the open water.
  const double heights[] = {340, 400, 320, 370};
  for (int i = 0; i < 4; ++i) {
    f.far.push_back({K::FarKelp, 34.0 + 68 * i, 452, 40, heights[i]});
    f.far.push_back({K::FarKelp, 712.0 + 72 * i, 452, 40, heights[3 - i] + 20});
  }
  const double back[] = {300, 250, 360, 280, 330};
  for (int i = 0; i < 5; ++i) {
    f.far.push_back({K::FarKelp, 66.0 + 52 * i, 446, 28, back[i]});
    f.far.push_back({K::FarKelp, 684.0 + 56 * i, 446, 28, back[4 - i] - 10});
  }
  f.middle = {{K::Canopy, 150, 120, 300, 120}, {K::Canopy, 820, 104, 280, 104},
              {K::Rock, 150, 480, 210, 118}, {K::Rock, 830, 478, 190, 108},
              {K::Seagrass, 250, 474, 60, 46},  {K::Seagrass, 712, 472, 56, 44},
              {K::Seaweed, 40, 470, 34, 150},   {K::Seaweed, 930, 468, 32, 140}};
  // The two tall clumps in the corners sway: they are the animation
  // "kelp_sway_", which the play scene stands on these feet.
  f.swaying = {{K::Kelp, 58, kH, 130, 470}, {K::Kelp, 902, kH, 130, 470}};
  f.front = {{K::Seaweed, 150, kH, 40, 120},     {K::Seaweed, 104, kH, 36, 160},
             {K::Seaweed, 856, kH, 36, 170},     {K::FanCoral, 236, 534, 60, 62, 1},
             {K::Shell, 210, 530, 26, 17, 1},    {K::BrainCoral, 250, 530, 56, 34, 0},
             {K::Seaweed, 800, kH, 40, 130},
             {K::Starfish, 740, 528, 34, 22, 1}, {K::TubeCoral, 716, 534, 46, 70, 2},
             {K::Seagrass, 186, kH, 58, 52},     {K::Seagrass, 262, 532, 30, 30},
             {K::Seagrass, 770, kH, 52, 48},     {K::Seagrass, 700, 534, 28, 28},
             {K::Shell, 228, 536, 20, 14, 0}};
  return f;
}

FloorLayout sunkenShip() {
  FloorLayout f;
  f.far = {{K::FarRidge, 120, 448, 260, 120}, {K::FarArch, 812, 452, 260, 210}};
  f.middle = {{K::Ship, 128, 498, 300, 230}, {K::Rock, 880, 482, 160, 90}};
  f.front = {{K::Seaweed, 22, kH, 40, 120},      {K::FanCoral, 250, 534, 56, 60, 2},
             {K::Chest, 800, 530, 160, 96},      {K::Anchor, 924, kH, 62, 120},
             {K::Seaweed, 720, kH, 36, 110},     {K::BranchCoral, 60, kH, 90, 120, 0},
             {K::Shell, 150, 530, 24, 16, 1}};
  return f;
}

FloorLayout glowingDeep() {
  FloorLayout f;
  f.far = {{K::FarSpire, 70, 452, 70, 300}, {K::FarSpire, 180, 446, 56, 230},
           {K::FarSpire, 248, 444, 40, 160}, {K::FarSpire, 724, 446, 50, 200},
           {K::FarSpire, 820, 452, 66, 290}, {K::FarSpire, 912, 450, 80, 340}};
  f.middle = {{K::Rock, 150, 486, 190, 100}, {K::Rock, 820, 486, 180, 96}};
  f.front = {{K::Anemone, 66, kH, 150, 170, 0},  {K::TubeCoral, 196, 536, 64, 96, 1},
             {K::Anemone, 896, kH, 160, 180, 1}, {K::TubeCoral, 752, 536, 60, 84, 2},
             {K::Starfish, 250, 530, 32, 20, 2}, {K::Seaweed, 130, kH, 36, 110}};
  return f;
}

}  // namespace

FloorLayout floorLayout(int floor) {
  switch (floor) {
    case 0: return coralReef();
    case 1: return kelpForest();
    case 2: return sunkenShip();
    default: return glowingDeep();
  }
}

std::vector<Box> cannonClearZones(const CannonSeats& seats) {
  // The tallest cannon reaches about 140 points above its foot and turns its
  // barrel through a half circle; a side cannon reaches about 80.
  const double cannonTop = kH - (seats.footY + 150), sideTop = kH - (seats.footY + 90);
  return {{seats.cannonX - 150, cannonTop, seats.cannonX + 150, kH},
          {seats.sideLeftX - 65, sideTop, seats.sideLeftX + 65, kH},
          {seats.sideRightX - 65, sideTop, seats.sideRightX + 65, kH}};
}

std::string propName(PropKind kind) {
  static const char* names[] = {"far ridge", "far spire", "far kelp", "far arch", "rock",
                                "branch coral", "fan coral", "brain coral", "tube coral",
                                "seaweed", "kelp", "starfish", "shell", "ship", "chest",
                                "anchor", "anemone", "seagrass", "canopy"};
  return names[static_cast<int>(kind)];
}

}  // namespace artgen
