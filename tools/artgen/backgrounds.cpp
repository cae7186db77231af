// Full-screen sea pictures at the 960 x 540 design size. Every sea floor is
// water gradient + light rays + far hills + a decorated floor; the four maps
// differ in colours and in their centre piece (reef, kelp forest, sunken
// ship, glowing deep). The title is a sunny lagoon seen from above.
//
// Index: [SECTION] pieces, [SECTION] sea floors, [SECTION] title water,
// [SECTION] entry point.
#include "tools/artgen/Backgrounds.h"

#include "tools/artgen/ArtRecipe.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr int kW = 960, kH = 540;

struct Lcg {
  unsigned state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

struct Palette {
  Rgb waterTop, waterBottom, far, sand, sandDark, rock, coral[3], plant, feature;
};

Palette paletteOf(const NamedColors& c, const std::string& map) {
  Palette p;
  p.waterTop = c.get(map + ".water_top", Rgb{0.2, 0.8, 0.95});
  p.waterBottom = c.get(map + ".water_bottom", Rgb{0.05, 0.4, 0.75});
  p.far = c.get(map + ".far", Rgb{0.1, 0.5, 0.8});
  p.sand = c.get(map + ".sand", Rgb{1, 0.9, 0.6});
  p.sandDark = c.get(map + ".sand_dark", Rgb{0.9, 0.7, 0.4});
  p.rock = c.get(map + ".rock", Rgb{0.5, 0.55, 0.75});
  for (int i = 0; i < 3; ++i) p.coral[i] = c.get(map + ".coral_" + std::to_string(i + 1), Rgb{1, 0.4, 0.6});
  p.plant = c.get(map + ".plant", Rgb{0.25, 0.8, 0.45});
  p.feature = c.get(map + ".feature", Rgb{1, 1, 1});
  return p;
}

// [SECTION] pieces

void outlineFill(cairo_t* cr, const Rgb& fill, const Rgb& line, double width) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void lightRays(cairo_t* cr, Lcg& rng, double alpha) {
  for (int i = 0; i < 7; ++i) {
    double x = rng.range(-100, kW), w = rng.range(40, 110), lean = rng.range(80, 220);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha * rng.range(0.5, 1));
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w, 0);
    cairo_line_to(cr, x + w * 1.8 + lean, kH * 0.85);
    cairo_line_to(cr, x + lean, kH * 0.85);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

/// Rolling silhouettes of distant reef, fading into the water.
void farHills(cairo_t* cr, Lcg& rng, const Palette& p, double base, double height, double alpha) {
  cairo_move_to(cr, 0, kH);
  double x = 0;
  cairo_line_to(cr, 0, base - rng.range(0, height));
  while (x < kW) {
    double nx = x + rng.range(80, 180);
    cairo_curve_to(cr, x + (nx - x) * 0.3, base - height * rng.range(0.6, 1.3),
                   x + (nx - x) * 0.7, base - height * rng.range(0.6, 1.3), nx,
                   base - rng.range(0, height * 0.7));
    x = nx;
  }
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  setColor(cr, p.far, alpha);
  cairo_fill(cr);
}

/// The sand floor: a dune line, shading and specks; returns the dune height at x.
void sandFloor(cairo_t* cr, Lcg& rng, const Palette& p, double level) {
  cairo_move_to(cr, 0, kH);
  cairo_line_to(cr, 0, level);
  cairo_curve_to(cr, kW * 0.25, level - 30, kW * 0.4, level + 20, kW * 0.6, level - 5);
  cairo_curve_to(cr, kW * 0.75, level - 25, kW * 0.9, level + 15, kW, level - 10);
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, level - 30, 0, kH);
  addStop(g, 0, shade(p.sand, 0.2));
  addStop(g, 1, p.sandDark);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, shade(p.sandDark, -0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Ripples and specks.
  for (int i = 0; i < 14; ++i) {
    double x = rng.range(0, kW), y = rng.range(level + 20, kH - 5), w = rng.range(30, 70);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + w * 0.3, y - 5, x + w * 0.7, y - 5, x + w, y);
    setColor(cr, shade(p.sandDark, -0.15), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 120; ++i) {
    cairo_arc(cr, rng.range(0, kW), rng.range(level + 8, kH), rng.range(0.8, 2), 0, 2 * M_PI);
    setColor(cr, rng.next() < 0.5 ? shade(p.sand, 0.5) : shade(p.sandDark, -0.2), 0.8);
    cairo_fill(cr);
  }
}

void rock(cairo_t* cr, Lcg& rng, const Palette& p, double x, double y, double w, double h) {
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2 - 5, y - h * 0.7, x - w * 0.2, y - h * rng.range(0.95, 1.1),
                 x + w * 0.05, y - h);
  cairo_curve_to(cr, x + w * 0.35, y - h * rng.range(0.9, 1.05), x + w / 2 + 6, y - h * 0.55,
                 x + w / 2, y);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, y - h, x + w / 2, y);
  addStop(g, 0, shade(p.rock, 0.3));
  addStop(g, 1, shade(p.rock, -0.3));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, shade(p.rock, -0.6));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x - w * 0.15, y - h * 0.7);
  cairo_scale(cr, w * 0.18, h * 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

/// Branching coral: thick rounded branches splitting upwards.
void branchCoral(cairo_t* cr, Lcg& rng, double x, double y, double len, double angle,
                 double width, int depth, const Rgb& col) {
  double x2 = x + std::sin(angle) * len, y2 = y - std::cos(angle) * len;
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + std::sin(angle) * len * 0.5 + rng.range(-4, 4), y - len * 0.4,
                 x2 - rng.range(-4, 4), y2 + len * 0.3, x2, y2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, shade(col, -0.55));
  cairo_set_line_width(cr, width + 4);
  cairo_stroke_preserve(cr);
  setColor(cr, col);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  setColor(cr, shade(col, 0.4), 0.7);
  cairo_set_line_width(cr, width * 0.3);
  cairo_stroke(cr);
  if (depth <= 0) {
    cairo_arc(cr, x2, y2, width * 0.55, 0, 2 * M_PI);
    setColor(cr, shade(col, 0.5));
    cairo_fill(cr);
    return;
  }
  int n = 2 + (rng.next() < 0.3 ? 1 : 0);
  for (int i = 0; i < n; ++i)
    branchCoral(cr, rng, x2, y2, len * rng.range(0.6, 0.8), angle + rng.range(-0.7, 0.7), width * 0.75,
                depth - 1, col);
}

