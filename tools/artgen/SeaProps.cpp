// The sea-floor props. Every routine draws into the box (x - w/2 .. x + w/2,
// y - h .. y) of its Prop; drawProp clips to that box, so a prop can never
// grow into a zone the layout keeps clear.
//
// Index: [SECTION] palette, [SECTION] far silhouettes, [SECTION] rocks and
// corals, [SECTION] plants, [SECTION] small things, [SECTION] wreck and
// treasure, [SECTION] entry point.
#include "tools/artgen/SeaProps.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// [SECTION] palette

SeaPalette seaPalette(const NamedColors& c, const std::string& map) {
  // Every entry is looked up as map + "." + name, so one NamedColors can hold the colours of
  // several floors. Each lookup also hands over a built-in colour next to its key.
  SeaPalette p;
  p.waterTop = c.get(map + ".water_top", Rgb{0.2, 0.8, 0.95});
  p.waterBottom = c.get(map + ".water_bottom", Rgb{0.05, 0.4, 0.75});
  p.far = c.get(map + ".far", Rgb{0.1, 0.5, 0.8});
  p.sand = c.get(map + ".sand", Rgb{1, 0.9, 0.6});
  p.sandDark = c.get(map + ".sand_dark", Rgb{0.9, 0.7, 0.4});
  p.rock = c.get(map + ".rock", Rgb{0.5, 0.55, 0.75});
  // The keys count from 1 and the array from 0: "coral_1" lands in coral[0], the colour that a
  // Prop with colour 0 picks.
  for (int i = 0; i < 3; ++i)
    p.coral[i] = c.get(map + ".coral_" + std::to_string(i + 1), Rgb{1, 0.4, 0.6});
  p.plant = c.get(map + ".plant", Rgb{0.25, 0.8, 0.45});
  p.feature = c.get(map + ".feature", Rgb{1, 1, 1});
  return p;
}

