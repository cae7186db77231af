// Nets, bolts and frost (see EffectShapes.h).
//
// Index: [SECTION] net, [SECTION] lightning bolt, [SECTION] frost.
#include "tools/artgen/EffectShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

struct Rand {
  unsigned state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

struct Point {
  double x, y;
};

}  // namespace

// [SECTION] net

void drawNet(cairo_t* cr, int kind, const Rgb& col, double size) {
  const double c = size / 2, R = size / 2 - 8;
  radialGlow(cr, c, c, R + 7, col, 0.3);
  cairo_arc(cr, c, c, R, 0, 2 * M_PI);
  setColor(cr, col, 0.14);
  cairo_fill(cr);
  // The mesh: two families of diagonal cords, pushed outwards from the
  // middle as if the net sags towards the viewer, so the cells are large in
  // the middle and small at the rim.
  const double cell = R / (3.2 + kind * 0.35);
  auto bulge = [&](double x, double y) {
    double dx = x - c, dy = y - c, r = std::hypot(dx, dy) / R;
    double k = 1.22 / (1.0 + 0.22 * r * r);
    return Point{c + dx * k, c + dy * k};
  };
  cairo_save(cr);
  cairo_arc(cr, c, c, R, 0, 2 * M_PI);
  cairo_clip(cr);
  const int n = static_cast<int>(std::ceil(2 * R / cell)) + 2;
  auto cords = [&](double width, const Rgb& colour, double alpha) {
    for (int family = 0; family < 2; ++family)
      for (int i = -n; i <= n; ++i) {
        cairo_new_path(cr);
        for (int k = -n * 4; k <= n * 4; ++k) {
          double t = k * cell / 4;
          // Cords run at +-45 degrees through the net's middle.
          double v = i * cell;
          double x = c + (t + v) * M_SQRT1_2, y = c + (family ? v - t : t - v) * M_SQRT1_2;
          Point p = bulge(x, y);
          if (k == -n * 4) cairo_move_to(cr, p.x, p.y);
          else cairo_line_to(cr, p.x, p.y);
        }
        setColor(cr, colour, alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
      }
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cords(2.8 + kind * 0.15, shade(col, -0.55), 0.85);  // dark twine under
  cords(1.5 + kind * 0.1, shade(col, 0.7), 1.0);      // light twine on top
  // Knots where the cords cross.
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j) {
      double x = c + (i + j) * cell * M_SQRT1_2, y = c + (j - i) * cell * M_SQRT1_2;
      Point p = bulge(x, y);
      if (std::hypot(p.x - c, p.y - c) > R - 2) continue;
      cairo_arc(cr, p.x, p.y, 1.7 + kind * 0.12, 0, 2 * M_PI);
      setColor(cr, shade(col, 0.85));
      cairo_fill_preserve(cr);
      setColor(cr, shade(col, -0.5), 0.8);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  // Light catches the upper part of the mesh.
  cairo_pattern_t* shine = cairo_pattern_create_radial(c - R * 0.35, c - R * 0.4, 0, c, c, R);
  cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
  cairo_set_source(cr, shine);
  cairo_paint(cr);
  cairo_pattern_destroy(shine);
  cairo_restore(cr);
  // Rope rim with a twist.
  cairo_arc(cr, c, c, R, 0, 2 * M_PI);
  setColor(cr, shade(col, -0.5));
  cairo_set_line_width(cr, 7 + kind * 0.45);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, R, 0, 2 * M_PI);
  setColor(cr, col);
  cairo_set_line_width(cr, 4.5 + kind * 0.35);
  cairo_stroke(cr);
  setColor(cr, shade(col, 0.7));
  cairo_set_line_width(cr, 1.6);
  for (int i = 0; i < 40; ++i) {
    double a = i * 2 * M_PI / 40;
    cairo_move_to(cr, c + std::cos(a) * (R - 2.5), c + std::sin(a) * (R - 2.5));
    cairo_line_to(cr, c + std::cos(a + 0.09) * (R + 2.5), c + std::sin(a + 0.09) * (R + 2.5));
  }
  cairo_stroke(cr);
  // Cork floats on the rim, striped like the real ones.
  const int floats = 4 + kind / 2;
  for (int i = 0; i < floats; ++i) {
    double a = i * 2 * M_PI / floats + 0.3;
    double x = c + std::cos(a) * R, y = c + std::sin(a) * R, fr = 4 + kind * 0.35;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + M_PI / 2);
    cairo_scale(cr, 1.5, 1);
    cairo_arc(cr, 0, 0, fr, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setColor(cr, shade(col, -0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, fr * 0.45, 0, 2 * M_PI);
    setColor(cr, col);
    cairo_fill(cr);
  }
}

// [SECTION] lightning bolt

namespace {

/// Midpoint displacement: each segment splits at a point pushed sideways
/// by a share of its length, `depth` times.
void displace(std::vector<Point>& pts, Rand& rng, double rough, int depth) {
  for (int d = 0; d < depth; ++d) {
    std::vector<Point> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Point a = pts[i], b = pts[i + 1];
      double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      double off = rng.range(-rough, rough) * len;
      out.push_back(a);
      out.push_back({(a.x + b.x) / 2 - dy / len * off, (a.y + b.y) / 2 + dx / len * off});
    }
    out.push_back(pts.back());
    pts = out;
    rough *= 0.55;
  }
}

void strokeBolt(cairo_t* cr, const std::vector<Point>& pts, double width, const Rgb& glow,
                const Rgb& core) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  auto path = [&] {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i)
      if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
      else cairo_line_to(cr, pts[i].x, pts[i].y);
  };
  path();
  setColor(cr, glow, 0.22);
  cairo_set_line_width(cr, width * 4.2);
  cairo_stroke(cr);
  path();
  setColor(cr, glow, 0.85);
  cairo_set_line_width(cr, width * 1.8);
  cairo_stroke(cr);
  // The core thins towards the far end, segment by segment.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    double t = static_cast<double>(i) / pts.size();
    cairo_move_to(cr, pts[i].x, pts[i].y);
    cairo_line_to(cr, pts[i + 1].x, pts[i + 1].y);
    setColor(cr, core);
    cairo_set_line_width(cr, width * (0.85 - 0.4 * t));
    cairo_stroke(cr);
  }
}

}  // namespace