void fanCoral(cairo_t* cr, Lcg& rng, double x, double y, double r, const Rgb& col) {
  cairo_move_to(cr, x, y);
  cairo_arc(cr, x, y - r * 0.2, r, M_PI * 1.1, M_PI * 1.9);
  cairo_close_path(cr);
  setColor(cr, col, 0.9);
  cairo_fill_preserve(cr);
  setColor(cr, shade(col, -0.5));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  setColor(cr, shade(col, 0.5), 0.8);
  cairo_set_line_width(cr, 1.6);
  for (int i = 0; i < 9; ++i) {
    double a = M_PI * (1.15 + 0.7 * i / 8.0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * r * 0.95, y - r * 0.2 + std::sin(a) * r * 0.95);
  }
  cairo_stroke(cr);
  (void)rng;
}

void brainCoral(cairo_t* cr, double x, double y, double r, const Rgb& col) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 0.7);
  cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
  outlineFill(cr, col, shade(col, -0.55), 3);
  setColor(cr, shade(col, -0.3), 0.8);
  cairo_set_line_width(cr, 2);
  for (int i = 1; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.7);
    cairo_arc(cr, 0, 0, r * i / 4.0, M_PI * 1.05, M_PI * 1.95);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
}

void seaweed(cairo_t* cr, Lcg& rng, double x, double y, double h, const Rgb& col) {
  double w = rng.range(10, 16), sway = rng.range(-25, 25);
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w + sway * 0.3, y - h * 0.35, x + w + sway, y - h * 0.65, x + sway * 0.6,
                 y - h);
  cairo_curve_to(cr, x + w * 1.5 + sway, y - h * 0.6, x + w + sway * 0.3, y - h * 0.3, x + w / 2, y);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h, 0, y);
  addStop(g, 0, shade(col, 0.35));
  addStop(g, 1, shade(col, -0.25));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, shade(col, -0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void starfish(cairo_t* cr, double x, double y, double r, const Rgb& col) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr * 0.6);
    else cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr * 0.6);
  }
  cairo_close_path(cr);
  outlineFill(cr, col, shade(col, -0.55), 2);
}

