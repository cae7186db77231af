// Sea creatures that are not built on the generic side-view fish: the sea
// turtle and the manta, seen from above, the jellyfish, and the whale, a
// mammal with horizontal flukes that swims by beating up and down. All face
// left like the fish.
#include "tools/artgen/Fish.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

double outlineWidth(const FishLook& s) { return std::max(1.6, s.length / 60.0); }

void fillOutlined(cairo_t* cr, const FishLook& s, cairo_pattern_t* fill) {
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, s.outline);
  cairo_set_line_width(cr, outlineWidth(s));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, const FishLook& s, const Rgb& c) {
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, s.outline);
  cairo_set_line_width(cr, outlineWidth(s));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void cartoonEye(cairo_t* cr, const FishLook& s, double x, double y, double r, bool caught) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  fillOutlined(cr, s, Rgb{1, 1, 1});
  if (caught) {
    double c = r * 0.55;
    cairo_set_line_width(cr, r * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
    cairo_move_to(cr, x - c, y - c);
    cairo_line_to(cr, x + c, y + c);
    cairo_move_to(cr, x + c, y - c);
    cairo_line_to(cr, x - c, y + c);
    cairo_stroke(cr);
    return;
  }
  cairo_arc(cr, x - r * 0.2, y, r * 0.58, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.08, 0.05, 0.12);
  cairo_fill(cr);
  cairo_arc(cr, x - r * 0.4, y - r * 0.25, r * 0.22, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void flipper(cairo_t* cr, const FishLook& s, double x, double y, double len, double angle,
             double side) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  // A broad paddle pointing along +x of the rotated frame.
  cairo_move_to(cr, 0, -len * 0.2);
  cairo_curve_to(cr, len * 0.35, -len * 0.42, len * 0.85, -len * 0.22, len * 1.0, side * len * 0.05);
  cairo_curve_to(cr, len * 0.8, len * 0.2, len * 0.35, len * 0.32, 0, len * 0.2);
  cairo_close_path(cr);
  fillOutlined(cr, s, s.fin);
  cairo_restore(cr);
}

}  // namespace