void drawBolt(cairo_t* cr, unsigned seed, double w, double h, const Rgb& glow, const Rgb& core) {
  Rand rng{seed};
  const double mid = h / 2, swing = h * 0.3;
  // A few big zigzags first, then finer breaks.
  std::vector<Point> main{{4, mid}};
  const int kinks = 5;
  for (int i = 1; i < kinks; ++i)
    main.push_back({4 + (w - 8) * (i + rng.range(-0.2, 0.2)) / kinks,
                    mid + (i % 2 ? 1 : -1) * swing * rng.range(0.5, 1.0)});
  main.push_back({w - 4, mid});
  displace(main, rng, 0.12, 3);
  // A fork leaves the main bolt and dies out.
  size_t from = main.size() / 3 + static_cast<size_t>(rng.range(0, main.size() / 3.0));
  Point start = main[from];
  double dir = rng.next() < 0.5 ? -1 : 1;
  std::vector<Point> fork{start, {start.x + w * 0.18, start.y + dir * swing * 0.9},
                          {start.x + w * 0.3, start.y + dir * swing * 0.6}};
  displace(fork, rng, 0.15, 2);
  for (Point& p : fork) p.y = std::clamp(p.y, 6.0, h - 6);
  for (Point& p : main) p.y = std::clamp(p.y, 6.0, h - 6);
  strokeBolt(cr, fork, 1.6, glow, core);
  strokeBolt(cr, main, 3.6, glow, core);
  // Flashes where the bolt starts and ends.
  radialGlow(cr, 4, mid, h * 0.3, glow, 0.6);
  radialGlow(cr, w - 4, mid, h * 0.3, glow, 0.6);
}