namespace {

// Works on the current path and uses it up: the fill preserves it, the stroke clears it. The line
// is centred on the path, so a width of 3 reaches 1.5 beyond the shape and covers 1.5 of the fill.
void outlineFill(cairo_t* cr, const Rgb& fill, const Rgb& line, double width) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Unlike outlineFill this leaves the path in place, so the caller can stroke an outline next and
// has to use up or clear the path before starting another shape. `top` and `bottom` are y
// coordinates, not fractions of the shape.
void verticalFill(cairo_t* cr, double top, double bottom, const Rgb& a, const Rgb& b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  addStop(g, 0, a);
  addStop(g, 1, b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// [SECTION] far silhouettes

/// A distant reef wall: a lumpy crown over a flat foot.
void farRidge(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  Box b = q.box();
  cairo_move_to(cr, b.x0, b.y1);
  // The crown starts 30 to 50 percent down the box. The peaks below lie in the upper 35 percent,
  // so the outline rises and falls between the two bands.
  cairo_line_to(cr, b.x0, b.y0 + q.h * rng.range(0.3, 0.5));
  const int bumps = 5;
  for (int i = 0; i < bumps; ++i) {
    // Each bump takes a fifth of the width. A ridge 300 wide at x 140 starts at -10, so its first
    // bump runs from -10 to 50 with its handles at 2 and 38. Both handles share one height, which
    // makes the hump flat-topped.
    double xa = b.x0 + q.w * i / bumps, xb = b.x0 + q.w * (i + 1) / bumps;
    double top = b.y0 + q.h * rng.range(0.0, 0.35);
    cairo_curve_to(cr, xa + (xb - xa) * 0.2, top, xa + (xb - xa) * 0.8, top,
                   xb, b.y0 + q.h * rng.range(0.25, 0.5));
  }
  cairo_line_to(cr, b.x1, b.y1);
  cairo_close_path(cr);
  setColor(cr, p.far);
  cairo_fill(cr);
}

/// A distant rock needle, narrowing to a rounded tip.
void farSpire(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  Box b = q.box();
  // Only the tip and the handles nearest to it are shifted by the lean; both feet stay at the
  // corners of the box, so the needle tilts without sliding.
  double lean = q.w * rng.range(-0.15, 0.15);
  cairo_move_to(cr, b.x0, b.y1);
  cairo_curve_to(cr, b.x0 + q.w * 0.2, b.y0 + q.h * 0.55, q.x - q.w * 0.22 + lean, b.y0 + q.h * 0.2,
                 q.x + lean, b.y0 + q.w * 0.2);
  cairo_curve_to(cr, q.x + q.w * 0.22 + lean, b.y0 + q.h * 0.2, b.x1 - q.w * 0.2, b.y0 + q.h * 0.55,
                 b.x1, b.y1);
  cairo_close_path(cr);
  setColor(cr, p.far);
  cairo_fill(cr);
}

/// A distant kelp strand: a wavy ribbon with a few blades.
void farKelp(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  Box b = q.box();
  // `w` is half the ribbon's width at the foot and shrinks to half of that at the tip. For a prop
  // 40 wide it is 8.8, and the wave adds up to 10 either way: 18.8 at most, within the box's half
  // width of 20.
  double phase = rng.range(0, 6.28), w = q.w * 0.22;
  cairo_move_to(cr, q.x - w, b.y1);
  for (int i = 1; i <= 20; ++i) {
    double u = i / 20.0, y = b.y1 - q.h * u;
    cairo_line_to(cr, q.x - w * (1 - 0.5 * u) + std::sin(phase + u * 5) * q.w * 0.25, y);
  }
  // The way back down uses the same wave as the way up, only with +w for -w, so the two edges run
  // parallel and the ribbon bends without pinching.
  for (int i = 20; i >= 0; --i) {
    double u = i / 20.0, y = b.y1 - q.h * u;
    cairo_line_to(cr, q.x + w * (1 - 0.5 * u) + std::sin(phase + u * 5) * q.w * 0.25, y);
  }
  cairo_close_path(cr);
  setColor(cr, mix(p.far, p.plant, 0.25));
  cairo_fill(cr);
}

/// A distant rock arch over a gap of water.
void farArch(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  Box b = q.box();
  cairo_move_to(cr, b.x0, b.y1);
  cairo_curve_to(cr, b.x0 + q.w * 0.05, b.y0 + q.h * 0.3, b.x0 + q.w * 0.3, b.y0, q.x, b.y0 + q.h * 0.05);
  cairo_curve_to(cr, b.x1 - q.w * 0.25, b.y0 + q.h * 0.1, b.x1 - q.w * 0.05, b.y0 + q.h * 0.4, b.x1, b.y1);
  // From the right foot the path turns back along the inner edge, which leaves the gap unpainted.
  // The gap runs from 0.22 right to 0.18 left of the middle: 104 of a width of 260.
  cairo_line_to(cr, q.x + q.w * 0.22, b.y1);
  cairo_curve_to(cr, q.x + q.w * 0.2, b.y0 + q.h * 0.45, q.x - q.w * 0.15, b.y0 + q.h * 0.4,
                 q.x - q.w * 0.18, b.y1);
  cairo_close_path(cr);
  setColor(cr, p.far);
  cairo_fill(cr);
}

// [SECTION] rocks and corals

void rock(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  // The margin makes up for the handles below, which are pushed 5 outwards. A rock 170 wide is
  // built 158 wide, so its handles lie 84 from the middle, inside the half width of 85.
  double x = q.x, y = q.y, w = q.w - 12, h = q.h - 4;
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2 - 5, y - h * 0.7, x - w * 0.2, y - h * rng.range(0.9, 1.0),
                 x + w * 0.05, y - h);
  cairo_curve_to(cr, x + w * 0.35, y - h * rng.range(0.85, 1.0), x + w / 2 + 5, y - h * 0.55,
                 x + w / 2, y);
  cairo_close_path(cr);
  // The gradient runs corner to corner, so the upper left is the lit side and the lower right the
  // dark one.
  cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, y - h, x + w / 2, y);
  addStop(g, 0, shade(p.rock, 0.3));
  addStop(g, 1, shade(p.rock, -0.3));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, shade(p.rock, -0.6));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Light from above: a pale cap on the top.
  cairo_save(cr);
  // A unit circle is stretched into an ellipse while the path is laid down. cairo_restore brings
  // back the matrix but keeps the path, so the fill after it still paints the ellipse.
  cairo_translate(cr, x - w * 0.15, y - h * 0.72);
  cairo_scale(cr, w * 0.2, h * 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

/// Branching coral: thick rounded branches splitting upwards.
void branch(cairo_t* cr, Lcg& rng, double x, double y, double len, double angle, double width,
            int depth, const Rgb& col) {
  // The angle is measured from straight up and leans right when positive; y points down, hence the
  // minus. With len 60 and angle 0.4 the end lies 23.4 to the right and 55.3 higher.
  double x2 = x + std::sin(angle) * len, y2 = y - std::cos(angle) * len;
  // Draws go into locals first, in a fixed order: the order in which a call's
  // arguments are worked out is the compiler's, and two compilers would
  // draw different corals from the same seed.
  const double bendTop = rng.range(-4, 4), bendFoot = rng.range(-4, 4);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + std::sin(angle) * len * 0.5 + bendFoot, y - len * 0.4, x2 - bendTop, y2 + len * 0.3, x2,
                 y2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // One path is stroked three times, each narrower than the last: the dark pass is 4 wider and
  // leaves a rim of 2 on either side, and the last is a pale streak. Only the last stroke may
  // clear the path.
  setColor(cr, shade(col, -0.55));
  cairo_set_line_width(cr, width + 4);
  cairo_stroke_preserve(cr);
  setColor(cr, col);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  setColor(cr, shade(col, 0.4), 0.7);
  cairo_set_line_width(cr, width * 0.3);
  cairo_stroke(cr);
  // The recursion ends here, with a pale bud over the end of the branch. Called with depth 3, a
  // stem has four generations of branches and ends in 8 to 27 buds.
  if (depth <= 0) {
    cairo_arc(cr, x2, y2, width * 0.55, 0, 2 * M_PI);
    setColor(cr, shade(col, 0.5));
    cairo_fill(cr);
    return;
  }
  int n = 2 + (rng.next() < 0.3 ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    // Declarators in one statement are worked out from left to right, so the turn is drawn before
    // the length. Swapping them would change every coral grown from the same seed.
    const double turn = rng.range(-0.55, 0.55), shorter = rng.range(0.6, 0.8);
    branch(cr, rng, x2, y2, len * shorter, angle + turn, width * 0.75, depth - 1, col);
  }
}

// `colour` indexes the coral array unchecked and has to be 0, 1 or 2; the other props that use
// coral[q.colour] rely on this too.
void branchCoral(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  const Rgb& col = p.coral[q.colour];
  double len = q.h * 0.3, width = std::max(8.0, q.w * 0.1);
  // One number places the stem, tilts it and marks the middle one. On a prop 160 wide the roots
  // stand at -14, +2 and +16 from the centre. The exact comparison with 0.05 works because `lean`
  // is a copy of that same literal; change both together.
  for (double lean : {-0.35, 0.05, 0.4})
    branch(cr, rng, q.x + lean * q.w * 0.25, q.y - 4, len * (lean == 0.05 ? 1.0 : 0.8), lean,
           width, 3, col);
}

void fanCoral(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  const Rgb& col = p.coral[q.colour];
  // The radius is the smaller of what the width and the height allow, because the fan's top lies
  // 1.2 r above its foot. A box of 110 x 110 gives 57.3 by width and 88.3 by height, so r is 55.3.
  double r = std::min(q.w / 2 / 0.96, (q.h - 4) / 1.2) - 2, x = q.x, y = q.y - 2;
  cairo_move_to(cr, x, y);
  // With y pointing down, angles between pi and 2 pi pass over the top. The arc begins with a
  // current point set, so cairo joins the foot to it by a straight line: that is the fan's left
  // side, and closing the path draws the right one.
  cairo_arc(cr, x, y - r * 0.2, r, M_PI * 1.1, M_PI * 1.9);
  cairo_close_path(cr);
  setColor(cr, col, 0.9);
  cairo_fill_preserve(cr);
  setColor(cr, shade(col, -0.5));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  setColor(cr, shade(col, 0.5), 0.8);
  cairo_set_line_width(cr, 1.6);
  // Dividing by 8 puts the first and last of the nine ribs exactly on 1.15 pi and 1.85 pi. They
  // are all stroked as one path, so the translucent colour does not build up where they meet at
  // the foot.
  for (int i = 0; i < 9; ++i) {
    double a = M_PI * (1.15 + 0.7 * i / 8.0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * r * 0.95, y - r * 0.2 + std::sin(a) * r * 0.95);
  }
  cairo_stroke(cr);
  // A lattice of finer cross-threads makes it read as a fan, not a shell.
  cairo_set_line_width(cr, 1);
  for (int k = 1; k <= 3; ++k) {
    // Without a new sub-path cairo would draw a straight line from the end of one arc to the start
    // of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y - r * 0.2, r * k / 4.0, M_PI * 1.12, M_PI * 1.88);
  }
  setColor(cr, shade(col, -0.3), 0.6);
  cairo_stroke(cr);
}

void brainCoral(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  const Rgb& col = p.coral[q.colour];
  // The dome is flattened to 0.7 of its radius, so the height allows a larger one. For 76 x 44 the
  // limits are 36 and 60; r becomes 36 and the dome stands 25.2 high.
  double r = std::min(q.w / 2 - 2, (q.h - 2) / 0.7);
  cairo_save(cr);
  cairo_translate(cr, q.x, q.y);
  cairo_scale(cr, 1, 0.7);
  cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  // The flattening must be undone before the stroke, or the pen would be squashed as well and the
  // outline would come out thinner at the top than at the sides.
  cairo_restore(cr);
  outlineFill(cr, col, shade(col, -0.55), 3);
  setColor(cr, shade(col, -0.3), 0.8);
  cairo_set_line_width(cr, 2);
  // The grooves are smaller copies of the dome at a quarter, a half and three quarters of its
  // radius. They stop a little short of the flat base.
  for (int i = 1; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, q.x, q.y);
    cairo_scale(cr, 1, 0.7);
    cairo_arc(cr, 0, 0, r * i / 4.0, M_PI * 1.05, M_PI * 1.95);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
}

/// Organ-pipe tubes with open glowing mouths.
void tubeCoral(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  const Rgb& col = p.coral[q.colour];
  const int tubes = 4;
  // The spare half tube is split between both sides: centres run from 0.75 to 3.75 tube widths and
  // each tube reaches 0.4 either way, which leaves 0.35 free at both ends.
  double tw = q.w / (tubes + 0.5);
  for (int i = 0; i < tubes; ++i) {
    double cx = q.x - q.w / 2 + tw * (i + 0.75);
    // The heights come from the index and not from the random stream, so tube corals of one size
    // have the same outline. They lie between 0.55 and 0.95 of the box, lowered by 0.3 tw to make
    // room for the mouth.
    double top = q.y - q.h * (0.55 + 0.4 * std::fabs(std::sin(i * 1.7 + 0.6))) + tw * 0.3;
    cairo_rectangle(cr, cx - tw * 0.4, top, tw * 0.8, q.y - top);
    verticalFill(cr, top, q.y, shade(col, 0.2), shade(col, -0.35));
    setColor(cr, shade(col, -0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The mouth is drawn after the tube's outline, so it covers the straight upper edge and the
    // tube looks open.
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, tw * 0.4, tw * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, shade(col, 0.7));
    cairo_fill(cr);
  }
}

// [SECTION] plants

void seaweed(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  // The sway is one draw, at most a quarter of the width either way. The points below take
  // different shares of it: a weed 38 wide sways up to 9.5, of which the tip moves up to 5.7,
  // while the foot does not move.
  double x = q.x, y = q.y, h = q.h - 2, w = q.w * 0.32, sway = rng.range(-0.25, 0.25) * q.w;
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w + sway * 0.3, y - h * 0.35, x + w + sway, y - h * 0.65, x + sway * 0.6,
                 y - h);
  cairo_curve_to(cr, x + w * 1.5 + sway, y - h * 0.6, x + w + sway * 0.3, y - h * 0.3, x + w / 2, y);
  cairo_close_path(cr);
  verticalFill(cr, y - h, y, shade(p.plant, 0.35), shade(p.plant, -0.25));
  setColor(cr, shade(p.plant, -0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

/// A tuft of thin blades fanning out of the sand, each bending its own way.
void seagrass(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  const int blades = 7;
  for (int i = 0; i < blades; ++i) {
    // Roots stand close together and tips spread wide. In a tuft 60 wide the outer roots are 9
    // from the middle and their tips up to 27 further out, so 36 in all: past the half width of
    // 30, and drawProp then shrinks the tuft.
    const double u = (i + 0.5) / blades - 0.5, root = q.x + u * q.w * 0.35;
    const double h = (q.h - 3) * rng.range(0.6, 1.0), lean = u * q.w * 0.9 + rng.range(-4, 4);
    // This is half a blade's width at the root; the floor of 2 keeps the blades of small tufts
    // from vanishing under their outline.
    const double w = std::max(2.0, q.w * 0.045);
    cairo_move_to(cr, root - w, q.y);
    cairo_curve_to(cr, root - w, q.y - h * 0.5, root + lean * 0.5 - w * 0.5, q.y - h * 0.85, root + lean, q.y - h);
    cairo_curve_to(cr, root + lean * 0.5 + w * 0.5, q.y - h * 0.85, root + w, q.y - h * 0.5, root + w, q.y);
    cairo_close_path(cr);
    verticalFill(cr, q.y - h, q.y, shade(p.plant, 0.4 - 0.1 * (i % 2)), shade(p.plant, -0.3));
    setColor(cr, shade(p.plant, -0.6));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

/// Kelp fronds hanging from the surface: wavy ribbons from the top of the
/// box down, each with a few blades, pale in the light just under the waves.
void canopy(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  const Box b = q.box();
  // Lit from just above: paler than the far strands standing on the floor.
  const Rgb col = mix(p.plant, p.waterTop, 0.45);
  for (int k = 0; k < 5; ++k) {
    // The fronds hang at 10, 30, 50, 70 and 90 percent of the width, each moved by up to 5
    // percent. Root, length and phase are drawn in this order for every frond.
    const double root = b.x0 + q.w * (0.1 + 0.2 * k + rng.range(-0.05, 0.05));
    const double len = q.h * rng.range(0.55, 1.0), phase = rng.range(0, 6.28), w = q.w * 0.03;
    // The wave is multiplied by u, so it is zero at the surface and grows downwards: the frond
    // hangs from a fixed point.
    auto centre = [&](double u) { return root + std::sin(phase + u * 4.0) * q.w * 0.04 * u; };
    cairo_new_path(cr);
    // Down the left edge and back up the right one. After cairo_new_path there is no current
    // point, so the first cairo_line_to only sets the start.
    for (int i = 0; i <= 16; ++i) {
      const double u = i / 16.0;
      cairo_line_to(cr, centre(u) - w * (1 - 0.5 * u), b.y0 + len * u);
    }
    for (int i = 16; i >= 0; --i) {
      const double u = i / 16.0;
      cairo_line_to(cr, centre(u) + w * (1 - 0.5 * u), b.y0 + len * u);
    }
    cairo_close_path(cr);
    setColor(cr, col, 0.85);
    cairo_fill(cr);
    for (int i = 1; i < 4; ++i) {
      // Sides alternate along a frond, and adding k starts the neighbouring frond on the other
      // side. The blades end 24 below where they grow, so they droop.
      const double u = i / 4.0, side = (i + k) % 2 ? 1 : -1, bx = centre(u), by = b.y0 + len * u;
      cairo_move_to(cr, bx, by);
      cairo_curve_to(cr, bx + side * q.w * 0.06, by + 4, bx + side * q.w * 0.08, by + 16, bx + side * q.w * 0.03,
                     by + 24);
      cairo_curve_to(cr, bx + side * q.w * 0.02, by + 14, bx, by + 6, bx, by);
      setColor(cr, col, 0.85);
      cairo_fill(cr);
    }
  }
}

}  // namespace

// Draws three ribbons rooted around (x, y). `seed` fixes their shape and `sway` is the moment in
// the current, in radians. As it enters only through sines, a full turn of 2 pi comes back to the
// start: floorDecorFrames keeps the seed and steps by a sixteenth of a turn, so its last frame
// leads into its first. It draws there straight onto the canvas, without drawProp's fitting.
void drawKelpClump(cairo_t* cr, const SeaPalette& p, double x, double y, double w, double h,
                   unsigned seed, double sway) {
  Lcg rng{seed};
  Rgb col = shade(p.plant, -0.1);
  for (int k = 0; k < 3; ++k) {
    // The comparison counts as 1 for the middle ribbon, which gets 0.98 of the height against 0.78
    // for the outer two. With h 464 that is about 455 and 362.
    double root = x + (k - 1) * w * 0.2, top = y - h * (0.78 + 0.2 * (k == 1));
    double phase = rng.range(0, 6.28), ribbon = w * 0.08;
    // The current bends each ribbon more towards its tip, the tip lagging
    // behind the middle, so the clump sways rather than rocks.
    auto centre = [&](double u) {
      // The first wave is the ribbon's resting shape and does not depend on `sway`; the second is
      // the movement, with k * 0.7 putting the ribbons out of step. Both are zero at u = 0, so the
      // root stays planted through the whole loop.
      return root + std::sin(phase + u * 4.2) * w * 0.08 * u +
             std::sin(sway - u * 1.8 + k * 0.7) * w * 0.2 * std::pow(u, 1.4);
    };
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
      double u = i / 24.0;
      cairo_line_to(cr, centre(u) - ribbon * (1 - 0.4 * u), y - (y - top) * u);
    }
    for (int i = 24; i >= 0; --i) {
      double u = i / 24.0;
      cairo_line_to(cr, centre(u) + ribbon * (1 - 0.4 * u), y - (y - top) * u);
    }
    cairo_close_path(cr);
    verticalFill(cr, top, y, shade(col, 0.3), shade(col, -0.35));
    setColor(cr, shade(col, -0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Blades along the stipe, alternating sides, trailing with the sway.
    for (int i = 1; i < 7; ++i) {
      // `drift` repeats the phase of the moving wave in centre(), so blades and ribbon swing
      // together. If one formula changes, the other has to follow.
      double u = i / 7.0, side = i % 2 ? 1 : -1, drift = std::sin(sway - u * 1.8 + k * 0.7) * 6 * u;
      double bx = centre(u), by = y - (y - top) * u;
      cairo_move_to(cr, bx, by);
      cairo_curve_to(cr, bx + side * w * 0.18 + drift, by - 6, bx + side * w * 0.26 + drift, by - 24,
                     bx + side * w * 0.1 + drift, by - 32);
      cairo_curve_to(cr, bx + side * w * 0.08 + drift, by - 19, bx + side * 3, by - 8, bx, by);
      outlineFill(cr, shade(col, 0.1), shade(col, -0.6), 2);
    }
  }
}

namespace {

void kelp(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  // One draw from the shared stream seeds the clump's own generator, so changes to the draws
  // inside drawKelpClump do not disturb the props drawn later. A sway of 0 gives a still clump.
  drawKelpClump(cr, p, q.x, q.y, q.w, q.h, static_cast<unsigned>(rng.next() * 1e6), 0.0);
}

// [SECTION] small things

void starfish(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  const Rgb& col = p.coral[q.colour];
  // The star stands in the middle of its box, not on its foot. A box of 34 x 22 allows 17 by width
  // and 18.3 by height, so r is 15.
  double r = std::min(q.w / 2, q.h / 1.2) - 2, x = q.x, y = q.y - q.h / 2;
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart and starting at the top, alternate between the full radius and
    // 0.45 of it: five arms and five notches. The 0.6 on the y side below lays the star flat on
    // the sand.
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr * 0.6);
    else cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr * 0.6);
  }
  cairo_close_path(cr);
  outlineFill(cr, col, shade(col, -0.55), 2);
}

void shell(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  Rgb col = shade(p.coral[q.colour], 0.5);
  double r = std::min(q.w / 2, q.h / 1.0) - 2, x = q.x, y = q.y - 2;
  cairo_move_to(cr, x - r, y);
  // The curve reaches only three quarters of the way to its handles, so handles at 1.3 r give a
  // dome 0.975 r high: 9.75 for a shell of 24 x 16.
  cairo_curve_to(cr, x - r, y - r * 1.3, x + r, y - r * 1.3, x + r, y);
  cairo_close_path(cr);
  outlineFill(cr, col, shade(col, -0.5), 2);
  setColor(cr, shade(col, -0.4));
  cairo_set_line_width(cr, 1.4);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + i * r * 0.4, y - r * 0.9);
  }
  cairo_stroke(cr);
}

void anemone(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q) {
  const Rgb& col = p.coral[q.colour];
  double h = std::min(q.h - 14, (q.w - 20) / 1.15), x = q.x, y = q.y - 4;
  // The glow comes first so that the tentacles stand in front of it, and its radius stays 2 inside
  // the shorter side of the box.
  radialGlow(cr, x, q.y - q.h / 2, std::min(q.w, q.h) / 2 - 2, col, 0.45);
  for (int i = 0; i < 7; ++i) {
    // The tentacles fan out from -0.6 to 0.6 radians in steps of 0.2, and each is nudged by at
    // most 0.05, so they stay in order from left to right.
    double a = -0.6 + 1.2 * i / 6.0 + rng.range(-0.05, 0.05);
    double tx = x + std::sin(a) * h, ty = y - std::cos(a) * h;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::sin(a) * h * 0.3, y - h * 0.5, tx - std::sin(a) * h * 0.2,
                   ty + h * 0.2, tx, ty);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, shade(col, -0.4));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, col);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, tx, ty, 5, 0, 2 * M_PI);
    setColor(cr, shade(col, 0.7));
    cairo_fill(cr);
  }
}

