// The generic side-view cartoon fish: a bending body outline, tail, fins,
// pattern, shading and face, with per-shape touches (shark grin,
// grooves, swordfish bill, angler lure, dragon whiskers, puffer spikes).
//
// Index: [SECTION] geometry, [SECTION] fins and tail, [SECTION] body,
// [SECTION] face, [SECTION] entry point.
#include "tools/artgen/Fish.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// [SECTION] geometry

/// Shape of one side-view kind, derived from its description.
struct Body {
  // The Body borrows its FishLook: makeBody stores the address of the caller's object, so a Body
  // must not outlive it. Kinds are told apart by comparing shape strings, and a shape without a
  // branch of its own falls through to the generic build.
  const FishLook* look;
  // L is the whole length with bill and tail, Lb the body alone, Lt the tail, Hh half the body
  // height, and x0 the x of the nose end (t = 0). The head lies towards negative x and the back
  // towards negative y.
  double L, Lb, Lt, Hh, x0, nose;
  double phase;
  // A share of L rather than a distance; spine() multiplies it by L.
  double amp;
  bool caught;

  bool is(const char* s) const { return look->shape == s; }

  /// Upper and lower outline of the body in body half heights along t (0 =
  /// nose, 1 = tail root). Kinds that share the generic build still differ:
  /// the minnow is slim and pointed, the parrot fish has a blunt beaked head
  /// under a steep forehead, the snapper a high arched back, the angler a
  /// huge head on a short tapering body.
  double profile(double t, bool upper) const {
    // Inside 0..1 the sine below stays non-negative. A negative value raised to a fractional power
    // would give NaN and spoil the path.
    t = std::clamp(t, 0.0, 1.0);
    double th, minimum = 0.14;
    // The curve sin(pi * t^e) is thickest where t^e = 0.5, so a smaller e moves the bulk towards
    // the nose: 0.42 (dragon) peaks near t = 0.19, 0.8 (angel) near 0.42. The outer power then
    // sets the fullness: below 1 the outline is plump and blunt, above 1 slim.
    if (is("puffer")) { th = std::pow(std::sin(M_PI * t), 0.55); minimum = 0.22; }
    else if (is("shark")) { th = std::sin(M_PI * std::pow(t, 0.62)); minimum = 0.1; }
    else if (is("dragon")) { th = std::pow(std::sin(M_PI * std::pow(t, 0.42)), 0.45); minimum = 0.45; }
    else if (is("angel")) th = std::pow(std::sin(M_PI * std::pow(t, 0.8)), 0.7);
    else if (is("slender")) { th = std::pow(std::sin(M_PI * std::pow(t, 0.75)), 1.1); minimum = 0.1; }
    else if (is("parrot")) {
      th = upper ? std::pow(std::sin(M_PI * std::pow(t, 0.5)), 0.45)
                 : std::pow(std::sin(M_PI * std::pow(t, 0.62)), 0.75);
      minimum = 0.2;
    } else if (is("snapper")) {
      th = upper ? std::pow(std::sin(M_PI * std::pow(t, 0.9)), 0.75) * 1.08
                 : std::pow(std::sin(M_PI * std::pow(t, 0.62)), 0.9) * 0.9;
      minimum = 0.13;
    } else if (is("lantern")) {
      th = std::pow(std::sin(M_PI * std::pow(t, 0.4)), upper ? 0.5 : 0.4);
      minimum = 0.16;
    } else th = std::pow(std::sin(M_PI * std::pow(t, 0.7)), 0.8);
    // The sine falls to zero at both ends. The minimum is applied to the rear part alone, so the
    // nose still closes to a point while the tail root keeps some thickness for the tail fin to
    // join. At t = 0.4 the curves are still far above their minimum, so no step shows there.
    if (t > 0.4) th = std::max(th, minimum);
    return th;
  }
  // At t = 1 both outlines sit at the minimum, so this returns it: 0.14 for the generic build,
  // which drawTail turns into the half height of the tail root.
  double thickness(double t) const { return 0.5 * (profile(t, true) + profile(t, false)); }
  double x(double t) const { return x0 + t * Lb; }
  /// Sideways bend of the spine at t: a wave running from head to tail that
  /// grows towards the tail, while the head swings a little against it, so
  /// the whole body swims rather than the tail alone.
  double spine(double t) const {
    // Subtracting 2.6 * t delays the wave towards the tail. Phase enters as a full turn, so phases
    // 0 and 1 give the same pose and the cycle loops without a jump.
    double wave = std::sin(2 * M_PI * phase - 2.6 * t);
    // At t = 0 the two 0.12 terms cancel, so the nose tip stays at y = 0 in every frame. With L =
    // 100, amp = 0.032 and phase = 0.25, the tail root (t = 1) has wave = -0.86 and moves 3.2 *
    // (-0.86 * 1.12 - 0.12), about -3.5 units.
    return amp * L * (wave * (0.12 + std::pow(t, 1.6)) - 0.12 * std::sin(2 * M_PI * phase));
  }
  double spineSlope(double t) const {
    // A central difference gives the change of y per step of t, and dividing by Lb turns it into a
    // slope per unit of x, fit for atan. It reads the spine at t - h, so t must be at least 0.001:
    // spine() does not clamp, and a negative t would give NaN.
    double h = 1e-3;
    return (spine(t + h) - spine(t - h)) / (2 * h) / Lb;
  }
  double topY(double t) const { return spine(t) - profile(t, true) * Hh * 1.04; }
  double bottomY(double t) const {
    // The belly is drawn a little flatter than the back (0.96 against 1.04), and the shark's
    // flatter still.
    double flat = is("shark") ? 0.86 : 0.96;
    return spine(t) + profile(t, false) * Hh * flat;
  }
};

