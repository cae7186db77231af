// Effect pictures, one drawing routine per effect, collected into sheets:
//   gres/effect/conn.plist    chain-lightning ball and bolt animations
//   gres/effect/bullet.plist  bullet bodies (all pointing up, +y)
//   gres/effect/net.plist     open nets, one per bullet kind, and their splash
//   gres/effect/coin.plist    spinning coins, coin burst, reward rays
//   gres/effect/skill.plist   laser, vortex, super-mode and fever glows, error.png
//
// Index: [SECTION] sheet helper, [SECTION] lightning, [SECTION] bullets,
// [SECTION] nets, [SECTION] coins, [SECTION] skills, [SECTION] entry point.
#include "tools/artgen/Effects.h"

#include "tools/artgen/ArtRecipe.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/EffectShapes.h"
#include "tools/sheetpack/SheetPacker.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace artgen {

namespace {

// [SECTION] sheet helper

std::string numbered(const std::string& prefix, int i) {
  // Pads to two digits, so i = 1 gives "01.png" and frame names sort in playing order up to 99.
  // The buffer holds even the longest int: 11 characters, 4 for ".png" and the closing zero make
  // 16.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.png", i);
  return prefix + buf;
}

// Collects the finished pictures of one sheet in memory; nothing reaches the disk until write()
// packs them.
struct SheetBuilder {
  std::vector<sheetpack::Frame> frames;
  // Runs `draw` before it returns and keeps only the picture. The callers depend on this: their
  // lambdas capture loop variables and local colours by reference, which would dangle if drawing
  // were put off until write().
  void add(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    // A new canvas per frame, so line caps, transforms and operators left set by one drawing can't
    // leak into the next.
    Canvas c(w, h);
    draw(c.cr());
    frames.push_back({name, c.image()});
  }
  // Packs the frames, then writes base.plist and base.png. `error` may be null. Packing reports
  // into its own string first so that the message can be prefixed with the sheet it belongs to.
  bool write(const std::string& base, std::string* error) {
    sheetpack::Sheet sheet;
    std::string packError;
    if (!sheetpack::packFrames(frames, {}, sheet, &packError)) {
      if (error) *error = base + ": " + packError;
      return false;
    }
    if (!sheetpack::writeSheet(sheet, base + ".plist", base + ".png")) {
      if (error) *error = "cannot write " + base;
      return false;
    }
    return true;
  }
};

/// Small deterministic generator so that every run draws the same bolts.
struct Lcg {
  unsigned state;
  double next() {
    // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence is the same on
    // platforms with a 32-bit unsigned.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits and divides the remaining 24 by 2^24, giving 0 up to but not including
    // 1. From state 0 the first draw is 3960563 / 16777216, about 0.236.
    return (state >> 8) / 16777216.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

void glowStroke(cairo_t* cr, const Rgb& glow, const Rgb& core, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, glow, 0.25);
  cairo_set_line_width(cr, width * 3.2);
  cairo_stroke_preserve(cr);
  setColor(cr, glow, 0.7);
  cairo_set_line_width(cr, width * 1.6);
  cairo_stroke_preserve(cr);
  setColor(cr, core);
  cairo_set_line_width(cr, width * 0.6);
  cairo_stroke(cr);
}

// [SECTION] lightning

void jaggedLine(cairo_t* cr, Lcg& rng, double x1, double y1, double x2, double y2, int steps,
                double jitter) {
  // Only builds the path; the caller strokes it. Both ends are exact and just the steps - 1 points
  // between them are pushed sideways. The ends must not coincide, because the normal is divided by
  // their distance; the sparks in lightning() span at least 30 pixels.
  cairo_move_to(cr, x1, y1);
  double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  double nx = -dy / len, ny = dx / len;
  for (int i = 1; i < steps; ++i) {
    // One draw per inner point: with 5 steps, t runs 0.2, 0.4, 0.6, 0.8 and takes four draws.
    // Changing the step count therefore shifts all later draws from the same generator.
    double t = static_cast<double>(i) / steps, j = rng.range(-jitter, jitter);
    cairo_line_to(cr, x1 + dx * t + nx * j, y1 + dy * t + ny * j);
  }
  cairo_line_to(cr, x2, y2);
}

void lightning(SheetBuilder& sb, const NamedColors& c) {
  Rgb glow = c.get("lightning.glow", Rgb{0.2, 0.85, 1}), core = c.get("lightning.core", Rgb{});
  Rgb ball = c.get("lightning.ball", Rgb{0.55, 0.95, 1});
  // Eight steps of pi/4 make one full sine cycle, so the pulse loops without a jump. It swings
  // between 0.7 (f = 6) and 1.0 (f = 2), which keeps the 54 pixel glow inside the 56 pixel
  // half-width.
  for (int f = 0; f < 8; ++f) {
    sb.add(numbered("conn_circle_", f + 1), 112, 112, [&](cairo_t* cr) {
      // Seeded per frame (101, 108, 115, ...), so the sparks jump from frame to frame yet come out
      // the same on each run.
      Lcg rng{static_cast<unsigned>(101 + f * 7)};
      double pulse = 0.85 + 0.15 * std::sin(f * M_PI / 4);
      radialGlow(cr, 56, 56, 54 * pulse, glow, 0.75);
      radialGlow(cr, 56, 56, 26 * pulse, ball, 1.0);
      cairo_arc(cr, 56, 56, 11 * pulse, 0, 2 * M_PI);
      setColor(cr, core);
      cairo_fill(cr);
      // Sparks crackling out of the ball.
      for (int k = 0; k < 6; ++k) {
        // Separate declarators are evaluated left to right, so the angle is drawn before the
        // radius. Two draws inside one call's arguments would have no fixed order.
        double a = rng.range(0, 2 * M_PI), r = rng.range(30, 50);
        jaggedLine(cr, rng, 56, 56, 56 + std::cos(a) * r, 56 + std::sin(a) * r, 5, 6);
        glowStroke(cr, glow, core, 2.2);
      }
      // A crackling ring.
      cairo_new_path(cr);
      // k = 24 is back at the starting angle but has its own random radius; closing the path joins
      // it to the first point with a short step. The first point can use 56 + r directly because
      // its angle is 0.
      for (int k = 0; k <= 24; ++k) {
        double a = k * 2 * M_PI / 24, r = 36 * pulse + rng.range(-4, 4);
        if (k == 0) cairo_move_to(cr, 56 + r, 56);
        else cairo_line_to(cr, 56 + std::cos(a) * r, 56 + std::sin(a) * r);
      }
      cairo_close_path(cr);
      glowStroke(cr, glow, core, 1.8);
    });
  }
  for (int f = 0; f < 6; ++f) {
    // The bolt frames differ only in their seed: they are separate random shapes, not steps of one
    // motion.
    sb.add(numbered("conn_line_h_", f + 1), 256, 64, [&](cairo_t* cr) {
      drawBolt(cr, static_cast<unsigned>(977 + f * 31), 256, 64, glow, core);
    });
  }
}

// [SECTION] bullets

/// A cartoon energy shell pointing up, with a flame trail; bigger and
/// fancier for higher kinds.
void bullet(cairo_t* cr, int kind, const Rgb& col, double w, double h) {
  // y grows downwards, so the nose at `top` points up. `bw` is the nominal half-width of the
  // shell, and the flame fills the space from `bottom` to the picture's end. Kind 1, at 29 x 55,
  // gives bw = 9, top = 4.4 and bottom = 34.1.
  double cx = w / 2, bw = w * 0.3 + kind * 0.3, top = h * 0.08, bottom = h * 0.62;
  // Trail.
  cairo_pattern_t* trail = cairo_pattern_create_linear(0, bottom - 6, 0, h);
  addStop(trail, 0, shade(col, 0.4), 0.95);
  addStop(trail, 1, col, 0);
  // The flame starts 6 pixels above the shell's base. The shell is painted later and covers that
  // upper edge, so the two must stay in this order.
  cairo_move_to(cr, cx - bw * 0.8, bottom - 6);
  cairo_curve_to(cr, cx - bw * 0.6, h * 0.8, cx - bw * 0.2, h * 0.9, cx, h - 1);
  cairo_curve_to(cr, cx + bw * 0.2, h * 0.9, cx + bw * 0.6, h * 0.8, cx + bw * 0.8, bottom - 6);
  cairo_close_path(cr);
  cairo_set_source(cr, trail);
  cairo_fill(cr);
  // Gives up only this function's reference; the context holds its own until another source is
  // set. The same pattern handling recurs throughout the file.
  cairo_pattern_destroy(trail);
  radialGlow(cr, cx, (top + bottom) / 2, w * 0.5, col, 0.55);
  // Shell.
  cairo_new_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + bw * 1.05, top + bw * 0.6, cx + bw, bottom - bw * 0.4, cx + bw * 0.85,
                 bottom);
  cairo_line_to(cr, cx - bw * 0.85, bottom);
  cairo_curve_to(cr, cx - bw, bottom - bw * 0.4, cx - bw * 1.05, top + bw * 0.6, cx, top);
  cairo_close_path(cr);
  // The gradient runs across the shell, with its brightest stop left of centre and dark edges,
  // which makes the flat outline read as a round body.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - bw, 0, cx + bw, 0);
  addStop(p, 0, shade(col, -0.35));
  addStop(p, 0.35, shade(col, 0.55));
  addStop(p, 0.6, col);
  addStop(p, 1, shade(col, -0.45));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, shade(col, -0.65));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Band and fins.
  setColor(cr, shade(col, -0.5));
  cairo_rectangle(cr, cx - bw * 0.9, bottom - h * 0.1, bw * 1.8, h * 0.05);
  cairo_fill(cr);
  // Mirrors one triangle to both sides by the sign of `side`. Both go into a single path, so the
  // fill and outline below are done once for the pair.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * bw * 0.8, bottom - h * 0.14);
    cairo_line_to(cr, cx + side * bw * 1.45, bottom + h * 0.04);
    cairo_line_to(cr, cx + side * bw * 0.8, bottom);
    cairo_close_path(cr);
  }
  setColor(cr, shade(col, -0.25));
  cairo_fill_preserve(cr);
  setColor(cr, shade(col, -0.65));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Shine, and a star on the strong kinds.
  cairo_save(cr);
  // A unit circle under a scale becomes the ellipse. The path is not part of the state
  // cairo_restore brings back, so the ellipse survives with its points already transformed.
  cairo_translate(cr, cx - bw * 0.35, top + (bottom - top) * 0.4);
  cairo_scale(cr, bw * 0.18, (bottom - top) * 0.25);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
  if (kind >= 5) sparkle(cr, cx, top + (bottom - top) * 0.55, bw * 0.55, Rgb{}, 0.95);
}

