// Drawing kit shared by the interface and armature generators: a cairo
// canvas that turns into a sheetpack::Image, colours from "#rrggbb" text and
// the recurring pieces of the cartoon look (glossy plates, bold outlines,
// outlined titles, coins, stars, sparkles).
#pragma once

#include "tools/sheetpack/Image.h"

#include <cairo.h>

#include <string>

namespace uikit {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

/// "#rrggbb" -> colour; anything else gives magenta so that mistakes show.
Rgb hex(const std::string& text);
Rgb mix(const Rgb& a, const Rgb& b, double t);
/// Towards white (amount > 0) or black (amount < 0), amount in -1..1.
Rgb shade(const Rgb& c, double amount);
void source(cairo_t* cr, const Rgb& c, double alpha = 1.0);

/// An ARGB32 surface with its drawing context; released by the destructor.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return _cr; }
  int width() const { return _width; }
  int height() const { return _height; }
  sheetpack::Image image() const;

 private:
  int _width, _height;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

/// A fill colour with its lighter top and darker rim, as every plate uses.
struct Tone {
  Rgb base;     ///< the middle of the vertical gradient
  Rgb outline;  ///< the bold rim
};
Tone tone(const std::string& baseHex, const std::string& outlineHex);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Star path with `points` tips, outer radius ro and inner radius ri.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points,
              double turn = 0);

/// Fills the current path with a top-light vertical gradient of `t.base`
/// between y0 and y1, then strokes it with the outline; the path is consumed.
void glossFill(cairo_t* cr, const Tone& t, double y0, double y1, double lineWidth);
/// White highlight band over the upper part of a rounded rectangle.
void glossHighlight(cairo_t* cr, double x, double y, double w, double h, double r,
                    double alpha = 0.45);
/// Soft dark shadow of a rounded rectangle, offset downwards by dy.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double dy);

/// A raised glossy plate (shadow, outline, gradient, inner bevel, highlight).
void plate(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t,
           double lineWidth);
/// A raised glossy disc centred at (cx, cy).
void disc(cairo_t* cr, double cx, double cy, double radius, const Tone& t, double lineWidth);

/// Bold outlined text centred on (cx, cy): a dark rim of `rim` width, the fill
/// as a vertical gradient from `top` to `bottom` and a soft drop shadow.
void titleText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               const Rgb& top, const Rgb& bottom, const Rgb& rim, double rimWidth);
/// Width of the text at `size` in the title face.
double textWidth(cairo_t* cr, const std::string& text, double size);

/// Gold coin seen from the front, with a rim and a star; `squash` < 1 turns it.
void coin(cairo_t* cr, double cx, double cy, double radius, double squash = 1.0);
/// Four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, double alpha = 1.0);
/// Soft round glow fading to clear.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha);

/// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

}  // namespace uikit