// [SECTION] frost

void drawIceCrystal(cairo_t* cr, double size) {
  const double c = size / 2, r = size / 2 - 3;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k) {
      double a = k * M_PI / 3, ca = std::cos(a), sa = std::sin(a);
      cairo_move_to(cr, c, c);
      cairo_line_to(cr, c + ca * r, c + sa * r);
      // Two pairs of side barbs on each arm.
      for (double at : {0.45, 0.7}) {
        double bx = c + ca * r * at, by = c + sa * r * at, bl = r * (0.85 - at) * 0.9;
        for (int s = -1; s <= 1; s += 2) {
          double b = a + s * M_PI / 3;
          cairo_move_to(cr, bx, by);
          cairo_line_to(cr, bx + std::cos(b) * bl, by + std::sin(b) * bl);
        }
      }
    }
    if (pass == 0) {
      cairo_set_source_rgba(cr, 0.35, 0.75, 1, 0.7);
      cairo_set_line_width(cr, size * 0.09);
    } else {
      cairo_set_source_rgba(cr, 1, 1, 1, 1);
      cairo_set_line_width(cr, size * 0.04);
    }
    cairo_stroke(cr);
  }
  radialGlow(cr, c, c, r * 0.35, Rgb{1, 1, 1}, 0.9);
}

void drawFrostFrame(cairo_t* cr, double w, double h) {
  Rand rng{2718};
  // Frost: a pale blue-white veil thickest at the edges, clear in the middle.
  const double edge = std::min(w, h) * 0.22;
  for (int side = 0; side < 4; ++side) {
    cairo_pattern_t* g = side == 0   ? cairo_pattern_create_linear(0, 0, 0, edge)
                         : side == 1 ? cairo_pattern_create_linear(0, h, 0, h - edge)
                         : side == 2 ? cairo_pattern_create_linear(0, 0, edge, 0)
                                     : cairo_pattern_create_linear(w, 0, w - edge, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.98, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 0.75, 0.92, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.9, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  // A ragged frosted rim: overlapping pale lobes along every edge.
  for (int i = 0; i < 90; ++i) {
    double t = rng.next(), r = rng.range(edge * 0.15, edge * 0.45);
    int side = i % 4;
    double x = side < 2 ? t * w : (side == 2 ? 0 : w), y = side < 2 ? (side == 0 ? 0 : h) : t * h;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.95, 0.99, 1, rng.range(0.25, 0.5));
    cairo_fill(cr);
  }
  // Ice cracks running in from the corners.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int corner = 0; corner < 4; ++corner) {
    double x = corner % 2 ? w : 0, y = corner / 2 ? h : 0;
    double dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
    for (int k = 0; k < 3; ++k) {
      double a = rng.range(0.2, 1.35), len = rng.range(edge * 0.8, edge * 1.5);
      cairo_move_to(cr, x, y);
      double px = x, py = y;
      for (int s = 1; s <= 5; ++s) {
        px += dx * std::cos(a + rng.range(-0.3, 0.3)) * len / 5;
        py += dy * std::sin(a + rng.range(-0.3, 0.3)) * len / 5;
        cairo_line_to(cr, px, py);
      }
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  // Crystals sit on the rim.
  for (int i = 0; i < 22; ++i) {
    double t = rng.next(), s = rng.range(14, 30);
    int side = i % 4;
    double x = side < 2 ? t * w : (side == 2 ? s * 0.4 : w - s * 0.4);
    double y = side < 2 ? (side == 0 ? s * 0.4 : h - s * 0.4) : t * h;
    cairo_save(cr);
    cairo_translate(cr, x - s / 2, y - s / 2);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, rng.range(0, M_PI / 3));
    cairo_translate(cr, -s / 2, -s / 2);
    drawIceCrystal(cr, s);
    cairo_restore(cr);
  }
}

}  // namespace artgen