void shell(cairo_t* cr, double x, double y, double r, const Rgb& col) {
  cairo_move_to(cr, x - r, y);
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

void bubbles(cairo_t* cr, Lcg& rng, int count, double x0, double x1) {
  for (int i = 0; i < count; ++i) {
    double x = rng.range(x0, x1), y = rng.range(40, kH - 120), r = rng.range(3, 11);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
}

/// Bright net of light lines like sunlight through waves, added onto the
/// picture between rows y0 and y1 (stronger at the top).
void caustics(Canvas& c, unsigned seed, double cell, double strength, int y0, int y1) {
  cairo_surface_flush(c.surface());
  unsigned char* data = cairo_image_surface_get_data(c.surface());
  int stride = cairo_image_surface_get_stride(c.surface());
  int gw = static_cast<int>(kW / cell) + 3, gh = static_cast<int>(kH / cell) + 3;
  std::vector<double> px(gw * gh), py(gw * gh);
  Lcg rng{seed};
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i) {
      px[j * gw + i] = (i - 1 + rng.range(0.1, 0.9)) * cell;
      py[j * gw + i] = (j - 1 + rng.range(0.1, 0.9)) * cell;
    }
  for (int y = std::max(0, y0); y < std::min(kH, y1); ++y) {
    double fall = 1.0 - static_cast<double>(y - y0) / (y1 - y0);
    for (int x = 0; x < kW; ++x) {
      int ci = static_cast<int>(x / cell) + 1, cj = static_cast<int>(y / cell) + 1;
      double d1 = 1e9, d2 = 1e9;
      for (int j = cj - 1; j <= cj + 1; ++j)
        for (int i = ci - 1; i <= ci + 1; ++i) {
          double dx = px[j * gw + i] - x, dy = py[j * gw + i] - y, d = dx * dx + dy * dy;
          if (d < d1) { d2 = d1; d1 = d; } else if (d < d2) d2 = d;
        }
      double edge = std::sqrt(d2) - std::sqrt(d1);
      double a = std::max(0.0, 1.0 - edge / (cell * 0.12)) * strength * fall;
      if (a <= 0) continue;
      uint32_t* p = reinterpret_cast<uint32_t*>(data + y * stride) + x;
      int r = (*p >> 16) & 0xff, g = (*p >> 8) & 0xff, b = *p & 0xff;
      r = static_cast<int>(r + (255 - r) * a);
      g = static_cast<int>(g + (255 - g) * a);
      b = static_cast<int>(b + (255 - b) * a);
      *p = 0xff000000u | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(c.surface());
}

// [SECTION] sea floors

void sunkenShip(cairo_t* cr, const Palette& p, double x, double y) {
  Rgb wood = p.feature, dark = shade(wood, -0.5);
  // Tilted hull.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.12);
  cairo_move_to(cr, -170, -70);
  cairo_line_to(cr, 150, -80);
  cairo_curve_to(cr, 140, -20, 110, 10, 60, 20);
  cairo_line_to(cr, -130, 20);
  cairo_curve_to(cr, -160, 0, -170, -40, -170, -70);
  cairo_close_path(cr);
  outlineFill(cr, wood, dark, 4);
  setColor(cr, dark, 0.7);
  cairo_set_line_width(cr, 2);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, -165 + i * 4, -70 + i * 22);
    cairo_line_to(cr, 140 - i * 20, -78 + i * 24);
  }
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, -90 + i * 70, -45, 10, 0, 2 * M_PI);
    outlineFill(cr, shade(wood, -0.65), shade(wood, 0.3), 3);
  }
  // Broken mast with a torn flag.
  cairo_rectangle(cr, -20, -230, 14, 155);
  outlineFill(cr, shade(wood, 0.1), dark, 3);
  cairo_move_to(cr, -6, -225);
  cairo_curve_to(cr, 30, -215, 50, -200, 80, -205);
  cairo_line_to(cr, 60, -180);
  cairo_line_to(cr, 75, -160);
  cairo_curve_to(cr, 40, -165, 20, -175, -6, -170);
  cairo_close_path(cr);
  outlineFill(cr, p.coral[0], shade(p.coral[0], -0.5), 3);
  cairo_restore(cr);
  // Treasure chest spilling coins beside it.
  double cx = x + 190, cy = y + 18;
  cairo_rectangle(cr, cx - 34, cy - 34, 68, 34);
  outlineFill(cr, shade(wood, 0.15), dark, 3);
  cairo_move_to(cr, cx - 34, cy - 34);
  cairo_curve_to(cr, cx - 30, cy - 62, cx + 30, cy - 62, cx + 34, cy - 34);
  cairo_close_path(cr);
  outlineFill(cr, shade(wood, 0.25), dark, 3);
  cairo_rectangle(cr, cx - 6, cy - 40, 12, 14);
  outlineFill(cr, Rgb{1, 0.85, 0.2}, dark, 2);
  for (int i = 0; i < 9; ++i) {
    cairo_arc(cr, cx + 40 + (i % 4) * 11, cy - 4 - (i / 4) * 8, 6, 0, 2 * M_PI);
    outlineFill(cr, Rgb{1, 0.8, 0.15}, Rgb{0.7, 0.4, 0}, 1.5);
  }
  radialGlow(cr, cx + 55, cy - 10, 50, Rgb{1, 0.9, 0.4}, 0.35);
}