void bullets(SheetBuilder& sb, const NamedColors& c) {
  for (int k = 1; k <= 8; ++k) {
    Rgb col = c.get("bullet." + std::to_string(k), Rgb{0.3, 0.8, 1});
    // The picture grows with the kind, from 29 x 55 for kind 1 to 50 x 90 for kind 8; bullet()
    // takes its proportions from these numbers.
    int w = 26 + k * 3, h = 50 + k * 5;
    sb.add("bullet_" + std::to_string(k) + ".png", w, h,
           [&](cairo_t* cr) { bullet(cr, k, col, w, h); });
  }
  Rgb lg = c.get("laser.glow", Rgb{1, 0.2, 0.9}), lc = c.get("laser.core", Rgb{});
  sb.add("bullet_laser.png", 48, 112, [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 24, 56);
    // Squeezes the round glow into an upright ellipse: 56 x 0.4 = 22.4 pixels to each side, inside
    // the half-width of 24.
    cairo_scale(cr, 0.4, 1.0);
    radialGlow(cr, 0, 0, 56, lg, 0.9);
    cairo_restore(cr);
    roundedRect(cr, 17, 8, 14, 96, 7);
    setColor(cr, lc);
    cairo_fill(cr);
  });
  Rgb vo = c.get("vortex.outer", Rgb{0.35, 0.2, 1}), vi = c.get("vortex.inner", Rgb{0.2, 0.9, 1});
  sb.add("bullet_vortex.png", 72, 72, [&](cairo_t* cr) {
    radialGlow(cr, 36, 36, 35, vo, 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
      cairo_new_path(cr);
      for (int i = 0; i <= 30; ++i) {
        // Each arm winds 3.5 radians while its radius grows from 4 to 30. With half the line width
        // added that is 32.5, still within the half-size of 36.
        double t = i / 30.0, a = arm * 2 * M_PI / 3 + t * 3.5, r = 4 + t * 26;
        if (i == 0) cairo_move_to(cr, 36 + std::cos(a) * r, 36 + std::sin(a) * r);
        else cairo_line_to(cr, 36 + std::cos(a) * r, 36 + std::sin(a) * r);
      }
      setColor(cr, vi);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    // Painted last so that it covers the inner ends of the arms.
    radialGlow(cr, 36, 36, 12, Rgb{}, 1);
  });
}

