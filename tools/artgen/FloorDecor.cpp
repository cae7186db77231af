#include "tools/artgen/FloorDecor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace artgen {

namespace {

/// A beam of sunlight, 128 x 512, brightest where it leaves the surface (the
/// top) and fading out as it reaches down; a few streaks run along it.
sheetpack::Image lightShaft() {
  const int w = 128, h = 512;
  sheetpack::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    const double v = static_cast<double>(y) / (h - 1);
    const double fall = std::pow(1.0 - v, 1.6) * std::min(1.0, v * 12 + 0.25);
    // The beam widens as it goes down.
    const double half = 0.32 + 0.16 * v;
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w - 0.5;
      const double across = std::exp(-(u * u) / (2 * half * half * 0.25));
      const double streaks = 0.75 + 0.25 * std::sin(u * 38 + v * 3) * std::sin(u * 17 - 1.3);
      const double a = std::clamp(0.55 * fall * across * streaks, 0.0, 1.0);
      const uint32_t c = static_cast<uint32_t>(std::lround(255 * a));
      img.at(x, y) = (c << 24) | (c << 16) | (c << 8) | c;
    }
  }
  return img;
}

/// A soft round mote, white at the middle.
sheetpack::Image speck() {
  Canvas c(12, 12);
  radialGlow(c.cr(), 6, 6, 5.5, Rgb{1, 1, 1}, 0.95);
  cairo_arc(c.cr(), 6, 6, 1.4, 0, 2 * M_PI);
  cairo_set_source_rgba(c.cr(), 1, 1, 1, 0.9);
  cairo_fill(c.cr());
  return c.image();
}

/// A bubble: a thin bright rim around clear water, a glint on its upper left.
sheetpack::Image bubble() {
  Canvas c(22, 22);
  cairo_t* cr = c.cr();
  cairo_pattern_t* body = cairo_pattern_create_radial(9, 8, 1, 11, 11, 9.5);
  cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(body, 0.75, 0.85, 0.97, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(body, 1, 0.9, 1, 1, 0.55);
  cairo_arc(cr, 11, 11, 9.5, 0, 2 * M_PI);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_arc(cr, 7.5, 7.5, 2.4, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  cairo_arc(cr, 14.5, 15, 1.1, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
  return c.image();
}

/// A soft white glow fading to clear at its edge.
sheetpack::Image glow() {
  Canvas c(128, 128);
  radialGlow(c.cr(), 64, 64, 63, Rgb{1, 1, 1}, 0.9);
  radialGlow(c.cr(), 64, 64, 26, Rgb{1, 1, 1}, 0.5);
  return c.image();
}

/// A shadow of a sea creature seen from above, as the title's shallow water
/// shows it on the sand: soft dark blue, head to the left. `kind` 0 is a
/// small fish, 1 a long one with a forked tail, 2 a ray.
sheetpack::Image shadow(int kind) {
  const int w = kind == 2 ? 120 : (kind == 1 ? 132 : 84), h = kind == 2 ? 96 : (kind == 1 ? 44 : 40);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  auto shape = [&](double grow) {
    cairo_new_path(cr);
    if (kind == 2) {
      // The ray: a broad diamond of wings and a thin tail.
      cairo_move_to(cr, w * 0.14 - grow, h * 0.5);
      cairo_curve_to(cr, w * 0.3, h * 0.2 - grow, w * 0.45, h * 0.06 - grow, w * 0.52, h * 0.06 - grow);
      cairo_curve_to(cr, w * 0.56, h * 0.3, w * 0.62, h * 0.45, w * 0.68 + grow, h * 0.5);
      cairo_curve_to(cr, w * 0.62, h * 0.55, w * 0.56, h * 0.7, w * 0.52, h * 0.94 + grow);
      cairo_curve_to(cr, w * 0.45, h * 0.94 + grow, w * 0.3, h * 0.8 + grow, w * 0.14 - grow, h * 0.5);
      cairo_close_path(cr);
      cairo_move_to(cr, w * 0.66, h * 0.48);
      cairo_curve_to(cr, w * 0.8, h * 0.47, w * 0.9, h * 0.5, w * 0.97 + grow, h * 0.52);
      cairo_line_to(cr, w * 0.66, h * 0.53);
      cairo_close_path(cr);
      return;
    }
    // A fish: a spindle body and a tail.
    const double body = kind == 1 ? 0.72 : 0.68, tail = kind == 1 ? 0.22 : 0.3;
    cairo_move_to(cr, w * 0.06 - grow, h * 0.5);
    cairo_curve_to(cr, w * 0.2, h * 0.16 - grow, w * body * 0.75, h * 0.2 - grow, w * body, h * 0.5);
    cairo_curve_to(cr, w * body * 0.75, h * 0.8 + grow, w * 0.2, h * 0.84 + grow, w * 0.06 - grow, h * 0.5);
    cairo_close_path(cr);
    cairo_move_to(cr, w * (body - 0.04), h * 0.5);
    cairo_line_to(cr, w * 0.97 + grow, h * (0.5 - tail) - grow);
    cairo_line_to(cr, w * (kind == 1 ? 0.86 : 0.9), h * 0.5);
    cairo_line_to(cr, w * 0.97 + grow, h * (0.5 + tail) + grow);
    cairo_close_path(cr);
  };
  // Soft edges: the shape a few times, growing and fainter.
  for (int k = 3; k >= 0; --k) {
    shape(k * 1.6);
    cairo_set_source_rgba(cr, 0.02, 0.22, 0.42, k == 0 ? 0.5 : 0.12);
    cairo_fill(cr);
  }
  return c.image();
}

}  // namespace

std::vector<sheetpack::Frame> floorDecorFrames(const SeaPalette& kelpPalette) {
  std::vector<sheetpack::Frame> frames;
  // The kelp forest's swaying clumps, one loop of the current in 16 frames.
  for (int i = 0; i < kKelpFrames; ++i) {
    Canvas c(kKelpWidth, kKelpHeight);
    drawKelpClump(c.cr(), kelpPalette, kKelpWidth / 2.0, kKelpHeight - 2, kKelpWidth * 0.85, kKelpHeight - 6,
                  4711u, 2 * M_PI * i / kKelpFrames);
    char name[32];
    std::snprintf(name, sizeof name, "kelp_sway_%02d.png", i + 1);
    frames.push_back({name, c.image()});
  }
  frames.push_back({"light_shaft.png", lightShaft()});
  frames.push_back({"sea_speck.png", speck()});
  frames.push_back({"sea_bubble.png", bubble()});
  frames.push_back({"floor_glow.png", glow()});
  for (int k = 0; k < 3; ++k) frames.push_back({"fish_shadow_" + std::to_string(k + 1) + ".png", shadow(k)});
  return frames;
}

}  // namespace artgen
