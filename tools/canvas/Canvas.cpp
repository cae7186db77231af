// Colour arithmetic and the cairo canvas of the picture generators.
#include "tools/canvas/Canvas.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace toolcanvas {

// Turns colour text and blend amounts into cairo sources, gradients and paths, and wraps an image
// surface whose pixels can be copied out. Colours are kept as doubles in 0..1, the range cairo
// takes, so nothing is rounded to bytes along the way. The drawing helpers keep no state of their
// own and work on the context passed in; radialGlow and sparkle fill at once, while roundedRect
// only adds a path for the caller to fill or stroke.
Rgb parseColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return Rgb{1, 0, 1};
  char* end = nullptr;
  unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
  if (*end != '\0') return Rgb{1, 0, 1};
  return Rgb{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The sign picks the target and the size is the blend factor: -0.25 takes a channel of 0.8 to 0.6,
// and 0.5 takes 0 to 0.5.
Rgb shade(const Rgb& c, double amount) {
  return amount >= 0 ? mix(c, Rgb{1, 1, 1}, amount) : mix(c, Rgb{0, 0, 0}, -amount);
}

void setColor(cairo_t* cr, const Rgb& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* p, double at, const Rgb& c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

void radialGlow(cairo_t* cr, double x, double y, double radius, const Rgb& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  addStop(p, 0, c, alpha);
  // A straight fade would still have 55% of the alpha here; 45% makes the glow drop faster near
  // the centre.
  addStop(p, 0.45, c, alpha * 0.45);
  addStop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A 100 x 20 box asked for radius 30 gets 10, so its short sides become half circles and the
  // arcs never overlap.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would join an existing current point to the first arc with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double x, double y, double size, const Rgb& c, double alpha) {
  // The control points lie near the centre, which pulls the sides inwards: size 10 gives w = 2.2.
  double s = size, w = size * 0.22;
  cairo_move_to(cr, x, y - s);
  cairo_curve_to(cr, x + w * 0.3, y - w, x + w, y - w * 0.3, x + s, y);
  cairo_curve_to(cr, x + w, y + w * 0.3, x + w * 0.3, y + w, x, y + s);
  cairo_curve_to(cr, x - w * 0.3, y + w, x - w, y + w * 0.3, x - s, y);
  cairo_curve_to(cr, x - w, y - w * 0.3, x - w * 0.3, y - w, x, y - s);
  cairo_close_path(cr);
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

bool makeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    // Results are ignored because parents often exist already; the stat below decides. Starting at
    // 1 keeps a leading '/' from giving an empty name.
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {}

Canvas::~Canvas() {
  cairo_destroy(_cr);
  cairo_surface_destroy(_surface);
}

sheetpack::Image Canvas::image() const {
  cairo_surface_flush(_surface);
  sheetpack::Image out(_width, _height);
  const unsigned char* data = cairo_image_surface_get_data(_surface);
  int stride = cairo_image_surface_get_stride(_surface);
  // Copied row by row, as cairo's stride may be wider than the pixels.
  for (int y = 0; y < _height; ++y)
    std::memcpy(&out.at(0, y), data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(_width) * 4);
  return out;
}

}  // namespace toolcanvas