void drawTurtle(cairo_t* cr, const FishLook& s, const FishPose& pose) {
  double L = s.length, ph = 2 * M_PI * pose.phase;
  double k = pose.caught ? 1.35 : 1.0;
  softShadow(cr, L * 0.02, L * 0.2, L * 0.36, L * 0.12);
  // Flipper strokes seen from above: the front pair sweeps from reaching
  // forward to pressed back along the shell, foreshortened as it turns its
  // blade down for the power stroke; the rear pair paddles against it.
  for (int side = -1; side <= 1; side += 2) {
    double stroke = std::sin(ph);
    double front = side * (1.05 + 0.62 * k * stroke);
    double frontLen = L * 0.3 * (0.84 + 0.16 * std::cos(ph));
    flipper(cr, s, -L * 0.12, side * L * 0.16, frontLen, front, side);
    double rear = side * (2.15 - 0.35 * k * std::sin(ph + M_PI * 0.6));
    flipper(cr, s, L * 0.2, side * L * 0.14, L * 0.15, rear, side);
  }
  // Tail and head; the head bobs a little with each stroke.
  cairo_move_to(cr, L * 0.28, -L * 0.04);
  cairo_line_to(cr, L * 0.4, std::sin(ph - 1.5) * L * 0.025);
  cairo_line_to(cr, L * 0.28, L * 0.04);
  cairo_close_path(cr);
  fillOutlined(cr, s, s.fin);
  double hx = -L * 0.37 + std::cos(ph) * L * 0.012, hy = std::sin(ph + 1) * L * 0.015;
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_scale(cr, L * 0.12, L * 0.095);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  fillOutlined(cr, s, s.fin);
  cartoonEye(cr, s, hx - L * 0.04, hy - L * 0.055, L * 0.032, pose.caught);
  cartoonEye(cr, s, hx - L * 0.04, hy + L * 0.055, L * 0.032, pose.caught);
  // Shell with plates; its shine drifts as the body rolls with the strokes.
  double rx = L * 0.3, ry = L * 0.24;
  cairo_save(cr);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  double roll = std::sin(ph) * 0.12;
  cairo_pattern_t* p = cairo_pattern_create_radial(-rx * 0.3, -ry * (0.3 + roll), 0, 0, 0, rx * 1.1);
  addStop(p, 0, shade(s.body, 0.35));
  addStop(p, 0.7, s.body);
  addStop(p, 1, shade(s.body, -0.3));
  fillOutlined(cr, s, p);
  cairo_pattern_destroy(p);
  setColor(cr, s.accent, 0.9);
  cairo_set_line_width(cr, outlineWidth(s) * 0.9);
  auto hex = [&](double cx, double cy, double r) {
    for (int i = 0; i <= 6; ++i) {
      double a = M_PI / 6 + i * M_PI / 3;
      if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
      else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  };
  for (int i = -1; i <= 1; ++i) hex(i * rx * 0.5, 0, rx * 0.26);
  for (int i = 0; i < 2; ++i) {
    hex((i - 0.5) * rx * 0.5, -ry * 0.62, rx * 0.2);
    hex((i - 0.5) * rx * 0.5, ry * 0.62, rx * 0.2);
  }
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, -rx * 0.3, -ry * (0.45 + roll));
  cairo_scale(cr, rx * 0.4, ry * 0.18);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

namespace {

/// Outline of the manta's body and wings for one moment of the stroke. Seen
/// from above, a wing stroke shows as the span widening and narrowing and as
/// a wave running out along the wing: the tip follows the middle of the wing
/// a beat later, swept back on the down stroke and forward on the up stroke.
struct MantaWing {
  double tipX, tipY, midX, midY;
};

MantaWing mantaWing(double L, double span, double ph, bool caught) {
  double depth = caught ? 0.34 : 0.26;
  MantaWing w;
  w.tipY = span * (0.74 + depth * std::cos(ph - 0.9));
  w.tipX = L * 0.05 + L * 0.09 * std::sin(ph - 0.9);
  w.midY = span * (0.52 + depth * 0.6 * std::cos(ph));
  w.midX = -L * 0.06 + L * 0.05 * std::sin(ph);
  return w;
}

void mantaPath(cairo_t* cr, double L, double span, const MantaWing& w) {
  cairo_new_path(cr);
  cairo_move_to(cr, -L * 0.36, 0);
  for (int side = -1; side <= 1; side += 2) {
    double y = side;
    if (side > 0) cairo_move_to(cr, -L * 0.36, 0);
    // Leading edge out to the tip, trailing edge back to the tail root.
    cairo_curve_to(cr, -L * 0.3, y * span * 0.3, w.midX - L * 0.08, y * w.midY, w.tipX, y * w.tipY);
    cairo_curve_to(cr, w.tipX + L * 0.02, y * w.tipY * 0.62, L * 0.1, y * span * 0.3, L * 0.22, 0);
  }
}

}  // namespace

void drawManta(cairo_t* cr, const FishLook& s, const FishPose& pose) {
  double L = s.length, ph = 2 * M_PI * pose.phase;
  double span = L * s.height;  // half the wing span
  MantaWing w = mantaWing(L, span, ph, pose.caught);
  softShadow(cr, -L * 0.02, span * 0.5, L * 0.3, span * 0.35);
  // Tail first, trailing and waving.
  cairo_move_to(cr, L * 0.18, 0);
  cairo_curve_to(cr, L * 0.32, std::sin(ph - 1) * L * 0.04, L * 0.42, -std::sin(ph - 1.6) * L * 0.05,
                 L * 0.55, std::sin(ph - 2.2) * L * 0.05);
  setColor(cr, s.outline);
  cairo_set_line_width(cr, std::max(2.0, L / 70));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Body and wings: the wings darken as they tilt down away from the light.
  double light = 0.5 + 0.5 * std::cos(ph - 0.9);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, -L * 0.36, 0);
    cairo_curve_to(cr, -L * 0.3, side * span * 0.3, w.midX - L * 0.08, side * w.midY, w.tipX,
                   side * w.tipY);
    cairo_curve_to(cr, w.tipX + L * 0.02, side * w.tipY * 0.62, L * 0.1, side * span * 0.3, L * 0.22, 0);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, side * w.tipY);
    addStop(p, 0, shade(s.body, 0.22));
    addStop(p, 0.5, s.body);
    addStop(p, 1, shade(s.body, -0.45 + 0.4 * light));
    fillOutlined(cr, s, p);
    cairo_pattern_destroy(p);
  }
  // Pale wing bands and spots on the back.
  cairo_save(cr);
  mantaPath(cr, L, span, w);
  cairo_clip(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, -L * 0.16, side * span * 0.15);
    cairo_curve_to(cr, -L * 0.05, side * w.midY * 0.7, w.midX, side * w.midY * 1.1, w.tipX,
                   side * w.tipY * 1.05);
    setColor(cr, s.accent, 0.55);
    cairo_set_line_width(cr, span * 0.12);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      cairo_arc(cr, -L * 0.02 + i * L * 0.045, side * span * (0.15 + 0.08 * (i % 2)),
                L * 0.018, 0, 2 * M_PI);
      setColor(cr, s.accent, 0.8);
      cairo_fill(cr);
    }
  }
  // A ridge of light along the spine ties the wings into one body.
  cairo_save(cr);
  cairo_translate(cr, -L * 0.06, 0);
  cairo_scale(cr, L * 0.22, span * 0.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  // Rim light on the leading edges.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, -L * 0.35, side * span * 0.02);
    cairo_curve_to(cr, -L * 0.3, side * span * 0.3, w.midX - L * 0.08, side * w.midY, w.tipX,
                   side * w.tipY);
    cairo_set_source_rgba(cr, 0.85, 0.92, 1, 0.6);
    cairo_set_line_width(cr, outlineWidth(s) * 0.9);
    cairo_stroke(cr);
  }
  // The wide mouth at the front of the head, the two head fins curling in
  // beside it like scrolls, and the eyes set apart on the sides of the head.
  cairo_save(cr);
  cairo_translate(cr, -L * 0.36, 0);
  cairo_scale(cr, L * 0.018, span * 0.085);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, shade(s.outline, 0.1));
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cartoonEye(cr, s, -L * 0.285, side * span * 0.19, L * 0.022, pose.caught);
    const double curl = 0.04 * std::sin(ph * 2 + side);
    cairo_new_path(cr);
    cairo_move_to(cr, -L * 0.33, side * span * 0.16);
    cairo_curve_to(cr, -L * 0.4, side * span * 0.17, -L * (0.46 + curl), side * span * 0.13,
                   -L * (0.47 + curl), side * span * 0.06);
    cairo_curve_to(cr, -L * (0.45 + curl), side * span * 0.03, -L * 0.41, side * span * 0.04,
                   -L * 0.36, side * span * 0.05);
    cairo_close_path(cr);
    cairo_pattern_t* flap = cairo_pattern_create_linear(-L * 0.33, 0, -L * 0.47, 0);
    addStop(flap, 0, s.body);
    addStop(flap, 1, mix(s.body, s.belly, 0.45));
    fillOutlined(cr, s, flap);
    cairo_pattern_destroy(flap);
    // The roll of the flap.
    cairo_move_to(cr, -L * 0.37, side * span * 0.08);
    cairo_curve_to(cr, -L * 0.41, side * span * 0.12, -L * (0.44 + curl), side * span * 0.1,
                   -L * (0.45 + curl), side * span * 0.07);
    setColor(cr, shade(s.body, -0.45), 0.8);
    cairo_set_line_width(cr, outlineWidth(s) * 0.8);
    cairo_stroke(cr);
  }
}

