// Fish pictures: every kind drawn facing LEFT (head towards -x), a swim cycle
// with body bend, tail beat and fin flap, and a caught cycle that wobbles and
// flashes. generateFish packs them into "gres/fish/fish_<group>" sheets.
#pragma once

#include "tools/artgen/ArtRecipe.h"

#include <string>

namespace artgen {

/// Pose of one frame.
struct FishPose {
  double phase = 0;    ///< swim cycle position, 0..1
  bool caught = false; ///< dizzy eyes and open mouth
};

/// Canvas size of every frame of a kind (swim and caught share it).
void fishCanvasSize(const FishLook& look, int& width, int& height);

/// Draws the fish with its body centred on (0, 0) of the current cairo
/// transform, head towards -x. Side-view kinds use the generic body; turtle,
/// manta and jelly have their own drawings (FishSpecial.cpp).
void drawFish(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawSideFish(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawTurtle(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawManta(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawJelly(cairo_t* cr, const FishLook& look, const FishPose& pose);

/// Draws every kind of assetsDir/fish.json and writes the sheets under resDir.
bool generateFish(const std::string& assetsDir, const std::string& resDir, std::string* error);

}  // namespace artgen