void anchor(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  Rgb iron = mix(p.rock, Rgb{0.35, 0.3, 0.3}, 0.6), dark = shade(iron, -0.6);
  // The margins leave room for the wide dark stroke, which reaches 5.5 beyond the path. The ring's
  // top lies at `top`, 8 below the box's edge, so 2.5 remain free.
  double x = q.x, top = q.y - q.h + 8, bottom = q.y - 10, arm = q.w / 2 - 6;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_arc(cr, x, top + 6, 6, 0, 2 * M_PI);
  cairo_move_to(cr, x, top + 12);
  cairo_line_to(cr, x, bottom);
  cairo_move_to(cr, x - arm * 0.6, top + 26);
  cairo_line_to(cr, x + arm * 0.6, top + 26);
  cairo_move_to(cr, x - arm, bottom - arm * 0.6);
  cairo_curve_to(cr, x - arm * 0.8, bottom + 2, x + arm * 0.8, bottom + 2, x + arm, bottom - arm * 0.6);
  // Ring, shank, bar and arms are a single path stroked twice. Stroking them one by one would
  // leave dark seams where they cross.
  setColor(cr, dark);
  cairo_set_line_width(cr, 11);
  cairo_stroke_preserve(cr);
  setColor(cr, iron);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

// [SECTION] wreck and treasure

/// The wreck, drawn in a 340 x 250 frame around its keel and fitted to the box.
void ship(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  Rgb wood = p.feature, dark = shade(wood, -0.5);
  cairo_save(cr);
  // The steps apply to the drawing from last to first: it is tilted, then scaled to the box, then
  // moved to its foot. The negative angle lifts the right-hand end. Strokes are made inside this
  // frame, so line widths scale with the ship.
  cairo_translate(cr, q.x, q.y - 20 * q.h / 250);
  cairo_scale(cr, q.w / 340, q.h / 250);
  cairo_rotate(cr, -0.12);
  cairo_move_to(cr, -150, -70);
  cairo_line_to(cr, 150, -80);
  cairo_curve_to(cr, 140, -20, 110, 10, 60, 20);
  cairo_line_to(cr, -110, 20);
  cairo_curve_to(cr, -140, 0, -150, -40, -150, -70);
  cairo_close_path(cr);
  outlineFill(cr, wood, dark, 4);
  setColor(cr, dark, 0.7);
  cairo_set_line_width(cr, 2);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, -145 + i * 4, -70 + i * 22);
    cairo_line_to(cr, 140 - i * 20, -78 + i * 24);
  }
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, -80 + i * 65, -45, 10, 0, 2 * M_PI);
    outlineFill(cr, shade(wood, -0.65), shade(wood, 0.3), 3);
  }
  // Broken mast with a torn flag.
  cairo_rectangle(cr, -20, -200, 14, 125);
  outlineFill(cr, shade(wood, 0.1), dark, 3);
  cairo_move_to(cr, -6, -195);
  cairo_curve_to(cr, 30, -185, 50, -170, 80, -175);
  cairo_line_to(cr, 60, -150);
  cairo_line_to(cr, 75, -130);
  cairo_curve_to(cr, 40, -135, 20, -145, -6, -140);
  cairo_close_path(cr);
  // The flag takes the first coral colour whatever the prop's `colour` is.
  outlineFill(cr, p.coral[0], shade(p.coral[0], -0.5), 3);
  cairo_restore(cr);
}

