// Drawing kit shared by the interface and armature generators: the common
// canvas and colours (with round lines and the short names used here) and
// the recurring pieces of the cartoon look (glossy plates, bold outlines,
// outlined titles, coins, stars, sparkles).
#pragma once

#include "tools/canvas/Canvas.h"
#include "tools/sheetpack/Image.h"

#include <cairo.h>

#include <string>

namespace uikit {

using toolcanvas::makeDirs;
using toolcanvas::mix;
using toolcanvas::Rgb;
using toolcanvas::roundedRect;
using toolcanvas::shade;

/// "#rrggbb" -> colour; anything else gives magenta so that mistakes show.
inline Rgb hex(const std::string& text) { return toolcanvas::parseColor(text); }
/// Makes the colour the context's source.
inline void source(cairo_t* cr, const Rgb& c, double alpha = 1.0) {
  toolcanvas::setColor(cr, c, alpha);
}

/// The shared canvas with round line joins and caps, which the bold outlines
/// of the interface pieces are drawn with.
class Canvas : public toolcanvas::Canvas {
 public:
  Canvas(int width, int height);
};

/// A fill colour with its lighter top and darker rim, as every plate uses.
struct Tone {
  Rgb base;     ///< the middle of the vertical gradient
  Rgb outline;  ///< the bold rim
};
Tone tone(const std::string& baseHex, const std::string& outlineHex);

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
/// `size`, or the smaller size at which the text is `maxWidth` wide (0: no limit).
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth);
/// The font family of the title face ("DejaVu Sans"; a CJK family for
/// Chinese and Japanese words).
void setTitleFamily(const std::string& family);

/// Gold coin seen from the front, with a rim and a star; `squash` < 1 turns it.
void coin(cairo_t* cr, double cx, double cy, double radius, double squash = 1.0);
/// Four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, double alpha = 1.0);
/// Soft round glow fading to clear.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha);

}  // namespace uikit