// [SECTION] nets

void nets(SheetBuilder& sb, const NamedColors& c) {
  for (int k = 1; k <= 8; ++k) {
    Rgb col = c.get("net." + std::to_string(k), Rgb{0.3, 0.8, 1});
    // Sizes run from 120 for kind 1 to 204 for kind 8, and drawNet gets the same number so that
    // the net fits its canvas.
    int size = 108 + k * 12;
    sb.add("net_" + std::to_string(k) + ".png", size, size,
           [&](cairo_t* cr) { drawNet(cr, k, col, size); });
  }
  // The splash of a net opening: a white ring of thrown water with droplets
  // beyond it, drawn white so each net's layout can tint it its own colour.
  sb.add("net_splash.png", 128, 128, [](cairo_t* cr) {
    const double mid = 64;
    radialGlow(cr, mid, mid, 60, Rgb{1, 1, 1}, 0.25);
    // cairo_arc draws a straight line from the current point if there is one, so the path is
    // emptied first. The second ring needs no such call because cairo_stroke has just cleared the
    // path.
    cairo_new_path(cr);
    cairo_arc(cr, mid, mid, 44, 0, 2 * M_PI);
    setColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_arc(cr, mid, mid, 44, 0, 2 * M_PI);
    setColor(cr, Rgb{1, 1, 1}, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
      // Sines of the index give an uneven look without a generator. A droplet's centre lies at
      // most 58 from the middle and its radius is at most 4, so it ends by 62 and fits the
      // half-size of 64.
      const double a = i * 2 * M_PI / 12 + 0.2 * std::sin(i * 2.3);
      const double r = 52 + 6 * std::sin(i * 1.7), d = 2.5 + 1.5 * std::cos(i * 3.1);
      cairo_new_path(cr);
      cairo_arc(cr, mid + std::cos(a) * r, mid + std::sin(a) * r, d, 0, 2 * M_PI);
      setColor(cr, Rgb{1, 1, 1}, 0.9);
      cairo_fill(cr);
    }
  });
}