Body makeBody(const FishLook& s, const FishPose& pose) {
  Body b;
  b.look = &s;
  b.L = s.length;
  // Only the swordfish gives up length at the front; drawBill fills that stretch.
  b.nose = s.shape == "sword" ? 0.24 * s.length : 0.0;
  // The tail gets what the body leaves over. A generic fish of length 100 has Lb = 74, Lt = 26 and
  // x0 = -50; a swordfish of the same length has nose = 24, Lb = 56.24, Lt = 19.76 and x0 = -26.
  double bodyShare = s.shape == "puffer" ? 0.8
                     : s.shape == "slender" ? 0.7 : s.shape == "lantern" ? 0.78 : 0.74;
  b.Lb = (b.L - b.nose) * bodyShare;
  b.Lt = (b.L - b.nose) - b.Lb;
  // The look's height is a ratio to its length: length 100 and height 0.5 give Hh = 25.
  b.Hh = s.height * s.length / 2;
  b.x0 = -b.L / 2 + b.nose;
  b.phase = pose.phase;
  b.caught = pose.caught;
  // Long fish bend by a smaller share of their length. At length 100 the base swing is 3.2 units,
  // and 5.12 when caught; the puffer bends half as much.
  b.amp = (s.length > 200 ? 0.022 : 0.032) * (pose.caught ? 1.6 : 1.0);
  if (s.shape == "puffer") b.amp *= 0.5;
  return b;
}

// Leaves the closed outline as cairo's current path for the caller to fill, clip or stroke, and
// discards whatever path was there before.
void bodyPath(cairo_t* cr, const Body& b) {
  const int n = 64;
  cairo_new_path(cr);
  for (int i = 0; i <= n; ++i) {
    double t = static_cast<double>(i) / n;
    // The profile is zero at the nose, so upper and lower outline meet on the spine. One point
    // serves both, which is why the way back stops at i = 1.
    if (i == 0) cairo_move_to(cr, b.x(t), b.spine(t));
    else cairo_line_to(cr, b.x(t), b.topY(t));
  }
  for (int i = n; i >= 1; --i) {
    double t = static_cast<double>(i) / n;
    cairo_line_to(cr, b.x(t), b.bottomY(t));
  }
  cairo_close_path(cr);
}

// The floor of 1.6 holds up to L = 96, so small fish keep a visible outline; at L = 180 the line
// is 3 wide.
double lineWidth(const Body& b) { return std::max(1.6, b.L / 60.0); }

// Expects the shape as the current path and uses it up. The fill comes first so that the stroke
// covers its edge.
void fillAndOutline(cairo_t* cr, const Body& b, const Rgb& fill, double alpha = 1.0) {
  setColor(cr, fill, alpha);
  cairo_fill_preserve(cr);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, lineWidth(b));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// [SECTION] fins and tail

