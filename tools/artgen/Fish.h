// Fish pictures: every kind drawn facing LEFT (head towards -x), a swim cycle
// in which the whole body bends and the fins follow a beat behind, and a
// caught cycle (a struggle, a spin and a fade). generateFish sizes each
// kind's canvas from what its frames actually draw and packs the frames into
// "gres/fish/fish_<group>" sheets.
#pragma once

#include "tools/artgen/ArtRecipe.h"

#include <functional>
#include <string>
#include <utility>

namespace artgen {

/// Pose of one frame.
struct FishPose {
  double phase = 0;    ///< swim cycle position, 0..1
  bool caught = false; ///< dizzy eyes and open mouth
};

/// Draws the fish with its body centred on (0, 0) of the current cairo
/// transform, head towards -x, without its halo. Side-view kinds use the
/// generic body; turtle, manta, jelly and whale have their own drawings
/// (FishSpecial.cpp).
void drawFish(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawSideFish(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawTurtle(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawManta(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawJelly(cairo_t* cr, const FishLook& look, const FishPose& pose);
void drawWhale(cairo_t* cr, const FishLook& look, const FishPose& pose);

/// A soft white shine on a body: centre, half axes and strength.
struct BackShine {
  double x, y, rx, ry, alpha;
};
/// The light on a body's back: a rim of light just inside its upper outline
/// (`back(t)` gives the outline's point at t, from t0 to t1), `width` wide,
/// that keeps the outline readable on water of the body's own colour, and a
/// soft shine. Drawn inside the clip the caller has set.
void backLight(cairo_t* cr, const FishLook& look, const std::function<std::pair<double, double>(double)>& back,
               double t0, double t1, double width, const BackShine& shine);

/// Soft dark shadow under a body of half length `rx` whose lower edge lies at
/// `bottom`: it keeps light fish apart from light water and blue fish apart
/// from blue water.
void softShadow(cairo_t* cr, double cx, double bottom, double rx, double ry);

/// Draws every kind of assetsDir/fish.json and writes the sheets under
/// resDir; with `onlyGroup` only the sheet "fish_<onlyGroup>" (false when
/// no kind belongs to it).
bool generateFish(const std::string& assetsDir, const std::string& resDir, std::string* error,
                  const std::string& onlyGroup = "");

}  // namespace artgen
