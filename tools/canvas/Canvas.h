// Drawing basics shared by the picture generators: colours parsed from
// "#rrggbb" text and mixed or shaded, and a cairo surface with its context
// that turns into a sheetpack::Image.
#pragma once

#include "tools/sheetpack/Image.h"

#include <cairo.h>

#include <string>

namespace toolcanvas {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

/// "#rrggbb" -> colour; anything else gives magenta so that mistakes show.
Rgb parseColor(const std::string& text);
/// Straight blend from a (t = 0) to b (t = 1).
Rgb mix(const Rgb& a, const Rgb& b, double t);
/// Towards white (amount > 0) or black (amount < 0), amount in -1..1.
Rgb shade(const Rgb& c, double amount);

/// Makes the colour the context's source.
void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
/// Adds a colour stop to a gradient.
void addStop(cairo_pattern_t* p, double at, const Rgb& c, double alpha = 1.0);
/// Soft radial glow: colour at the centre fading to clear at radius.
void radialGlow(cairo_t* cr, double x, double y, double radius, const Rgb& c, double alpha);
/// Rounded rectangle path; the corner radius is at most half the shorter side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Four-pointed cartoon sparkle.
void sparkle(cairo_t* cr, double x, double y, double size, const Rgb& c, double alpha);
/// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

/// An ARGB32 cairo surface with its drawing context; released by the destructor.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return _cr; }
  cairo_surface_t* surface() const { return _surface; }
  int width() const { return _width; }
  int height() const { return _height; }
  /// Copy of the pixels (premultiplied ARGB32).
  sheetpack::Image image() const;

 private:
  int _width, _height;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

}  // namespace toolcanvas