// [SECTION] coins

/// One step of a spinning coin: the face narrows to its rim and widens again.
void coin(cairo_t* cr, double size, double angle, const Rgb& mid, const Rgb& dark,
          const Rgb& light) {
  // An angle of 0 shows the full face and pi/2 the edge. The 3 pixel margin leaves room for the
  // outline: a size of 52 gives R = 23.
  double c = size / 2, R = size / 2 - 3;
  // The floor of 0.1 keeps an edge-on coin visible as a sliver. It also keeps the scales below
  // invertible: a factor of 0 would put the cairo context into an error state and stop all further
  // drawing on it.
  double squash = std::max(0.1, std::fabs(std::cos(angle)));
  // The root of 1 - cos² is the sine, so the visible thickness is 0 face on and about 3.2 pixels
  // edge on for R = 23.
  double edge = R * 0.14 * std::sqrt(1 - squash * squash);
  // Decides to which side the rim sticks out; it changes over as the coin passes its edge-on
  // position.
  bool front = std::cos(angle) >= 0;
  cairo_save(cr);
  cairo_translate(cr, c, c);
  // Rim seen from the side when the coin is turned.
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    // Pass 0 is the darker back disc, shifted by the thickness; pass 1 is the face at the centre,
    // painted over it. Swapping them would hide the face behind the rim.
    cairo_translate(cr, (side == 0 ? edge : 0) * (front ? 1 : -1), 0);
    cairo_scale(cr, squash, 1);
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    // Undoes the squash before stroking, so the outline stays 1.6 wide all round instead of
    // thinning at the sides.
    cairo_restore(cr);
    setColor(cr, side == 0 ? shade(dark, -0.2) : mid);
    cairo_fill_preserve(cr);
    setColor(cr, shade(dark, -0.4));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Unlike the rim, this squash stays in force up to the final restore, so the inner disc, its
  // ring and the star narrow together with the face.
  cairo_scale(cr, squash, 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(-R, -R, R, R);
  addStop(p, 0, light);
  addStop(p, 0.5, mid);
  addStop(p, 1, dark);
  cairo_arc(cr, 0, 0, R * 0.78, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, 0, 0, R * 0.78, 0, 2 * M_PI);
  setColor(cr, dark);
  cairo_set_line_width(cr, 1.4 / squash > 6 ? 6 : 1.4);
  cairo_stroke(cr);
  // Embossed star.
  cairo_new_path(cr);
  // Ten points alternate between the outer and inner radius, giving five tips. Starting at -pi/2
  // puts the first tip at the top.
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? R * 0.22 : R * 0.5;
    if (i == 0) cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r);
    else cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
  }
  cairo_close_path(cr);
  setColor(cr, shade(mid, 0.35));
  cairo_fill_preserve(cr);
  setColor(cr, dark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Drawn after the restore so that the glint keeps its shape; only its position follows the
  // squash. In the eight spin frames it shows for f = 0, 1, 2, 6 and 7.
  if (squash > 0.6) sparkle(cr, c - R * 0.45 * squash, c - R * 0.45, R * 0.3, Rgb{}, 0.9);
}