void drawJelly(cairo_t* cr, const FishLook& s, const FishPose& pose) {
  double L = s.length, ph = 2 * M_PI * pose.phase;
  double squeeze = std::cos(ph);  // 1 = bell open wide
  double rx = L * 0.26 * (1.0 - 0.12 * squeeze), ry = L * s.height * (0.9 + 0.1 * squeeze);
  double cx = -L * 0.22, rim = cx + rx * 0.35;
  softShadow(cr, cx + L * 0.1, ry * 0.9, L * 0.3, ry * 0.35);
  // Trailing tentacles.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    double y0 = -ry * 0.75 + ry * 1.5 * i / 5.0;
    cairo_move_to(cr, rim, y0);
    for (int k = 1; k <= 12; ++k) {
      double u = k / 12.0;
      cairo_line_to(cr, rim + u * L * 0.62,
                    y0 * (1 - 0.4 * u) + std::sin(ph * 1 + u * 7 + i) * L * 0.04 * u);
    }
    setColor(cr, shade(s.fin, -0.2), 0.9);
    cairo_set_line_width(cr, std::max(2.0, L / 45) * (i % 2 ? 0.8 : 1.2));
    cairo_stroke(cr);
  }
  // Frilly mouth arms.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, rim, side * ry * 0.15);
    for (int k = 1; k <= 10; ++k) {
      double u = k / 10.0;
      cairo_line_to(cr, rim + u * L * 0.4,
                    side * ry * 0.2 + std::sin(ph + u * 9) * L * 0.05 * u);
    }
    setColor(cr, s.accent, 0.9);
    cairo_set_line_width(cr, L / 18);
    cairo_stroke(cr);
  }
  // The bell: a dome facing the way it swims.
  cairo_new_path(cr);
  cairo_move_to(cr, rim, -ry);
  cairo_curve_to(cr, cx - rx * 1.3, -ry * 1.05, cx - rx * 1.3, ry * 1.05, rim, ry);
  const int scallops = 6;
  for (int i = 0; i < scallops; ++i) {
    double y1 = ry - 2 * ry * (i + 1) / scallops, ym = ry - 2 * ry * (i + 0.5) / scallops;
    cairo_curve_to(cr, rim + rx * 0.25, ym + ry * 0.1, rim + rx * 0.25, ym - ry * 0.1, rim, y1);
  }
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - rx * 0.3, -ry * 0.3, 0, cx, 0, ry * 1.3);
  addStop(p, 0, shade(s.body, 0.6), 0.95);
  addStop(p, 0.6, s.body, 0.9);
  addStop(p, 1, shade(s.body, -0.25), 0.95);
  fillOutlined(cr, s, p);
  cairo_pattern_destroy(p);
  // Inner glow ring and shine.
  cairo_save(cr);
  cairo_translate(cr, cx + rx * 0.1, 0);
  cairo_scale(cr, rx * 0.45, ry * 0.55);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, s.belly, 0.6);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - rx * 0.55, -ry * 0.35);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, rx * 0.18, ry * 0.3);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  double er = std::max(3.0, L * 0.035);
  cartoonEye(cr, s, cx - rx * 0.45, -ry * 0.28, er, pose.caught);
  cartoonEye(cr, s, cx - rx * 0.45, ry * 0.28, er, pose.caught);
}