void glowAnemone(cairo_t* cr, Lcg& rng, double x, double y, double h, const Rgb& col) {
  radialGlow(cr, x, y - h * 0.6, h * 1.1, col, 0.45);
  for (int i = 0; i < 7; ++i) {
    double a = -0.9 + 1.8 * i / 6.0 + rng.range(-0.1, 0.1);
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

sheetpack::Image seaFloor(int index, const Palette& p) {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  Lcg rng{static_cast<unsigned>(1234 + index * 977)};
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, kH);
  addStop(water, 0, p.waterTop);
  addStop(water, 1, p.waterBottom);
  cairo_set_source(cr, water);
  cairo_paint(cr);
  cairo_pattern_destroy(water);
  caustics(c, 77u + index, 70, 0.22, 0, 260);
  lightRays(cr, rng, 0.16);
  farHills(cr, rng, p, kH - 120, 90, 0.55);
  farHills(cr, rng, p, kH - 90, 60, 0.8);
  double level = kH - 85;
  if (index == 1) {
    // Kelp forest: tall swaying kelp behind everything.
    for (int i = 0; i < 14; ++i)
      seaweed(cr, rng, rng.range(0, kW), kH - 60, rng.range(260, 440), shade(p.plant, -0.15));
  }
  if (index == 2) sunkenShip(cr, p, kW * 0.5, level + 10);
  sandFloor(cr, rng, p, level);
  // Side clusters keep the middle of the sea free for the fish.
  for (int side = 0; side < 2; ++side) {
    double base = side == 0 ? 110 : kW - 120;
    rock(cr, rng, p, base + rng.range(-30, 30), kH - 40, rng.range(120, 170), rng.range(80, 120));
    if (index == 3) {
      glowAnemone(cr, rng, base - 40, kH - 50, 70, p.coral[1]);
      glowAnemone(cr, rng, base + 60, kH - 40, 55, p.coral[0]);
    } else {
      branchCoral(cr, rng, base - 40, kH - 45, 55, rng.range(-0.2, 0.2), 14, 3, p.coral[0]);
      fanCoral(cr, rng, base + 55, kH - 40, 70, p.coral[2]);
    }
    brainCoral(cr, base + (side ? -90 : 100), kH - 22, 38, p.coral[1]);
    for (int i = 0; i < 4; ++i)
      seaweed(cr, rng, base + rng.range(-100, 100), kH - 20, rng.range(90, 170), p.plant);
  }
  if (index == 0) {
    branchCoral(cr, rng, kW * 0.5, kH - 30, 45, 0.1, 12, 3, p.coral[1]);
    brainCoral(cr, kW * 0.42, kH - 18, 30, p.coral[2]);
  }
  if (index == 3) {
    for (int i = 0; i < 60; ++i)
      radialGlow(cr, rng.range(0, kW), rng.range(0, kH - 100), rng.range(3, 8), p.feature,
                 rng.range(0.4, 0.9));
    glowAnemone(cr, rng, kW * 0.5, kH - 25, 45, p.coral[2]);
  }
  starfish(cr, rng.range(300, 420), kH - 24, 16, p.coral[1]);
  shell(cr, rng.range(560, 660), kH - 16, 12, shade(p.coral[0], 0.5));
  bubbles(cr, rng, 22, 0, kW);
  // A soft vignette pulls the eye to the middle.
  cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2, kH / 2, kH * 0.45, kW / 2, kH / 2, kW * 0.65);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0.15, 0.35);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  return c.image();
}