void coins(SheetBuilder& sb, const NamedColors& c) {
  for (const char* metal : {"gold", "silver"}) {
    std::string m = metal;
    // A missing middle tone falls back to the same yellow for both metals, and missing dark and
    // light tones are derived from whichever middle tone was found.
    Rgb mid = c.get("coin." + m, Rgb{1, 0.78, 0.1});
    Rgb dark = c.get("coin." + m + "_dark", shade(mid, -0.4));
    Rgb light = c.get("coin." + m + "_light", shade(mid, 0.6));
    for (int f = 0; f < 8; ++f)
      sb.add(numbered("coin_" + m + "_", f + 1), 52, 52, [&](cairo_t* cr) {
        // Eight steps of pi/8 cover half a turn. At pi the coin would again be full face with no
        // visible rim, the same picture as f = 0, so the frames loop.
        coin(cr, 52, f * M_PI / 8, mid, dark, light);
      });
  }
  Rgb gold = c.get("coin.gold", Rgb{1, 0.78, 0.1}), light = c.get("coin.gold_light", Rgb{});
  Rgb dark = c.get("coin.gold_dark", Rgb{0.8, 0.45, 0});
  for (int f = 0; f < 8; ++f)
    sb.add(numbered("coin_burst_", f + 1), 256, 256, [&](cairo_t* cr) {
      // t runs from 1/8 to 1 and fade from about 0.98 to 0. Only the glows and sparkles take the
      // fade; the small coins are painted at full strength.
      double t = (f + 1) / 8.0, fade = 1 - t * t;
      radialGlow(cr, 128, 128, 70 + 56 * t, gold, 0.9 * fade);
      radialGlow(cr, 128, 128, 40 * (1 - t) + 8, light, fade);
      // The seed is the same in all frames, so piece k keeps its angle and its share of the radius
      // and flies straight outwards as t grows. A seed per frame would make the pieces jump about.
      Lcg rng{static_cast<unsigned>(4242)};
      for (int k = 0; k < 14; ++k) {
        double a = k * 2 * M_PI / 14 + rng.range(-0.15, 0.15);
        double r = (26 + 80 * t) * rng.range(0.75, 1.05);
        double x = 128 + std::cos(a) * r, y = 128 + std::sin(a) * r;
        if (k % 2) {
          sparkle(cr, x, y, 16 * (1.2 - t), light, fade);
        } else {
          // Shrinks the 52 pixel coin to 36 and shifts it by half of that, so it is centred on (x,
          // y). Adding k to the angle starts each coin at a different point of its spin.
          cairo_save(cr);
          cairo_translate(cr, x - 18, y - 18);
          cairo_scale(cr, 36 / 52.0, 36 / 52.0);
          coin(cr, 52, k + t * 3, gold, dark, light);
          cairo_restore(cr);
        }
      }
    });
  sb.add("coin_ray.png", 256, 256, [&](cairo_t* cr) {
    for (int k = 0; k < 16; ++k) {
      double a = k * 2 * M_PI / 16;
      // Each ray is a wedge of 0.18 radians from the centre. All 16 are gathered into one path, so
      // a single radial gradient fades them outwards.
      cairo_move_to(cr, 128, 128);
      cairo_arc(cr, 128, 128, 126, a - 0.09, a + 0.09);
      cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(128, 128, 10, 128, 128, 126);
    addStop(p, 0, light, 0.95);
    addStop(p, 1, gold, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    radialGlow(cr, 128, 128, 60, light, 0.8);
  });
}

// [SECTION] skills

void spiral(cairo_t* cr, double c, double R, double turn, const Rgb& outer, const Rgb& inner) {
  // `c` is the centre in both directions and `turn` rotates the four arms. They run from 0.08 R to
  // 0.93 R, and with half the stroke width added they end at 0.975 R, inside the glow.
  radialGlow(cr, c, c, R, outer, 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int arm = 0; arm < 4; ++arm) {
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
      double t = i / 40.0, a = turn + arm * M_PI / 2 + t * 4.2, r = R * (0.08 + 0.85 * t);
      if (i == 0) cairo_move_to(cr, c + std::cos(a) * r, c + std::sin(a) * r);
      else cairo_line_to(cr, c + std::cos(a) * r, c + std::sin(a) * r);
    }
    setColor(cr, mix(inner, outer, arm % 2 ? 0.5 : 0.0), 0.9);
    cairo_set_line_width(cr, R * 0.09);
    // Keeps the path so that the thin white line can follow the same curve on top.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, R * 0.025);
    cairo_stroke(cr);
  }
  radialGlow(cr, c, c, R * 0.3, Rgb{}, 1);
}

void skills(SheetBuilder& sb, const NamedColors& c) {
  Rgb lg = c.get("laser.glow", Rgb{1, 0.2, 0.9}), lc = c.get("laser.core", Rgb{});
  Rgb le = c.get("laser.edge", Rgb{0.5, 0.2, 1});
  for (int f = 0; f < 4; ++f)
    sb.add(numbered("laser_beam_", f + 1), 112, 512, [&](cairo_t* cr) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 112, 0);
      // The stops mirror around 0.5, so the core sits at x = 56 and both long sides fade to
      // nothing.
      addStop(p, 0, le, 0);
      addStop(p, 0.25, le, 0.6);
      addStop(p, 0.4, lg, 0.95);
      addStop(p, 0.5, lc, 1);
      addStop(p, 0.6, lg, 0.95);
      addStop(p, 0.75, le, 0.6);
      addStop(p, 1, le, 0);
      cairo_rectangle(cr, 0, 0, 112, 512);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      // The beam's far end fades out instead of stopping at the picture's edge.
      cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 512);
      // Only the alpha of this mask counts: it climbs from 0 at the top to 1 at y = 153.6 and
      // stays there.
      cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
      cairo_pattern_add_color_stop_rgba(fade, 0.3, 0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
      // Collects the ripples in a temporary layer, which is then laid over the beam as one
      // picture.
      cairo_push_group(cr);
      // Energy ripples running up the beam.
      cairo_set_line_width(cr, 3);
      for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        for (int y = 0; y <= 512; y += 8) {
          // Each frame shifts the wave by a quarter cycle, about 35 pixels towards the top, so
          // four frames loop. Adding k * pi makes the second strand the mirror image of the first;
          // both stay between x = 36 and 76.
          double x = 56 + std::sin(y * 0.045 + f * M_PI / 2 + k * M_PI) * 20;
          if (y == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_stroke(cr);
      }
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
      // DEST_IN keeps what is already on the canvas, multiplied by the mask's alpha. It has to
      // come after both the beam and the ripples so that they fade together.
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
      cairo_set_source(cr, fade);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_pattern_destroy(fade);
    });
  // Time stop: frost over the whole sea (stretch 2x to 960 x 540) and a crystal.
  sb.add("frozen_frame.png", 480, 270, [&](cairo_t* cr) { drawFrostFrame(cr, 480, 270); });
  sb.add("frozen_crystal.png", 64, 64, [&](cairo_t* cr) { drawIceCrystal(cr, 64); });
  sb.add("laser_hit.png", 160, 160, [&](cairo_t* cr) {
    radialGlow(cr, 80, 80, 78, lg, 0.9);
    for (int k = 0; k < 8; ++k) sparkle(cr, 80, 80, k % 2 ? 40 : 70, lc, 0.8);
    radialGlow(cr, 80, 80, 30, lc, 1);
  });
  Rgb vo = c.get("vortex.outer", Rgb{0.35, 0.2, 1}), vi = c.get("vortex.inner", Rgb{0.2, 0.9, 1});
  // Eight steps of pi/16 add up to a quarter turn, the spacing of the four arms, so their shape
  // lines up again when the animation starts over.
  for (int f = 0; f < 8; ++f)
    sb.add(numbered("vortex_", f + 1), 256, 256,
           [&](cairo_t* cr) { spiral(cr, 128, 124, -f * M_PI / 16, vo, vi); });
  sb.add("vortex_swirl.png", 384, 384, [&](cairo_t* cr) { spiral(cr, 192, 188, 0, vo, vi); });
  Rgb sg = c.get("super.glow", Rgb{1, 0.7, 0.1}), sc = c.get("super.core", Rgb{1, 1, 0.7});
  sb.add("super_glow.png", 256, 256, [&](cairo_t* cr) {
    // Starts at radius 40 with no alpha, which leaves the middle clear. The brightest stop falls
    // at 40 + 0.45 x 86, about 79, and the sparkles at radius 92 sit near the 0.6 stop.
    cairo_pattern_t* p = cairo_pattern_create_radial(128, 128, 40, 128, 128, 126);
    addStop(p, 0, sg, 0);
    addStop(p, 0.45, sc, 0.95);
    addStop(p, 0.6, sg, 0.8);
    addStop(p, 1, sg, 0);
    cairo_arc(cr, 128, 128, 126, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 8; ++k) {
      double a = k * M_PI / 4;
      sparkle(cr, 128 + std::cos(a) * 92, 128 + std::sin(a) * 92, k % 2 ? 10 : 16, sc, 1);
    }
  });
  sb.add("super_ray.png", 128, 512, [&](cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 128, 0);
    addStop(p, 0, sg, 0);
    addStop(p, 0.5, sc, 0.95);
    addStop(p, 1, sg, 0);
    // The ray narrows from the full 128 pixels at the top to 40 at the bottom.
    cairo_move_to(cr, 44, 512);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 128, 0);
    cairo_line_to(cr, 84, 512);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  // The first two glows lie on the full power bar; the third swells to three
  // times its size over it, so its light sits in the middle third of its
  // picture and becomes a soft halo just around the bar.
  sb.add("fever_glow_3.png", 320, 56, [&](cairo_t* cr) {
    Rgb fc = c.get("fever.3", Rgb{1, 0.25, 0.65});
    cairo_save(cr);
    cairo_translate(cr, 160, 28);
    // Stretches a circle of radius 10 into an ellipse 116 wide and 20 high, so at three times the
    // size the halo is about 348 x 60.
    cairo_scale(cr, 58.0 / 10.0, 1);
    radialGlow(cr, 0, 0, 10, fc, 0.55);
    cairo_restore(cr);
    for (int i = -1; i <= 1; ++i) sparkle(cr, 160 + i * 38, 28 + (i == 0 ? -3 : 3), 4, Rgb{1, 1, 1}, 0.8);
  });
  for (int k = 1; k <= 2; ++k) {
    Rgb fc = c.get("fever." + std::to_string(k), Rgb{1, 0.9, 0.2});
    sb.add("fever_glow_" + std::to_string(k) + ".png", 320, 56, [&](cairo_t* cr) {
      cairo_save(cr);
      cairo_translate(cr, 160, 28);
      // The stretched radius is 27 x 160 / 28, about 154, so the glow ends just short of the
      // picture's edges.
      cairo_scale(cr, 160.0 / 28.0, 1);
      radialGlow(cr, 0, 0, 27, fc, 0.95);
      cairo_restore(cr);
      roundedRect(cr, 20, 20, 280, 16, 8);
      setColor(cr, shade(fc, 0.6), 0.9);
      cairo_fill(cr);
      // The sizes cycle through 7, 9 and 11, and k shifts the cycle: 9, 11, 7, 9, 11 for the first
      // glow and 11, 7, 9, 11, 7 for the second.
      for (int i = 0; i < 5; ++i) sparkle(cr, 40 + i * 60, 28, 7 + (i + k) % 3 * 2, Rgb{}, 0.9);
    });
  }
}

}  // namespace