void finGradientFill(cairo_t* cr, const Body& b, double x1, double y1, double x2, double y2) {
  // Runs from the plain fin colour at (x1, y1) to a lighter one at (x2, y2), in the coordinates in
  // force at the call; beyond both ends cairo carries the end colours on. As in fillAndOutline,
  // the current path is consumed.
  cairo_pattern_t* p = cairo_pattern_create_linear(x1, y1, x2, y2);
  addStop(p, 0, b.look->fin);
  addStop(p, 1, shade(b.look->fin, 0.45));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, lineWidth(b));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawTail(cairo_t* cr, const Body& b) {
  const FishLook& s = *b.look;
  // The root is set 2 units inside the body and the fin path starts 4 units further in.
  // drawSideFish paints the body later, which hides the joint.
  double bx = b.x(1.0) - 2, by = b.spine(1.0);
  double hb = b.thickness(1.0) * b.Hh;
  // The tail fin trails the body's wave by a beat.
  double swing = (b.caught ? 0.5 : 0.34) * std::sin(2 * M_PI * b.phase - 3.5);
  // The fin first follows the direction of the spine at its end, then adds its own delayed swing.
  double angle = std::atan(b.spineSlope(1.0)) + swing;
  // Ranges from 0.64 to 1. The scale is applied after the rotation, so the fin narrows across its
  // own axis whatever its angle, and the outline, stroked under the same scale, thins with it.
  double beat = 0.82 + 0.18 * std::cos(2 * M_PI * b.phase);  // the tail turns edge-on and back
  double Lt = b.Lt * 1.08, S = b.Hh * (s.tail == "lunate" ? 1.15 : 0.95);
  if (s.shape == "dragon") S = b.Hh * 1.25;
  cairo_save(cr);
  cairo_translate(cr, bx, by);
  cairo_rotate(cr, angle);
  cairo_scale(cr, 1.0, beat);
  cairo_new_path(cr);
  cairo_move_to(cr, -4, -hb);
  if (s.tail == "round" || s.tail == "fan") {
    // The fan and the round tail share one path; f alone makes the fan's edge reach further up and
    // down.
    double f = s.tail == "fan" ? 1.15 : 0.85;
    cairo_curve_to(cr, Lt * 0.4, -hb, Lt * 0.7, -S * f, Lt * 0.95, -S * f * 0.8);
    cairo_curve_to(cr, Lt * 1.2, -S * 0.3, Lt * 1.2, S * 0.3, Lt * 0.95, S * f * 0.8);
    cairo_curve_to(cr, Lt * 0.7, S * f, Lt * 0.4, hb, -4, hb);
  } else if (s.tail == "lunate") {
    // The upper lobe reaches to Lt * 1.05 and the lower one to Lt * 0.92, so this tail is
    // lopsided, unlike the fluke and the fork.
    cairo_curve_to(cr, Lt * 0.3, -hb, Lt * 0.7, -S * 0.8, Lt * 1.05, -S * 1.05);
    cairo_curve_to(cr, Lt * 0.8, -S * 0.5, Lt * 0.55, -S * 0.15, Lt * 0.42, 0);
    cairo_curve_to(cr, Lt * 0.55, S * 0.12, Lt * 0.75, S * 0.4, Lt * 0.92, S * 0.75);
    cairo_curve_to(cr, Lt * 0.6, S * 0.6, Lt * 0.3, hb, -4, hb);
  } else if (s.tail == "fluke") {
    cairo_curve_to(cr, Lt * 0.4, -hb * 1.2, Lt * 0.75, -S * 0.9, Lt * 1.05, -S * 0.95);
    cairo_curve_to(cr, Lt * 1.0, -S * 0.55, Lt * 0.8, -S * 0.2, Lt * 0.62, 0);
    cairo_curve_to(cr, Lt * 0.8, S * 0.2, Lt * 1.0, S * 0.55, Lt * 1.05, S * 0.95);
    cairo_curve_to(cr, Lt * 0.75, S * 0.9, Lt * 0.4, hb * 1.2, -4, hb);
  } else {  // fork
    cairo_curve_to(cr, Lt * 0.4, -hb, Lt * 0.75, -S * 0.9, Lt * 1.05, -S);
    cairo_curve_to(cr, Lt * 0.75, -S * 0.45, Lt * 0.5, -S * 0.1, Lt * 0.55, 0);
    cairo_curve_to(cr, Lt * 0.5, S * 0.1, Lt * 0.75, S * 0.45, Lt * 1.05, S);
    cairo_curve_to(cr, Lt * 0.75, S * 0.9, Lt * 0.4, hb, -4, hb);
  }
  cairo_close_path(cr);
  finGradientFill(cr, b, 0, 0, Lt, 0);
  // Fin rays.
  setColor(cr, shade(s.fin, -0.35), 0.45);
  cairo_set_line_width(cr, std::max(1.0, b.L / 140.0));
  // The rays start within 0.6 of the root's half height and spread to 0.6 of S at 70% of the fin's
  // length, which keeps them clear of the tips.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, 2, i * hb * 0.3);
    cairo_line_to(cr, Lt * 0.7, i * S * 0.3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

/// Fin on the back between tA and tB with its tip height in body half heights.
void drawDorsal(cairo_t* cr, const Body& b) {
  const FishLook& s = *b.look;
  if (s.dorsal <= 0) return;
  double D = s.dorsal * b.Hh;
  // Soft fins are dragged along: their tips sweep a beat behind the body.
  double wave = std::sin(2 * M_PI * b.phase - 2.0) * D * 0.2;
  cairo_new_path(cr);
  if (b.is("dragon")) {
    // A long crest of soft spines along the back.
    double ta = 0.1, tb = 0.96;
    // The fin's base lies 3 units below the back line. The body is painted over it afterwards, so
    // no gap opens while the spine bends.
    cairo_move_to(cr, b.x(ta), b.topY(ta) + 3);
    const int spikes = 9;
    for (int i = 0; i < spikes; ++i) {
      double t0 = ta + (tb - ta) * i / spikes, t1 = ta + (tb - ta) * (i + 1) / spikes;
      double tm = (t0 + t1) / 2;
      // The heights ripple between 0.6 and 1.1 of D. Subtracting a share of i makes the ripple
      // travel towards the tail, with 1.4 waves spread along the nine spikes.
      double h = D * (0.85 + 0.25 * std::sin(2 * M_PI * b.phase - 1.4 * i / spikes * 2 * M_PI));
      cairo_curve_to(cr, b.x(t0), b.topY(t0) - h * 0.6, b.x(tm), b.topY(tm) - h * 1.1,
                     b.x(t1) + b.Lb * 0.02, b.topY(t1) - h * 0.9);
      cairo_curve_to(cr, b.x(t1), b.topY(t1) - h * 0.4, b.x(t1), b.topY(t1), b.x(t1),
                     b.topY(t1) + 2);
    }
    cairo_line_to(cr, b.x(ta), b.topY(ta) + 3);
  } else if (b.is("shark")) {
    double ta = 0.36, tb = 0.56;
    cairo_move_to(cr, b.x(ta), b.topY(ta) + 3);
    // The tip lies above tb, behind the base's start, so the shark's fin is swept back; the second
    // curve hollows out its rear edge.
    cairo_curve_to(cr, b.x(ta + 0.06), b.topY(ta) - D * 0.6, b.x(ta + 0.1), b.topY(ta) - D * 0.9,
                   b.x(tb) + wave, b.topY(tb) - D * 1.1);
    cairo_curve_to(cr, b.x(tb) - b.Lb * 0.03, b.topY(tb) - D * 0.5, b.x(tb) - b.Lb * 0.01,
                   b.topY(tb) - D * 0.1, b.x(tb + 0.03), b.topY(tb + 0.03) + 3);
  } else {
    double ta = b.is("angel") ? 0.18 : 0.26, tb = b.is("angel") ? 0.8 : 0.68;
    // The tip stands above a point 38% along the base and leans back by a further 0.35 of D. For
    // the angel shape it is moved behind the body instead, over the start of the tail, which gives
    // the long trailing fin.
    double tp = ta + (tb - ta) * 0.38;
    double px = b.x(tp) + D * 0.35 + wave, py = b.topY(tp) - D;
    if (b.is("angel")) { px = b.x(tb) + b.Lt * 0.3 + wave; py = b.topY(tb) - D; }
    cairo_move_to(cr, b.x(ta), b.topY(ta) + 3);
    cairo_curve_to(cr, b.x(ta) + (px - b.x(ta)) * 0.15, py + D * 0.15, px - D * 0.4, py, px, py);
    cairo_curve_to(cr, px + D * 0.2, py + D * 0.4, b.x(tb), b.topY(tb) - D * 0.35, b.x(tb),
                   b.topY(tb) + 3);
  }
  cairo_close_path(cr);
  // The plain fin colour is at the top and the lighter one near the body.
  finGradientFill(cr, b, 0, -b.Hh - D, 0, -b.Hh * 0.4);
  if (b.is("puffer") || b.is("dragon") || b.is("shark")) return;
  // Spines of the fin.
  setColor(cr, shade(s.fin, -0.35), 0.4);
  cairo_set_line_width(cr, std::max(1.0, b.L / 160.0));
  for (int i = 1; i < 5; ++i) {
    // Four spines, rooted at t = 0.36, 0.44, 0.52 and 0.60, which lies within the base of both the
    // angel's and the generic fin.
    double t = 0.28 + i * 0.08;
    cairo_move_to(cr, b.x(t), b.topY(t));
    cairo_line_to(cr, b.x(t) + D * 0.3, b.topY(t) - D * 0.65);
  }
  cairo_stroke(cr);
}

/// Fin under the body towards the tail.
void drawAnal(cairo_t* cr, const Body& b) {
  if (b.is("puffer")) return;
  // The angel's lower fin takes its depth from the dorsal setting, so changing that value alters
  // both fins together; other kinds use a fixed share of Hh.
  double D = b.Hh * (b.is("angel") ? b.look->dorsal * 0.9 : 0.38);
  double ta = b.is("angel") ? 0.3 : 0.58, tb = b.is("angel") ? 0.8 : 0.8;
  double wave = std::sin(2 * M_PI * b.phase - 2.3) * D * 0.22;
  double px = b.is("angel") ? b.x(tb) + b.Lt * 0.25 : b.x((ta + tb) / 2) + D * 0.5;
  double py = b.bottomY((ta + tb) / 2) + D;
  cairo_new_path(cr);
  cairo_move_to(cr, b.x(ta), b.bottomY(ta) - 3);
  cairo_curve_to(cr, b.x(ta), b.bottomY(ta) + D * 0.5, px - D * 0.4, py, px + wave, py);
  cairo_curve_to(cr, px, py - D * 0.4, b.x(tb), b.bottomY(tb) + D * 0.2, b.x(tb),
                 b.bottomY(tb) - 3);
  cairo_close_path(cr);
  finGradientFill(cr, b, 0, b.Hh + D, 0, b.Hh * 0.5);
}

/// Side fin behind the gills; it paddles with the swim cycle.
void drawPectoral(cairo_t* cr, const Body& b) {
  double t = 0.3;
  double ax = b.x(t), ay = b.spine(t) + b.Hh * 0.3;
  double len = b.Hh * (b.is("shark") ? 0.85 : 0.6);
  // One stroke per swim cycle, a beat behind the head.
  double a = 0.6 + (b.caught ? 0.7 : 0.4) * std::sin(2 * M_PI * b.phase * (b.caught ? 2 : 1) - 1.0);
  // Replaces the angle worked out above, caught or not, so the shark's fin stays stiff at 0.76 to
  // 1.04 radians.
  if (b.is("shark")) a = 0.9 + 0.14 * std::sin(2 * M_PI * b.phase - 1.0);
  cairo_save(cr);
  cairo_translate(cr, ax, ay);
  cairo_rotate(cr, a);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -len * 0.18);
  cairo_curve_to(cr, len * 0.5, -len * 0.35, len * 1.05, -len * 0.15, len * 1.05, 0);
  cairo_curve_to(cr, len * 0.9, len * 0.2, len * 0.4, len * 0.25, 0, len * 0.18);
  cairo_close_path(cr);
  finGradientFill(cr, b, 0, 0, len, 0);
  cairo_restore(cr);
}

// [SECTION] body

void drawPattern(cairo_t* cr, const Body& b) {
  // Relies on the clip set by drawBodyFill: the bands run to 1.3 Hh and scales and spots can cross
  // the outline. A pattern name without a branch here leaves the body plain.
  const FishLook& s = *b.look;
  double Hh = b.Hh;
  if (s.pattern == "bands") {
    for (double t : {0.2, 0.48, 0.74}) {
      double w = b.Lb * 0.075, xc = b.x(t), yc = b.spine(t);
      cairo_new_path(cr);
      cairo_move_to(cr, xc - w, yc - Hh * 1.3);
      // Both edges bow towards the head by the same amount, so the band looks wrapped round the
      // body without changing its width.
      cairo_curve_to(cr, xc - w * 1.6, yc - Hh * 0.4, xc - w * 1.6, yc + Hh * 0.4, xc - w,
                     yc + Hh * 1.3);
      cairo_line_to(cr, xc + w, yc + Hh * 1.3);
      cairo_curve_to(cr, xc + w * 0.4, yc + Hh * 0.4, xc + w * 0.4, yc - Hh * 0.4, xc + w,
                     yc - Hh * 1.3);
      cairo_close_path(cr);
      setColor(cr, s.accent);
      cairo_fill_preserve(cr);
      setColor(cr, s.outline, 0.8);
      cairo_set_line_width(cr, lineWidth(b) * 0.9);
      cairo_stroke(cr);
    }
  } else if (s.pattern == "stripes") {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double k : {-0.45, 0.05}) {
      cairo_new_path(cr);
      for (int i = 0; i <= 30; ++i) {
        double t = 0.12 + 0.85 * i / 30.0;
        // Scaling the offset by the local thickness lets the stripes draw together towards the
        // tail with the body.
        double y = b.spine(t) + k * Hh * b.thickness(t);
        if (i == 0) cairo_move_to(cr, b.x(t), y); else cairo_line_to(cr, b.x(t), y);
      }
      setColor(cr, s.accent, 0.95);
      cairo_set_line_width(cr, Hh * 0.16);
      cairo_stroke(cr);
    }
  } else if (s.pattern == "spots") {
    // Seeding from the kind gives a fish the same spots in each frame; a seed that changed between
    // frames would make them flicker. The unsigned arithmetic wraps by design.
    unsigned seed = static_cast<unsigned>(s.kind) * 2654435761u;
    for (int i = 0; i < 14; ++i) {
      seed = seed * 1103515245u + 12345u;
      // Shifting right skips the low bits, which repeat quickly in a generator of this type. t
      // falls in 0.15 to 0.95 and v in -0.8 to 0.4, so the spots favour the back.
      double t = 0.15 + 0.8 * ((seed >> 8) % 1000) / 1000.0;
      seed = seed * 1103515245u + 12345u;
      double v = -0.8 + 1.2 * ((seed >> 8) % 1000) / 1000.0;
      double r = Hh * (0.08 + 0.06 * ((seed >> 4) % 3));
      cairo_arc(cr, b.x(t), b.spine(t) + v * Hh * b.thickness(t), r, 0, 2 * M_PI);
      setColor(cr, s.accent, 0.9);
      cairo_fill(cr);
    }
  } else if (s.pattern == "scales") {
    double r = std::max(3.0, Hh * 0.2);
    cairo_set_line_width(cr, std::max(1.0, r * 0.18));
    int row = 0;
    for (double y = -Hh; y <= Hh; y += r * 1.1, ++row) {
      // The step is r * 1.3 units turned into t, so Lb must be positive or the loop would not
      // advance. With Hh = 60 and Lb = 148, r is 12 and the step about 0.105. Odd rows shift by
      // half a step to interlock.
      for (double t = 0.2; t < 1.0; t += r * 1.3 / b.Lb) {
        double xx = b.x(t) + (row % 2) * r * 0.65;
        double yy = b.spine(t) + y;
        cairo_new_path(cr);
        cairo_arc(cr, xx, yy, r, -M_PI / 2, M_PI / 2);
        setColor(cr, s.accent, 0.45);
        cairo_stroke(cr);
      }
    }
  }
}