void chest(cairo_t* cr, const SeaPalette& p, const Prop& q) {
  Rgb wood = p.feature, dark = shade(wood, -0.5);
  // Chest and coins have fixed pixel sizes; the box only moves them and sets the glow. The chest
  // stands left of the middle to leave room for the coins.
  double cx = q.x - q.w * 0.2, cy = q.y - 4;
  radialGlow(cr, q.x + q.w * 0.1, q.y - q.h / 2, std::min(q.w, q.h) / 2 - 2, Rgb{1, 0.9, 0.4}, 0.35);
  cairo_rectangle(cr, cx - 34, cy - 34, 68, 34);
  outlineFill(cr, shade(wood, 0.15), dark, 3);
  cairo_move_to(cr, cx - 34, cy - 34);
  cairo_curve_to(cr, cx - 30, cy - 62, cx + 30, cy - 62, cx + 34, cy - 34);
  cairo_close_path(cr);
  outlineFill(cr, shade(wood, 0.25), dark, 3);
  cairo_rectangle(cr, cx - 6, cy - 40, 12, 14);
  outlineFill(cr, Rgb{1, 0.85, 0.2}, dark, 2);
  for (int i = 0; i < 9; ++i) {
    // The remainder picks the column and the whole-number quotient the row, so the coins pile up
    // in rows of 4, 4 and 1. Coin 5 is in column 1 of row 1: 53 right of cx and 13 above cy.
    cairo_arc(cr, cx + 42 + (i % 4) * 11, cy - 5 - (i / 4) * 8, 6, 0, 2 * M_PI);
    outlineFill(cr, Rgb{1, 0.8, 0.15}, Rgb{0.7, 0.4, 0}, 1.5);
  }
}

}  // namespace