// Shared with generateBackgrounds, which saves the same picture as a separate file. Both colours
// have fallbacks, so it can be drawn even from an empty colour set.
void drawErrorPicture(cairo_t* cr, const NamedColors& c, double size) {
  Rgb back = c.get("error.back", Rgb{1, 0.25, 0.65}), mark = c.get("error.mark", Rgb{});
  roundedRect(cr, 2, 2, size - 4, size - 4, size * 0.18);
  setColor(cr, back);
  cairo_fill_preserve(cr);
  setColor(cr, shade(back, -0.5));
  cairo_set_line_width(cr, size * 0.05);
  cairo_stroke(cr);
  // A bold question mark built from strokes so that no font is needed.
  double s = size;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  // Angles grow clockwise on screen: the hook starts at the left, passes over the top and ends at
  // the lower right, where the curve takes over down to the stem.
  cairo_arc(cr, s * 0.5, s * 0.37, s * 0.16, M_PI * 1.05, M_PI * 2.3);
  cairo_curve_to(cr, s * 0.52, s * 0.5, s * 0.5, s * 0.52, s * 0.5, s * 0.62);
  setColor(cr, mark);
  cairo_set_line_width(cr, s * 0.11);
  cairo_stroke(cr);
  cairo_arc(cr, s * 0.5, s * 0.79, s * 0.065, 0, 2 * M_PI);
  cairo_fill(cr);
}