void drawBodyFill(cairo_t* cr, const Body& b) {
  const FishLook& s = *b.look;
  bodyPath(cr, b);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -b.Hh, 0, b.Hh);
  addStop(p, 0, shade(s.body, -0.22));
  addStop(p, 0.45, s.body);
  // The belly colour starts higher up on the shark than on other kinds.
  addStop(p, b.is("shark") ? 0.6 : 0.72, s.belly);
  addStop(p, 1, shade(s.belly, 0.3));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);

  cairo_save(cr);
  cairo_clip_preserve(cr);
  // cairo_clip_preserve keeps the outline as the current path; without clearing it, the first
  // pattern shape would be added to it and filled along with it.
  cairo_new_path(cr);
  drawPattern(cr, b);
  // Rim light along the back: keeps the outline readable on water of the
  // fish's own colour; and a soft shine.
  backLight(cr, s, [&b](double t) { return std::make_pair(b.x(t), b.topY(t)); }, 0.03, 0.93, lineWidth(b) * 1.2,
            BackShine{b.x(0.34), b.spine(0.34) - b.Hh * 0.5, b.Lb * 0.28, b.Hh * 0.2, 0.32});
  cairo_restore(cr);

  // The path was used up by the steps above and cairo_restore does not bring it back, so it is
  // built again. The outline is stroked outside the clip, which would cut off its outer half, and
  // after the pattern, which would cover its inner half.
  bodyPath(cr, b);
  setColor(cr, s.outline);
  cairo_set_line_width(cr, lineWidth(b));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawPufferSpikes(cairo_t* cr, const Body& b) {
  for (int i = 1; i < 14; ++i) {
    // Thirteen spikes on each side, from t = 0.13 to 0.75, leaving the face and the tail root
    // bare. They are gathered into one path and painted together; the body then covers their
    // bases.
    double t = 0.08 + 0.72 * i / 14.0;
    for (int side = -1; side <= 1; side += 2) {
      double x = b.x(t), y = side < 0 ? b.topY(t) : b.bottomY(t);
      double len = b.Hh * 0.22;
      cairo_move_to(cr, x - len * 0.3, y);
      cairo_line_to(cr, x + len * 0.25, y + side * len);
      cairo_line_to(cr, x + len * 0.3, y);
      cairo_close_path(cr);
    }
  }
  setColor(cr, shade(b.look->fin, 0.2));
  cairo_fill_preserve(cr);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, lineWidth(b) * 0.7);
  cairo_stroke(cr);
}