// [SECTION] title water

sheetpack::Image titleWater(const NamedColors& colors) {
  Rgb shallow = colors.get("menu.shallow", Rgb{0.5, 0.95, 0.95});
  Rgb deep = colors.get("menu.deep", Rgb{0.1, 0.55, 0.85});
  Rgb sand = colors.get("menu.sand", Rgb{1, 0.94, 0.72});
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(kW * 0.5, kH * 0.3, 60, kW * 0.5, kH * 0.5, kW * 0.7);
  addStop(g, 0, shade(shallow, 0.25));
  addStop(g, 0.5, shallow);
  addStop(g, 1, deep);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Lcg rng{999};
  // Sandbanks showing through the shallow water at the corners.
  for (int i = 0; i < 4; ++i) {
    double x = i % 2 ? kW + 40 : -40, y = i / 2 ? kH + 30 : -30;
    double r = rng.range(130, 170);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.6, 1);
    cairo_pattern_t* bank = cairo_pattern_create_radial(0, 0, r * 0.55, 0, 0, r);
    addStop(bank, 0, mix(sand, shallow, 0.25), 0.9);
    addStop(bank, 1, mix(sand, shallow, 0.6), 0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_set_source(cr, bank);
    cairo_fill(cr);
    cairo_pattern_destroy(bank);
    cairo_restore(cr);
  }
  // Shadows of fish gliding under the surface.
  for (int i = 0; i < 7; ++i) {
    double x = rng.range(60, kW - 60), y = rng.range(kH * 0.45, kH - 40), s = rng.range(0.6, 1.2);
    if (x > kW * 0.3 && x < kW * 0.7 && y < kH * 0.6) continue;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(-0.4, 0.4));
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -28, 0);
    cairo_curve_to(cr, -20, -12, 10, -12, 18, 0);
    cairo_line_to(cr, 32, -10);
    cairo_line_to(cr, 30, 10);
    cairo_line_to(cr, 18, 0);
    cairo_curve_to(cr, 10, 12, -20, 12, -28, 0);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.02, 0.25, 0.45, 0.28);
    cairo_fill(cr);
  }
  caustics(c, 4242u, 58, 0.5, -400, kH + 200);
  caustics(c, 1717u, 110, 0.25, -300, kH + 300);
  // Sun glints on the waves.
  for (int i = 0; i < 40; ++i) {
    double x = rng.range(0, kW), y = rng.range(0, kH);
    sparkle(cr, x, y, rng.range(3, 9), Rgb{1, 1, 1}, rng.range(0.5, 0.95));
  }
  radialGlow(cr, kW * 0.5, kH * 0.28, 330, Rgb{1, 1, 0.92}, 0.35);
  return c.image();
}

bool savePngOrJpeg(const sheetpack::Image& img, const std::string& path, std::string* error) {
  bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
  bool ok = jpeg ? saveJpeg(img, path, 90) : sheetpack::savePng(img, path);
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace

// [SECTION] entry point

bool generateBackgrounds(const std::string& assetsDir, const std::string& resDir,
                         std::string* error) {
  NamedColors colors = loadColors(assetsDir + "/backgrounds.json", error);
  if (colors.colors.empty()) return false;
  std::string gres = resDir + "/gres";
  if (!makeDirs(gres)) {
    if (error) *error = "cannot create " + gres;
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    sheetpack::Image img = seaFloor(i, paletteOf(colors, "map_" + std::to_string(i)));
    if (!savePngOrJpeg(img, gres + "/map_bg_" + std::to_string(i) + ".jpg", error)) return false;
    if (i == 0 && !savePngOrJpeg(img, gres + "/map_bg_0.png", error)) return false;
  }
  if (!savePngOrJpeg(titleWater(colors), gres + "/bg_menu.jpg", error)) return false;
  NamedColors effectColors = loadColors(assetsDir + "/effects.json", nullptr);
  Canvas placeholder(64, 64);
  drawErrorPicture(placeholder.cr(), effectColors, 64);
  return savePngOrJpeg(placeholder.image(), resDir + "/error.png", error);
}

}  // namespace artgen