// [SECTION] entry point

bool generateEffects(const std::string& assetsDir, const std::string& resDir,
                     std::string* error) {
  NamedColors colors = loadColors(assetsDir + "/effects.json", error);
  // Only an empty colour set stops the run; a single missing name is covered by the fallback given
  // at its lookup.
  if (colors.colors.empty()) return false;
  std::string dir = resDir + "/gres/effect";
  if (!makeDirs(dir)) {
    if (error) *error = "cannot create " + dir;
    return false;
  }
  // Inside this function these names hide the drawing functions bullet() and coin(), which
  // therefore can't be called from here.
  SheetBuilder conn, bullet, net, coin, skill;
  lightning(conn, colors);
  bullets(bullet, colors);
  nets(net, colors);
  coins(coin, colors);
  skills(skill, colors);
  skill.add("error.png", 64, 64, [&](cairo_t* cr) { drawErrorPicture(cr, colors, 64); });
  // Nothing is written until all five sheets have been drawn. The chain stops at the first
  // failure, and sheets written before it stay on disk.
  return conn.write(dir + "/conn", error) && bullet.write(dir + "/bullet", error) &&
         net.write(dir + "/net", error) && coin.write(dir + "/coin", error) &&
         skill.write(dir + "/skill", error);
}

}  // namespace artgen