// [SECTION] face

void drawEye(cairo_t* cr, const Body& b) {
  double te = b.is("shark") ? 0.16 : b.is("dragon") ? 0.12 : 0.14;
  double ex = b.x(te), ey = b.spine(te) - b.Hh * 0.22;
  // The limits of 3.5 and 22 apply before the look's own eye factor: Hh = 50 gives a radius of 14
  // and Hh = 100 stops at 22, each then multiplied by that factor.
  double r = std::max(3.5, std::min(b.Hh * 0.28, 22.0)) * b.look->eye;
  cairo_new_path(cr);
  cairo_arc(cr, ex, ey, r, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, std::max(1.2, r * 0.2));
  cairo_stroke(cr);
  if (b.caught) {
    // Dizzy cross eyes.
    double c = r * 0.55;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.4, r * 0.28));
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
    cairo_move_to(cr, ex - c, ey - c);
    cairo_line_to(cr, ex + c, ey + c);
    cairo_move_to(cr, ex + c, ey - c);
    cairo_line_to(cr, ex - c, ey + c);
    cairo_stroke(cr);
    // A caught fish gets neither pupil nor blush.
    return;
  }
  cairo_arc(cr, ex - r * 0.18, ey + r * 0.02, r * 0.58, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.08, 0.05, 0.12);
  cairo_fill(cr);
  cairo_arc(cr, ex - r * 0.38, ey - r * 0.25, r * 0.22, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  // Blush under the eye.
  cairo_save(cr);
  cairo_translate(cr, ex + r * 0.6, ey + r * 1.3);
  cairo_scale(cr, r * 0.8, r * 0.4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // Zero alpha leaves the shark without a blush. The ellipse was built under the scaled transform
  // but is filled after the restore, which the path survives.
  cairo_set_source_rgba(cr, 1, 0.35, 0.45, b.is("shark") ? 0.0 : 0.35);
  cairo_fill(cr);
}

void drawMouth(cairo_t* cr, const Body& b) {
  double lw = std::max(1.4, b.L / 70.0);
  double mx = b.x(0.035), my = b.spine(0.035) + b.Hh * 0.12;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Tested before the caught pose, so these two kinds keep their grin when caught. The shape named
  // "lantern" is the angler of the comments.
  if (b.is("shark") || b.is("lantern")) {
    // A wide grin; the shark and the angler show teeth.
    double x1 = b.x(0.03), y1 = b.spine(0.03) + b.Hh * 0.25;
    double x2 = b.x(0.2), y2 = b.spine(0.2) + b.Hh * 0.3;
    cairo_move_to(cr, x1, y1);
    cairo_curve_to(cr, x1 + (x2 - x1) * 0.3, y1 + b.Hh * 0.25, x2 - (x2 - x1) * 0.3,
                   y2 + b.Hh * 0.15, x2, y2 - b.Hh * 0.05);
    setColor(cr, b.look->outline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    int teeth = 5;
    for (int i = 0; i < teeth; ++i) {
      double u = (i + 0.5) / teeth;
      double x = x1 + (x2 - x1) * u;
      // The teeth follow the chord between the mouth's corners plus a sine sag, which approximates
      // the curve drawn above rather than evaluating it. Each is 0.9 of its slot wide, so small
      // gaps remain.
      double y = y1 + (y2 - y1) * u + b.Hh * 0.18 * std::sin(M_PI * u);
      double w = (x2 - x1) / teeth * 0.45;
      cairo_move_to(cr, x - w, y - lw * 0.3);
      cairo_line_to(cr, x, y + w * 1.6);
      cairo_line_to(cr, x + w, y - lw * 0.3);
      cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setColor(cr, b.look->outline);
    cairo_set_line_width(cr, lw * 0.5);
    cairo_stroke(cr);
    return;
  }
  if (b.caught) {
    cairo_arc(cr, mx + b.Hh * 0.05, my, std::max(2.0, b.Hh * 0.1), 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.55, 0.05, 0.15);
    cairo_fill_preserve(cr);
    setColor(cr, b.look->outline);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    return;
  }
  cairo_new_path(cr);
  // With y growing downwards, the angles 0.3 to 1.9 trace the lower part of the circle, which
  // reads as a smile.
  cairo_arc(cr, mx + b.Hh * 0.05, my - b.Hh * 0.08, std::max(2.0, b.Hh * 0.12), 0.3, 1.9);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

/// The parrot fish's fused teeth: a pale beak in place of lips.
void drawBeak(cairo_t* cr, const Body& b) {
  double x0 = b.x(0.0) - b.Hh * 0.04, y = b.spine(0.03) + b.Hh * 0.12, w = b.Lb * 0.08;
  for (int k = -1; k <= 1; k += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + w, y);
    // Both halves meet at the hinge (x0 + w, y) and end 0.02 Hh either side of it at the front,
    // which leaves a thin wedge between them.
    cairo_curve_to(cr, x0 + w * 0.5, y + k * b.Hh * 0.2, x0, y + k * b.Hh * 0.16, x0, y + k * b.Hh * 0.02);
    cairo_close_path(cr);
    fillAndOutline(cr, b, Rgb{1, 0.97, 0.85});
  }
}

void drawGills(cairo_t* cr, const Body& b) {
  setColor(cr, shade(b.look->body, -0.45), 0.7);
  cairo_set_line_width(cr, std::max(1.0, b.L / 130.0));
  int n = b.is("shark") ? 3 : 1;
  for (int i = 0; i < n; ++i) {
    // The shark's three slits lie at t = 0.24, 0.275 and 0.31. The side fin is painted after them
    // and may overlap the rearmost.
    double t = 0.24 + i * 0.035, x = b.x(t), y = b.spine(t);
    cairo_move_to(cr, x, y - b.Hh * 0.45);
    cairo_curve_to(cr, x + b.Hh * 0.12, y - b.Hh * 0.1, x + b.Hh * 0.12, y + b.Hh * 0.2, x,
                   y + b.Hh * 0.45);
  }
  cairo_stroke(cr);
}

void drawBill(cairo_t* cr, const Body& b) {
  // The base reaches slightly into the body, which is painted later and hides it. The tip fills
  // the length makeBody reserved, and since the spine is still at t = 0, the bill does not wag.
  double x = b.x(0.02), y = b.spine(0.0);
  cairo_move_to(cr, x, y - b.Hh * 0.14);
  cairo_line_to(cr, -b.L / 2, y + b.Hh * 0.02);
  cairo_line_to(cr, x, y + b.Hh * 0.12);
  cairo_close_path(cr);
  fillAndOutline(cr, b, shade(b.look->body, 0.15));
}

/// The angler's lure: a stalk rising from its forehead and arching forward
/// over its face, the glowing bait hanging from the tip in front of its mouth.
void drawLure(cairo_t* cr, const Body& b) {
  const double sx = b.x(0.2), sy = b.topY(0.2) + 2;
  const double sway = std::sin(2 * M_PI * b.phase) * b.Hh * 0.12;
  const double tx = b.x(0.0) - b.Hh * 0.35 + sway, ty = b.spine(0.0) - b.Hh * 0.95;
  cairo_new_path(cr);
  cairo_move_to(cr, sx, sy);
  cairo_curve_to(cr, sx - b.Hh * 0.1, sy - b.Hh * 1.3, tx + b.Hh * 0.2, ty - b.Hh * 1.1, tx, ty);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, std::max(3.0, b.L / 30.0));
  // Stroking the same path twice, wide and dark and then narrow and light, gives the stalk an
  // outline. The whiskers are drawn in the same way.
  cairo_stroke_preserve(cr);
  setColor(cr, shade(b.look->fin, 0.35));
  cairo_set_line_width(cr, std::max(1.4, b.L / 75.0));
  cairo_stroke(cr);
  // The bait glows and throbs; two fine filaments trail under it.
  const double pulse = 0.85 + 0.15 * std::sin(2 * M_PI * b.phase * 2);
  radialGlow(cr, tx, ty + b.Hh * 0.05, b.Hh * 0.7 * pulse, b.look->accent, 0.75);
  for (int k = -1; k <= 1; k += 2) {
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx + k * b.Hh * 0.08, ty + b.Hh * 0.2, tx + k * b.Hh * 0.15 + sway * 0.3, ty + b.Hh * 0.35,
                   tx + k * b.Hh * 0.1 + sway * 0.5, ty + b.Hh * 0.45);
  }
  setColor(cr, b.look->accent, 0.8);
  cairo_set_line_width(cr, std::max(1.0, b.L / 120.0));
  cairo_stroke(cr);
  cairo_arc(cr, tx, ty, b.Hh * 0.19, 0, 2 * M_PI);
  setColor(cr, b.look->outline);
  cairo_set_line_width(cr, std::max(1.4, b.L / 80.0));
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 0.8);
  cairo_fill(cr);
  cairo_arc(cr, tx - b.Hh * 0.06, ty - b.Hh * 0.06, b.Hh * 0.06, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void drawWhiskers(cairo_t* cr, const Body& b) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 2; ++k) {
    double sx = b.x(0.02), sy = b.spine(0.02) + b.Hh * (0.15 + 0.2 * k);
    // The second whisker runs one radian ahead of the first, so the pair does not move in step.
    double w = std::sin(2 * M_PI * b.phase + k) * b.Hh * 0.3;
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx - b.Hh * 0.8, sy + b.Hh * 0.6 + w, sx + b.Lb * 0.05,
                   sy + b.Hh * 1.3 - w, sx + b.Lb * 0.3, sy + b.Hh * 1.1 + w);
    setColor(cr, b.look->outline);
    cairo_set_line_width(cr, std::max(2.5, b.L / 70.0));
    cairo_stroke_preserve(cr);
    setColor(cr, b.look->accent);
    cairo_set_line_width(cr, std::max(1.2, b.L / 140.0));
    cairo_stroke(cr);
  }
  // Glints on the golden scales.
  for (int i = 0; i < 5; ++i) {
    // tw ranges from 0.2 to 1 and scales both size and opacity; the offset of 1.7 per glint makes
    // them flare in turn.
    double t = 0.25 + 0.14 * i, tw = 0.6 + 0.4 * std::sin(2 * M_PI * b.phase + i * 1.7);
    sparkle(cr, b.x(t), b.spine(t) - b.Hh * (0.1 + 0.25 * (i % 2)), b.Hh * 0.18 * tw,
            Rgb{1, 1, 0.85}, 0.9 * tw);
  }
}

}  // namespace

// [SECTION] entry point

void drawSideFish(cairo_t* cr, const FishLook& look, const FishPose& pose) {
  Body b = makeBody(look, pose);
  // The call order is the layering, back to front. Shadow, lure, tail, fins, spikes and bill come
  // before the body so that it covers their roots; gills, side fin, eye, mouth and whiskers must
  // follow it or they would be painted over.
  softShadow(cr, b.x(0.45), b.Hh * 0.92, b.Lb * 0.44, b.Hh * 0.34);
  if (b.is("lantern")) drawLure(cr, b);
  drawTail(cr, b);
  drawDorsal(cr, b);
  drawAnal(cr, b);
  if (b.is("puffer")) drawPufferSpikes(cr, b);
  if (b.is("sword")) drawBill(cr, b);
  drawBodyFill(cr, b);
  drawGills(cr, b);
  drawPectoral(cr, b);
  drawEye(cr, b);
  if (b.is("parrot")) drawBeak(cr, b);
  else drawMouth(cr, b);
  if (b.is("dragon")) drawWhiskers(cr, b);
}

}  // namespace artgen