namespace {

/// The whale's body along its length t (0 = snout, 1 = the root of the
/// flukes): the spine's rise and fall, and the back and belly lines.
struct WhaleBody {
  double L, H, x0, Lb, phase;
  bool caught;
  double x(double t) const { return x0 + t * Lb; }
  /// Whales beat up and down: the wave runs along the body, growing to the tail.
  double spine(double t) const {
    const double amp = (caught ? 0.05 : 0.028) * L;
    return amp * (std::sin(2 * M_PI * phase - 2.6 * t) * (0.08 + t * t) - 0.06 * std::sin(2 * M_PI * phase));
  }
  /// Half heights: a long blunt head flat on top, the throat full under the
  /// jaw, the body tapering to a slim tail stock.
  double back(double t) const {
    // The snout rounds off over the first eighth of the length.
    const double u = std::min(1.0, t / 0.13), head = std::sqrt(std::max(0.0, 1.0 - (1.0 - u) * (1.0 - u)));
    return H * 0.5 * head * (t < 0.55 ? 1.0 - 0.08 * t : std::max(0.09, 1.0 - 1.85 * (t - 0.5))) *
           (1.0 - 0.05 * std::sin(M_PI * std::min(1.0, t / 0.3)));
  }
  double belly(double t) const {
    const double u = std::min(1.0, t / 0.1), jaw = std::sqrt(std::max(0.0, 1.0 - (1.0 - u) * (1.0 - u)));
    const double throat = 1.0 + 0.12 * std::exp(-std::pow((t - 0.22) / 0.14, 2));
    return H * 0.5 * jaw * throat * (t < 0.5 ? 1.0 : std::max(0.08, 1.0 - 1.9 * (t - 0.45)));
  }
  double top(double t) const { return spine(t) - back(t); }
  double bottom(double t) const { return spine(t) + belly(t); }
  double slope(double t) const { return (spine(t + 1e-3) - spine(t - 1e-3)) / 2e-3 / Lb; }
};

void whalePath(cairo_t* cr, const WhaleBody& w) {
  const int n = 64;
  cairo_new_path(cr);
  cairo_move_to(cr, w.x(0), w.spine(0));
  for (int i = 1; i <= n; ++i) cairo_line_to(cr, w.x(i / double(n)), w.top(i / double(n)));
  for (int i = n; i >= 1; --i) cairo_line_to(cr, w.x(i / double(n)), w.bottom(i / double(n)));
  cairo_close_path(cr);
}

/// The flukes, seen from the side and a little from above: a flat blade
/// spread across the water, the near lobe below, the far one above and
/// darker, pitching up and down with the beat.
void whaleFlukes(cairo_t* cr, const FishLook& s, const WhaleBody& w) {
  const double Lf = w.L * 0.23, T = w.L * 0.05;
  const double beat = std::sin(2 * M_PI * w.phase - 3.2) * (w.caught ? 0.55 : 0.35);
  cairo_save(cr);
  cairo_translate(cr, w.x(1.0) - 3, w.spine(1.0));
  cairo_rotate(cr, std::atan(w.slope(1.0)) + beat);
  // The far lobe.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -T * 0.2);
  cairo_curve_to(cr, Lf * 0.35, -T * 1.2, Lf * 0.8, -T * 1.9, Lf * 1.05, -T * 1.6);
  cairo_curve_to(cr, Lf * 0.9, -T * 0.9, Lf * 0.75, -T * 0.5, Lf * 0.62, -T * 0.2);
  cairo_close_path(cr);
  fillOutlined(cr, s, shade(s.fin, -0.3));
  // The near lobe, broad and lit from above.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -T * 0.35);
  cairo_curve_to(cr, Lf * 0.3, -T * 0.5, Lf * 0.75, -T * 0.2, Lf * 1.1, T * 0.7);
  cairo_curve_to(cr, Lf * 0.95, T * 1.2, Lf * 0.75, T * 0.6, Lf * 0.62, T * 0.15);
  cairo_curve_to(cr, Lf * 0.45, T * 0.75, Lf * 0.2, T * 0.7, 0, T * 0.35);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -T, 0, T);
  addStop(g, 0, shade(s.fin, 0.25));
  addStop(g, 1, shade(s.fin, -0.15));
  fillOutlined(cr, s, g);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

/// The long narrow flipper behind the head, white along its leading edge.
void whaleFlipper(cairo_t* cr, const FishLook& s, const WhaleBody& w, bool far) {
  const double t = 0.3, len = w.L * (far ? 0.15 : 0.19);
  const double stroke = std::sin(2 * M_PI * w.phase - 1.2) * (w.caught ? 0.6 : 0.3);
  cairo_save(cr);
  cairo_translate(cr, w.x(t) + (far ? -w.L * 0.02 : 0), w.spine(t) + w.belly(t) * (far ? 0.45 : 0.55));
  cairo_rotate(cr, 0.65 + stroke + (far ? -0.25 : 0));
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -len * 0.1);
  cairo_curve_to(cr, len * 0.4, -len * 0.2, len * 0.85, -len * 0.12, len, 0);
  cairo_curve_to(cr, len * 0.8, len * 0.1, len * 0.4, len * 0.16, 0, len * 0.1);
  cairo_close_path(cr);
  fillOutlined(cr, s, far ? shade(s.fin, -0.35) : s.fin);
  if (!far) {
    cairo_move_to(cr, len * 0.08, -len * 0.1);
    cairo_curve_to(cr, len * 0.4, -len * 0.18, len * 0.8, -len * 0.1, len * 0.95, -len * 0.01);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, outlineWidth(s) * 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void drawWhale(cairo_t* cr, const FishLook& s, const FishPose& pose) {
  WhaleBody w{s.length, s.length * s.height, -s.length / 2, s.length * 0.8, pose.phase, pose.caught};
  softShadow(cr, w.x(0.45), w.H * 0.5, w.Lb * 0.45, w.H * 0.18);
  whaleFlipper(cr, s, w, true);
  whaleFlukes(cr, s, w);
  // The small hooked dorsal fin far back.
  const double td = 0.74;
  cairo_new_path(cr);
  cairo_move_to(cr, w.x(td - 0.06), w.top(td - 0.06) + 2);
  cairo_curve_to(cr, w.x(td - 0.02), w.top(td) - w.H * 0.12, w.x(td + 0.03), w.top(td) - w.H * 0.2,
                 w.x(td + 0.06), w.top(td + 0.05) - w.H * 0.18);
  cairo_curve_to(cr, w.x(td + 0.05), w.top(td + 0.05) - w.H * 0.08, w.x(td + 0.06), w.top(td + 0.07),
                 w.x(td + 0.08), w.top(td + 0.08) + 2);
  cairo_close_path(cr);
  fillOutlined(cr, s, s.fin);
  // Body: dark back to a pale throat.
  whalePath(cr, w);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -w.H * 0.5, 0, w.H * 0.55);
  addStop(g, 0, shade(s.body, -0.2));
  addStop(g, 0.45, s.body);
  addStop(g, 0.62, mix(s.body, s.belly, 0.6));
  addStop(g, 1, shade(s.belly, 0.25));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip(cr);
  // Mottling along the back, grooves along the throat.
  unsigned seed = 0x5eed1234u;
  for (int i = 0; i < 22; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double t = 0.12 + 0.8 * ((seed >> 8) % 1000) / 1000.0;
    seed = seed * 1103515245u + 12345u;
    const double v = ((seed >> 8) % 1000) / 1000.0;
    cairo_save(cr);
    cairo_translate(cr, w.x(t), w.top(t) + w.back(t) * (0.2 + 0.6 * v));
    cairo_scale(cr, w.H * 0.07, w.H * 0.04);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, s.accent, 0.45);
    cairo_fill(cr);
  }
  setColor(cr, shade(s.belly, -0.3), 0.85);
  cairo_set_line_width(cr, std::max(1.2, s.length / 170));
  for (int i = 1; i <= 5; ++i) {
    const double k = 0.25 + i * 0.13;
    cairo_move_to(cr, w.x(0.03), w.spine(0.03) + w.belly(0.03) * k);
    cairo_curve_to(cr, w.x(0.15), w.spine(0.15) + w.belly(0.15) * k, w.x(0.32), w.spine(0.32) + w.belly(0.32) * k,
                   w.x(0.46), w.spine(0.46) + w.belly(0.46) * (k * 0.9));
  }
  cairo_stroke(cr);
  // Rim light along the back and a soft shine.
  backLight(cr, s, [&w](double t) { return std::make_pair(w.x(t), w.top(t)); }, 0.02, 0.87, outlineWidth(s) * 1.2,
            BackShine{w.x(0.3), w.spine(0.3) - w.H * 0.28, w.Lb * 0.22, w.H * 0.08, 0.3});
  cairo_restore(cr);
  whalePath(cr, w);
  setColor(cr, s.outline);
  cairo_set_line_width(cr, outlineWidth(s));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The long mouth line from the snout back under the eye, and the blowhole.
  const double lw = std::max(1.4, s.length / 90.0);
  cairo_move_to(cr, w.x(0.01), w.spine(0.01) + w.belly(0.01) * 0.1);
  cairo_curve_to(cr, w.x(0.08), w.spine(0.08) + w.belly(0.08) * 0.2, w.x(0.16), w.spine(0.16) + w.belly(0.16) * 0.1,
                 w.x(0.21), w.spine(0.21) - w.back(0.21) * 0.05);
  setColor(cr, s.outline);
  cairo_set_line_width(cr, lw);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  const double bx = w.x(0.17), by = w.top(0.17);
  cairo_save(cr);
  cairo_translate(cr, bx, by + 1);
  cairo_scale(cr, w.L * 0.02, w.L * 0.007);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, shade(s.body, -0.5));
  cairo_fill(cr);
  whaleFlipper(cr, s, w, false);
  // A friendly eye just above the end of the mouth.
  const double er = std::max(4.0, w.H * 0.09) * s.eye / 0.55;
  cartoonEye(cr, s, w.x(0.215), w.spine(0.215) - w.back(0.215) * 0.22, er, pose.caught);
}

}  // namespace artgen
