// Sea creatures that are not side-view fish: the sea turtle and the manta,
// seen from above, and the jellyfish. All face left like the fish.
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
  // Horn-like head fins and eyes.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, -L * 0.32, side * span * 0.08);
    cairo_curve_to(cr, -L * 0.4, side * span * 0.1, -L * 0.44, side * span * 0.16,
                   -L * 0.4, side * span * 0.24);
    cairo_curve_to(cr, -L * 0.36, side * span * 0.2, -L * 0.32, side * span * 0.18,
                   -L * 0.28, side * span * 0.16);
    cairo_close_path(cr);
    fillOutlined(cr, s, s.fin);
    cartoonEye(cr, s, -L * 0.27, side * span * 0.14, L * 0.028, pose.caught);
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

}  // namespace artgen
