// particlegen: draws the particle images that the particle descriptions in
// assets/gres/particle name (bubble, spark, coin glint, ink puff), with cairo,
// into the resource tree next to those descriptions.
//   particlegen OUT_DIR
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Paints four small images, each on its own transparent 64 x 64 surface, and saves them as PNG
// files. The painters share one signature, a cairo context and the edge length, so main can run
// them from a table of file names and functions. They place their shapes mostly by fractions of
// the edge length and leave creating, saving and destroying the surface to main, which stops at
// the first file it cannot write. This constant is a full turn in radians, for the arcs and
// angles.
constexpr double kTau = 6.283185307179586;

/// A soft round bubble: clear middle, bright rim, a glint at the top left.
void bubble(cairo_t* cr, double s) {
  // The margin of 2 keeps the circle off the border: with s = 64 the centre is 32 and r is 30, so
  // it spans 2 to 62.
  const double c = s / 2, r = s / 2 - 2;
  // The stops run from the inner circle to the outer one, not from the centre. With r = 30 the
  // inner radius is 6, so the bright stop at 0.93 lies at 6 + 0.93 * 24 = 28.32, and the fade to
  // clear takes the last 1.68 pixels.
  cairo_pattern_t* body = cairo_pattern_create_radial(c, c, r * 0.2, c, c, r);
  cairo_pattern_add_color_stop_rgba(body, 0.0, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(body, 0.75, 0.85, 0.95, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(body, 0.93, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(body, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, body);
  cairo_arc(cr, c, c, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // y grows downwards in cairo, so subtracting from both coordinates moves up and left: the centre
  // is at 20, 20 and the radius is 9 for s = 64.
  cairo_pattern_t* glint = cairo_pattern_create_radial(c - r * 0.4, c - r * 0.4, 0, c - r * 0.4, c - r * 0.4, r * 0.3);
  cairo_pattern_add_color_stop_rgba(glint, 0.0, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(glint, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, glint);
  // Painting the whole surface is harmless to the rest, since beyond its radius the gradient goes
  // on with its last, fully clear stop.
  cairo_paint(cr);
  cairo_pattern_destroy(glint);
}

/// A four-pointed star with a round glow, white so the description tints it.
void spark(cairo_t* cr, double s) {
  const double c = s / 2;
  // The radius is half the edge, so the glow has faded out where it meets the border and the
  // corners stay clear.
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0.3, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kTau / 4;
    cairo_move_to(cr, c + std::cos(a) * c * 0.98, c + std::sin(a) * c * 0.98);
    cairo_line_to(cr, c + std::cos(a + kTau / 8) * c * 0.12, c + std::sin(a + kTau / 8) * c * 0.12);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

/// A small gold coin seen at a slant, with a shine stripe.
void coin(cairo_t* cr, double s) {
  // With s = 64 r is 29, and the closing outline, 2 wide and centred on that radius, reaches 30
  // and stays inside the image.
  const double c = s / 2, r = s / 2 - 3;
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, s, s);
  cairo_pattern_add_color_stop_rgb(rim, 0.0, 1.0, 0.93, 0.45);
  cairo_pattern_add_color_stop_rgb(rim, 1.0, 0.80, 0.45, 0.0);
  cairo_set_source(cr, rim);
  cairo_arc(cr, c, c, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 0.86, 0.2);
  cairo_pattern_add_color_stop_rgb(face, 1.0, 1.0, 0.65, 0.05);
  cairo_set_source(cr, face);
  // The smaller disc covers the middle only, leaving a ring of the rim gradient: 29 against 20.88
  // for s = 64.
  cairo_arc(cr, c, c, r * 0.72, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
  cairo_set_line_width(cr, s * 0.08);
  // The stripe rises to the right, from about (19, 36) to (36, 19) for s = 64, and is drawn after
  // the face so it lies on top.
  cairo_move_to(cr, c - r * 0.45, c + r * 0.15);
  cairo_line_to(cr, c + r * 0.15, c - r * 0.45);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.55, 0.28, 0.0);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, c, c, r, 0, kTau);
  cairo_stroke(cr);
}

/// A soft cloud of ink: overlapping blurred blobs, white (tinted dark).
void ink(cairo_t* cr, double s) {
  // Each row holds centre x, centre y and radius as fractions of the edge. Centre plus or minus
  // radius stays between 0.05 and 0.95, so no blob is cut off at the border.
  const double offsets[][3] = {{0.5, 0.5, 0.45}, {0.35, 0.42, 0.28}, {0.64, 0.4, 0.26}, {0.45, 0.66, 0.27},
                               {0.66, 0.63, 0.24}};
  for (const auto& o : offsets) {
    const double x = o[0] * s, y = o[1] * s, r = o[2] * s;
    cairo_pattern_t* blob = cairo_pattern_create_radial(x, y, 0, x, y, r);
    // Overlaps build up by normal blending: where two blobs both have 0.55, the result is 0.55 +
    // 0.45 * 0.55 = 0.7975, so the cloud is densest where they meet.
    cairo_pattern_add_color_stop_rgba(blob, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(blob, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, blob);
    cairo_paint(cr);
    cairo_pattern_destroy(blob);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: particlegen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  const std::vector<std::pair<std::string, std::function<void(cairo_t*, double)>>> images = {
      {"particle_bubble.png", bubble}, {"particle_spark.png", spark}, {"particle_coin.png", coin},
      {"particle_ink.png", ink}};
  constexpr int kSize = 64;
  for (const auto& [name, draw] : images) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    draw(cr, kSize);
    cairo_destroy(cr);
    const std::string path = (outDir / name).string();
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // Freed before the result is tested, so the failure return does not leak the surface.
    cairo_surface_destroy(surface);
    if (!ok) {
      std::fprintf(stderr, "particlegen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