void glowSpecks(cairo_t* cr, Lcg& rng, const SeaPalette& p, int count, const std::vector<Box>& keepOut) {
  for (int i = 0; i < count; ++i) {
    // All four values are drawn before the test, so a speck that is dropped uses up as many draws
    // as one that is shown. Changing `keepOut` hides or shows specks without moving the others.
    double x = rng.range(0, 960), y = rng.range(0, 440), r = rng.range(3, 8), a = rng.range(0.4, 0.9);
    Box b{x - r, y - r, x + r, y + r};
    // `count` is therefore an upper limit. An empty `keepOut` lets every speck through, and one
    // that merely touches a box counts as clear.
    bool clear = std::none_of(keepOut.begin(), keepOut.end(), [&](const Box& k) { return k.overlaps(b); });
    if (clear) radialGlow(cr, x, y, r, p.feature, a);
  }
}

// [SECTION] entry point

void drawProp(cairo_t* cr, Lcg& rng, const SeaPalette& p, const Prop& q, double haze) {
  // The prop is recorded first and then fitted into its box: organic shapes
  // (branching coral, swaying weed) never end in a cut edge, and the box
  // stays a promise.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  // The surface has no extents, so whatever reaches out of the box is kept and can be measured
  // below.
  cairo_t* rc = cairo_create(recording);
  switch (q.kind) {
    case PropKind::FarRidge: farRidge(rc, rng, p, q); break;
    case PropKind::FarSpire: farSpire(rc, rng, p, q); break;
    case PropKind::FarKelp: farKelp(rc, rng, p, q); break;
    case PropKind::FarArch: farArch(rc, p, q); break;
    case PropKind::Rock: rock(rc, rng, p, q); break;
    case PropKind::BranchCoral: branchCoral(rc, rng, p, q); break;
    case PropKind::FanCoral: fanCoral(rc, p, q); break;
    case PropKind::BrainCoral: brainCoral(rc, p, q); break;
    case PropKind::TubeCoral: tubeCoral(rc, p, q); break;
    case PropKind::Seaweed: seaweed(rc, rng, p, q); break;
    case PropKind::Kelp: kelp(rc, rng, p, q); break;
    case PropKind::Starfish: starfish(rc, p, q); break;
    case PropKind::Shell: shell(rc, p, q); break;
    case PropKind::Ship: ship(rc, p, q); break;
    case PropKind::Chest: chest(rc, p, q); break;
    case PropKind::Anchor: anchor(rc, p, q); break;
    case PropKind::Anemone: anemone(rc, rng, p, q); break;
    case PropKind::Seagrass: seagrass(rc, rng, p, q); break;
    case PropKind::Canopy: canopy(rc, rng, p, q); break;
  }
  cairo_destroy(rc);
  double ix, iy, iw, ih;
  cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
  Box b = q.box();
  const double room = 2;  // antialiasing stays inside too
  // The scale is the tightest of three limits and at most 1, so small props are not blown up. Ink
  // 74 x 44 in a box of 60 x 46 allows 56 / 74 by width and 1 by height, so k is 0.757. The height
  // gives up its margin only at the top, since the foot may stand on the edge. Taking at least 1
  // avoids dividing by zero when nothing was drawn.
  double k = std::min({1.0, (q.w - 2 * room) / std::max(1.0, iw), (q.h - room) / std::max(1.0, ih)});
  // Keep the prop standing where it stood; when it is too tall or wide it
  // shrinks towards the middle of its foot.
  double footX = std::clamp(ix + iw / 2, b.x0 + room + iw * k / 2, b.x1 - room - iw * k / 2);
  // Ink that hangs below the box, such as the lower half of an outline, is lifted to its edge:
  // from 541.5 to 540. Ink that ends higher stays where it is.
  double footY = std::min(iy + ih, b.y1);
  cairo_save(cr);
  cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_clip(cr);
  // The prop goes onto a clear layer of its own. The haze below is painted only where something is
  // already opaque; straight on the picture it would tint the whole box.
  cairo_push_group(cr);
  cairo_save(cr);
  // Read from last to first: the middle of the recorded foot moves to the origin, is scaled there,
  // and then goes to its place. This way the shrinking leaves the foot where it was set.
  cairo_translate(cr, footX, footY);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(ix + iw / 2), -(iy + ih));
  cairo_set_source_surface(cr, recording, 0, 0);
  cairo_paint(cr);
  // Back to picture coordinates, because the haze gradient is given in the box's own y values.
  cairo_restore(cr);
  if (haze > 0) {
    // Distance: the water's own colour laid over the prop, stronger at its foot.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
    addStop(g, 0, mix(p.waterTop, p.waterBottom, 0.55), haze * 0.85);
    // The foot gets the stronger tint: haze 0.5 gives 0.425 at the top and 0.55 at the foot. The
    // cap matters from a haze of about 0.91.
    addStop(g, 1, p.waterBottom, std::min(1.0, haze * 1.1));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  // Ending the group also brings back the state from before it, so the operator set for the haze
  // does not affect the final paint.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(recording);
}

}  // namespace artgen
